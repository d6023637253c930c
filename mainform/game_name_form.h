// GameNameForm: the name form opened for one ended game, holding that game's ticket.
#pragma once

#include "session/game_session.h"
#include "ui/form.h"
#include "ui/name_form.h"

namespace MyGame {

// The name form of one ended game, with the leaderboard's name rule. It keeps that game's
// ticket, which is what its owner records when the form goes away, whatever game runs by
// then.
class GameNameForm : public OrvoUtility::FormNamePlayer {
  public:
    GameNameForm(OrvoUtility::Form& owner, NameTicket ticket);
    // The window goes while this object is whole, so the record still finds the ticket.
    ~GameNameForm() override;

    const NameTicket ticket;
};

} // namespace MyGame

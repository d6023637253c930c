// GameNameForm: the name form opened for one ended game, holding that game's result.
#pragma once

#include "leaderboard/game_end.h"
#include "ui/form.h"
#include "ui/name_form.h"

namespace MyGame {

// The name form of one ended game, with the leaderboard's name rule. It keeps that game's
// result, which is what its owner records when the form goes away, whatever game runs by
// then.
class GameNameForm : public OrvoUtility::FormNamePlayer {
  public:
    GameNameForm(OrvoUtility::Form& owner, const EndedGame& result);
    // The window goes while this object is whole, so the record still finds the result.
    ~GameNameForm() override;

    EndedGame ended; // its recording comes once the tick that ended the game has returned
};

} // namespace MyGame

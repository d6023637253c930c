// GameNameForm: the name form opened for one ended game, holding that game's result.
#pragma once

#include "ui/form.h"
#include "ui/name_form.h"

namespace MyGame {

// The name form of one ended game. It keeps that game's score and level, which are what
// its owner records when the form goes away, whatever game runs by then.
class GameNameForm : public OrvoUtility::FormNamePlayer {
  public:
    GameNameForm(OrvoUtility::Form& owner, int score, int level);
    // The window goes while this object is whole, so the record still finds the result.
    ~GameNameForm() override;

    const int endedScore;
    const int endedLevel;
};

} // namespace MyGame

// GameNameForm: the name form opened for one ended game, holding that game's result.
#include "mainform/game_name_form.h"

#include "game/screen.h"

namespace MyGame {

GameNameForm::GameNameForm(OrvoUtility::Form& owner, int score, int level)
    : FormNamePlayer(&owner, owner.instance, Screen::nameForm.caption), endedScore(score),
      endedLevel(level) {}

GameNameForm::~GameNameForm() {
    CloseAndDestroy();
}

} // namespace MyGame

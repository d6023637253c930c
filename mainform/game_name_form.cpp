// GameNameForm: the name form opened for one ended game, holding that game's ticket.
#include "mainform/game_name_form.h"

#include "game/screen.h"
#include "leaderboard/player_name.h"

namespace MyGame {

namespace {

std::string nameOfBox(const std::wstring& text) {
    return storedName(text);
}

} // namespace

GameNameForm::GameNameForm(OrvoUtility::Form& owner, NameTicket ticket)
    : FormNamePlayer(&owner, owner.instance, Screen::nameForm.caption,
                     OrvoUtility::NameRule{MaxNameLength, nameOfBox}),
      ticket(ticket) {}

GameNameForm::~GameNameForm() {
    CloseAndDestroy();
}

} // namespace MyGame

// FormMain as the game's display: texts, sounds, and the end of a game with the leaderboard.
#include "mainform/form_main.h"

#include <mmsystem.h>

#include "res/resource_ids.h"

namespace MyGame {

namespace {

// The name form's onDestroy: however it closed, its owner records the game it was opened
// for.
void recordOnDestroy(OrvoUtility::GUIElement* element) {
    auto* nameForm = dynamic_cast<GameNameForm*>(element);
    if (nameForm == nullptr)
        return;
    if (auto* form = dynamic_cast<FormMain*>(nameForm->ownerForm))
        form->recordScore(nameForm->ticket);
}

} // namespace

void playResourceSound(int resourceId) {
    PlaySoundW(MAKEINTRESOURCEW(resourceId), GetModuleHandleW(nullptr),
               SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
}

void FormMain::showScoreBoxes(const std::string& score, const std::string& level,
                              const std::string& lives) {
    scoreCell->SetText(score);
    levelCell->SetText(level);
    livesCell->SetText(lives);
}

void FormMain::showMessage(const std::string& text) {
    messageCell->SetText(text);
}

void FormMain::showMarquee(const std::string& text) {
    marqueeCell->SetText(text);
}

void FormMain::playSound(int resourceId) {
    playResourceSound(resourceId);
}

void FormMain::nameWanted(NameTicket ticket) {
    if (nameForm != nullptr)
        OrvoUtility::ReleaseLater(nameForm.release());
    // The name form disables this form while it is open. It holds its game's ticket: by the
    // time it closes another game may be running.
    nameForm = std::make_unique<GameNameForm>(*this, ticket);
    nameForm->onDestroy = recordOnDestroy;
    nameForm->SetIcon(kIconMain);
    nameForm->SetPrompt(Screen::nameForm.text);

    // Centred on this window.
    const POINT corner = GetLocation();
    const SIZE size = GetSize();
    const SIZE formSize = nameForm->GetSize();
    nameForm->SetLocation(corner.x + (size.cx - formSize.cx) / 2,
                          corner.y + (size.cy - formSize.cy) / 2);
    nameForm->Show(); // without taking the activation; the game waits for nothing
}

void FormMain::recordScore(NameTicket ticket) {
    // The form stores a name it takes in playerName; closed without one, it leaves the last.
    if (OrvoUtility::playerName.empty())
        session.nameRefused(ticket);
    else
        session.nameGiven(ticket, OrvoUtility::playerName);
    refreshLeaderboardMenu(); // its line, and perhaps its recording
}

} // namespace MyGame

// Owner handling shared by the dialog forms.
#include "ui/dialog_owner.h"

#include <algorithm>
#include <vector>

namespace OrvoUtility {

namespace {

int questionsOpen = 0;
// The owners held or let go of while a question was open, to be set when the last closes.
std::vector<Form*> ownersUnderQuestion;

void NoteUnderQuestion(Form* owner) {
    if (questionsOpen > 0 && std::find(ownersUnderQuestion.begin(), ownersUnderQuestion.end(),
                                       owner) == ownersUnderQuestion.end()) {
        ownersUnderQuestion.push_back(owner);
    }
}

} // namespace

void HoldOwner(Form* owner, Form* dialog) {
    if (owner == nullptr) {
        return;
    }
    NoteUnderQuestion(owner);
    owner->SetEnabled(false);
    if (std::find(owner->heldBy.begin(), owner->heldBy.end(), dialog) == owner->heldBy.end()) {
        owner->heldBy.push_back(dialog);
    }
    owner->dialogForm = dialog;
}

void ReleaseOwner(Form* owner, Form* dialog) {
    if (owner == nullptr) {
        return;
    }
    const auto held = std::find(owner->heldBy.begin(), owner->heldBy.end(), dialog);
    if (held == owner->heldBy.end()) {
        return;
    }
    owner->heldBy.erase(held);
    // Another dialog still open (an About form with a game's name form over it, or the other
    // way round) keeps the owner disabled; the newest one left is the one kept in front.
    owner->dialogForm = owner->heldBy.empty() ? nullptr : owner->heldBy.back();
    // Under an open question the owner waits for the question to close.
    NoteUnderQuestion(owner);
    if (owner->heldBy.empty() && questionsOpen == 0) {
        owner->SetEnabled(true);
    }
}

QuestionOpen::QuestionOpen() {
    ++questionsOpen;
}

QuestionOpen::~QuestionOpen() {
    if (--questionsOpen > 0) {
        return;
    }
    // The box has already enabled what it disabled; each owner is now set by its dialogs.
    std::vector<Form*> owners;
    owners.swap(ownersUnderQuestion);
    for (Form* owner : owners) {
        owner->SetEnabled(owner->heldBy.empty());
    }
}

void ForgetOwner(Form* owner) {
    ownersUnderQuestion.erase(
        std::remove(ownersUnderQuestion.begin(), ownersUnderQuestion.end(), owner),
        ownersUnderQuestion.end());
}

} // namespace OrvoUtility

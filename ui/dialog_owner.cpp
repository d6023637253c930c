// Owner handling shared by the dialog forms.
#include "ui/dialog_owner.h"

#include <algorithm>

namespace OrvoUtility {

void HoldOwner(Form* owner, Form* dialog) {
    if (owner == nullptr) {
        return;
    }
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
    if (owner->heldBy.empty()) {
        owner->SetEnabled(true);
    }
}

} // namespace OrvoUtility

// FormMain: recording files dropped on the window play as "Apri replay..." plays one.
#include <string>
#include <vector>

#include "mainform/form_main.h"
#include "util/files.h"

namespace MyGame {

namespace {

// The first file plays, with the same refusals as a file chosen in the open dialog; the
// message line tells when others were left out.
void playDroppedFile(OrvoUtility::GUIElement* element, const std::vector<std::wstring>& paths) {
    auto* form = dynamic_cast<FormMain*>(element);
    if (form == nullptr || paths.empty())
        return;
    if (form->watchFile(AnsiPathOf(paths.front())) && paths.size() > 1)
        form->showMessage("Aperto solo il primo file");
}

} // namespace

void acceptDroppedReplays(FormMain& form) {
    form.onDropFiles = playDroppedFile;
    DragAcceptFiles(form.handle, TRUE);
}

} // namespace MyGame

// The yes/no question box and the telling box, over MessageBoxA.
#include "ui/ask.h"

#include <windows.h>

#include "ui/dialog_owner.h"

namespace OrvoUtility {

bool Ask(const std::string& text, const std::string& caption) {
    QuestionOpen open;
    int answer = MessageBoxA(nullptr, text.c_str(), caption.c_str(),
                             MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
    return answer == IDYES;
}

void Tell(const std::string& text, const std::string& caption) {
    QuestionOpen open;
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

} // namespace OrvoUtility

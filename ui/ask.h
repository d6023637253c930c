// The yes/no question box and the message box that only tells.
#pragma once

#include <string>

namespace OrvoUtility {

// Task-modal Yes/No box with a question icon and no owner. True only for Yes; No, Esc, the
// close box and a failure all answer false. The texts go to the ANSI call unchanged.
bool Ask(const std::string& text, const std::string& caption);
// Task-modal box with a warning icon and "OK", no owner; returns once it is closed. The texts
// go to the ANSI call unchanged.
void Tell(const std::string& text, const std::string& caption);

} // namespace OrvoUtility

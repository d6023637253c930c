// The program's identity under the names the main window uses: read from the generated
// vorbin_identity.h, whose values are set once in CMakeLists.txt.
#pragma once

#include <string>

#include "vorbin_identity.h"

namespace MyGame {

constexpr const char* kAppName = VORBIN_NAME; // also names the leaderboard's folder
constexpr const char* kVersion = VORBIN_VERSION_STRING;
constexpr const char* kCreditsLine = VORBIN_CREDITS;
constexpr const char* kFreewareNotice = VORBIN_NOTICE;
constexpr const char* kHomePage = VORBIN_HOME_PAGE;

// The game's help page on the maker's site.
inline std::string helpPageAddress() {
    return VORBIN_HELP_PAGE;
}

} // namespace MyGame

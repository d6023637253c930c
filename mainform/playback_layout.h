// Where the playback controls stand in their form (PlaybackForm), in pixels from the top-left
// corner of its client area; the end-to-end tests get them through tools/screen.
#pragma once

#include "game/screen.h"

namespace PlaybackLayout {

inline constexpr int clientWidth = 240;
inline constexpr int clientHeight = 152;
inline constexpr int buttonHeight = 25;
inline constexpr Screen::Box time{5, 5, 230, 20}; // "mm:ss / mm:ss"
inline constexpr Screen::Box pause{5, 30, 80, buttonHeight};
inline constexpr Screen::Box step{90, 30, 70, buttonHeight};
inline constexpr Screen::Box restart{165, 30, 70, buttonHeight};
inline constexpr Screen::Box back{5, 60, 80, buttonHeight};
inline constexpr Screen::Box forward{90, 60, 70, buttonHeight};
inline constexpr Screen::Box stop{165, 60, 70, buttonHeight};
// The speeds in one row, slowest first.
constexpr Screen::Box speed(int index) {
    return {5 + index * 47, 90, 43, buttonHeight};
}
// Whether the game would count the recording, in words; room for two lines.
inline constexpr Screen::Box verdict{5, 120, 230, 30};

} // namespace PlaybackLayout

// The screen description (game/screen.h) in the window's terms: colours as COLORREF, boxes as
// an element's size and place.
#pragma once

#include <windows.h>

#include "game/screen.h"
#include "ui/element.h"

namespace MyGame {

constexpr COLORREF colorOf(Screen::Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

inline void place(OrvoUtility::GUIElement& element, const Screen::Box& box) {
    element.SetSize(box.width, box.height);
    element.SetLocation(box.x, box.y);
}

} // namespace MyGame

// The priority of held inputs and the gamepad's axis and button mapping.
#include "web/input_mask.h"

#include <cmath>

namespace {

// Standard gamepad mapping: the d-pad's four buttons.
constexpr unsigned PadUpButton = 1u << 12;
constexpr unsigned PadDownButton = 1u << 13;
constexpr unsigned PadLeftButton = 1u << 14;
constexpr unsigned PadRightButton = 1u << 15;
constexpr unsigned DpadButtons = PadUpButton | PadDownButton | PadLeftButton | PadRightButton;

} // namespace

InputCode inputFromMask(unsigned held) {
    if (held & MaskFire)
        return InputFire;
    if (held & MaskDown)
        return InputDown;
    if (held & MaskRight)
        return InputRight;
    if (held & MaskUp)
        return InputUp;
    if (held & MaskLeft)
        return InputLeft;
    return InputNone;
}

int gamepadAxis(double value) {
    if (std::isnan(value))
        return 0;
    // Beyond full deflection is still full deflection (some drivers overshoot slightly).
    if (value > 1)
        value = 1;
    if (value < -1)
        value = -1;
    return static_cast<int>(value * 100.0);
}

unsigned gamepadMask(const GamepadReading& pad) {
    if (!pad.connected)
        return 0;
    unsigned held = 0;
    const int x = gamepadAxis(pad.x);
    const int y = gamepadAxis(pad.y);
    if (x < 0 || (pad.buttons & PadLeftButton))
        held |= MaskLeft;
    if (x > 0 || (pad.buttons & PadRightButton))
        held |= MaskRight;
    if (y < 0 || (pad.buttons & PadUpButton))
        held |= MaskUp;
    if (y > 0 || (pad.buttons & PadDownButton))
        held |= MaskDown;
    if (pad.buttons & ~DpadButtons)
        held |= MaskFire;
    return held;
}

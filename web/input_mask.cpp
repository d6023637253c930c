// The gamepad's axis and button mapping.
#include "web/input_mask.h"

#include <cmath>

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
    if (x < 0)
        held |= MaskLeft;
    if (x > 0)
        held |= MaskRight;
    if (y < 0)
        held |= MaskUp;
    if (y > 0)
        held |= MaskDown;
    if (pad.buttons != 0)
        held |= MaskFire;
    return held;
}

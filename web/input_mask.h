// The page's raw input (held keys, touch pad, gamepad) reduced to the one code the rules poll.
#pragma once

#include "game/input.h"
#include "web/page.h"

// Bits of the held-input masks the page reports for its keys and its touch pad.
enum InputMask : unsigned {
    MaskLeft = 1,
    MaskRight = 2,
    MaskUp = 4,
    MaskDown = 8,
    MaskFire = 16, // the left Ctrl key, the pad's stand-still button, any gamepad button
};

// With several inputs at once the priority is fire, down, right, up, left, as on Windows.
InputCode inputFromMask(unsigned held);

// A stick axis in -1..1 as the Windows joystick maps an axis: -100..100, truncated toward
// zero, so a stick resting a hair off centre counts as centred. NaN reads as 0.
int gamepadAxis(double value);

// What a gamepad holds as mask bits: the stick by the sign of its mapped axes, any button
// as fire (the page reports a d-pad as the stick pushed fully). Nothing when it is not
// connected.
unsigned gamepadMask(const GamepadReading& pad);

// The gamepad as mask bits, beside the page's held keys and touch pad (game/input.h).
#pragma once

#include "game/input.h"
#include "web/page.h"

// A stick axis in -1..1 as the Windows joystick maps an axis: -100..100, truncated toward
// zero, so a stick resting a hair off centre counts as centred. NaN reads as 0.
int gamepadAxis(double value);

// What a gamepad holds as mask bits: the stick by the sign of its mapped axes, any button
// as fire (the page reports a d-pad as the stick pushed fully). Nothing when it is not
// connected.
unsigned gamepadMask(const GamepadReading& pad);

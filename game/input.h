// The player's input as the rules see it, and where it comes from.
#pragma once

// The one value through which the rules see the keyboard or the joystick.
enum InputCode : int {
    InputLeft = -1,
    InputNone = 0,
    InputRight = 1,
    InputUp = 2,
    InputDown = 3,
    InputFire = 4, // moves nothing
};

// Bits of a mask of what the player holds: each front end gathers its keys, touch pad and
// joystick into one mask.
enum InputMask : unsigned {
    MaskLeft = 1,
    MaskRight = 2,
    MaskUp = 4,
    MaskDown = 8,
    MaskFire = 16, // stand still: the left Ctrl key, a joystick or gamepad button
};

// The one code a mask means. With several inputs held at once the priority is fire, down,
// right, up, left; bits beyond the five mean nothing.
InputCode inputFromMask(unsigned held);

// Asked once per player step; the main form polls keys and joystick.
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual InputCode pollInput() = 0;
};

// Answers every poll with the code it holds: tests and the headless runner.
class HeldInput : public InputSource {
  public:
    InputCode pollInput() override { return code; }
    void hold(InputCode c) { code = c; }

  private:
    InputCode code = InputNone;
};

// The priority of held inputs, shared by every front end.
#include "game/input.h"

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

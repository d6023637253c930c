// The priority of held inputs: the code a mask of held directions and stand-still means.
#include "game/input.h"

#include <gtest/gtest.h>

namespace {

TEST(InputFromMask, PriorityIsFireDownRightUpLeft) {
    const struct {
        unsigned held;
        InputCode code;
    } cases[] = {
        {0, InputNone},
        {MaskLeft, InputLeft},
        {MaskUp, InputUp},
        {MaskRight, InputRight},
        {MaskDown, InputDown},
        {MaskFire, InputFire},
        {MaskLeft | MaskUp, InputUp},
        {MaskLeft | MaskUp | MaskRight, InputRight},
        {MaskLeft | MaskUp | MaskRight | MaskDown, InputDown},
        {MaskLeft | MaskUp | MaskRight | MaskDown | MaskFire, InputFire},
        {MaskFire | MaskLeft, InputFire},
        {MaskLeft | MaskRight, InputRight},
        {MaskUp | MaskDown, InputDown},
        {0xFFFFFFE0u, InputNone}, // bits beyond the five mean nothing
        {0xFFFFFFE0u | MaskUp, InputUp},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inputFromMask(c.held), c.code) << "held " << c.held;
}

} // namespace

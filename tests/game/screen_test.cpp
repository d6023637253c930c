// The screen description holds together: every element inside the client area, the field
// whole in it, the buttons apart, and every text cell high enough for its font.
#include "game/screen.h"

#include <gtest/gtest.h>

#include "game/board.h"

namespace {

using namespace Screen;

// True only when the box has positive width and height and lies wholly within the client area; an
// edge may touch the right or bottom border, since x + width equal to clientWidth still passes.
bool inside(const Box& b) {
    return b.x >= 0 && b.y >= 0 && b.width > 0 && b.height > 0 && b.x + b.width <= clientWidth &&
           b.y + b.height <= clientHeight;
}

// Half-open test: boxes overlap only when each starts before the other ends on both axes, so a box
// ending at x 100 and one starting at x 100 count as apart.
bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(ScreenTest, EveryElementLiesInsideTheClientArea) {
    // The field has no box of its own, so its extent is built here as BoardSide tiles of tileSize
    // each from its origin, in both directions.
    const Box fieldBox{field.x, field.y, field.tileSize * BoardSide, field.tileSize * BoardSide};
    const struct {
        const char* name;
        Box box;
    } elements[] = {
        {"field", fieldBox},
        {"logoImage", logoImage},
        {"helpImage", helpImage},
        {"marqueeCell", marqueeCell.box},
        {"messageCell", messageCell.box},
        {"scoreCell", scoreCell.box},
        {"levelCell", levelCell.box},
        {"livesCell", livesCell.box},
        {"playButton", playButton.box},
        {"infoButton", infoButton.box},
        {"closeButton", closeButton.box},
    };
    for (const auto& e : elements)
        EXPECT_TRUE(inside(e.box)) << e.name;
}

TEST(ScreenTest, ButtonsStandApartWithTheirCaptions) {
    const ButtonSpec buttons[] = {playButton, infoButton, closeButton};
    for (const ButtonSpec& a : buttons) {
        EXPECT_NE(a.caption, nullptr);
        for (const ButtonSpec& b : buttons) {
            // Addresses are compared so no button is checked against itself; every other pair is
            // checked in both orders.
            if (&a != &b) {
                EXPECT_FALSE(overlap(a.box, b.box)) << a.caption << " and " << b.caption;
            }
        }
    }
    // Only the play button changes its caption, and to another one.
    ASSERT_NE(playButton.runningCaption, nullptr);
    EXPECT_STRNE(playButton.runningCaption, playButton.caption);
    EXPECT_EQ(infoButton.runningCaption, nullptr);
    EXPECT_EQ(closeButton.runningCaption, nullptr);
}

TEST(ScreenTest, TextCellsHoldTheirFontInsideTheirFrame) {
    for (const TextCell& cell : {marqueeCell, messageCell, scoreCell, levelCell, livesCell}) {
        ASSERT_NE(cell.font, nullptr);
        // A bordered cell loses a sunken frame at top and at bottom, so twice the frame width
        // comes off its height before the font's cell height is compared.
        const int frame = cell.border ? 2 * sunkenFrameWidth : 0;
        EXPECT_GE(cell.box.height - frame, cell.font->cellHeight) << cell.font->face;
    }
}

} // namespace

/*
 * Checks the menu button's layout by its rectangles and its arrows by their pixels. The arrow test
 * paints a button with an arrow and one without content into two equal bitmaps, so any difference
 * between them is the arrow itself.
 */
#include "brevant/frame/menubutton.h"

#include <gtest/gtest.h>

#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/tests/buttonfixture.h"

namespace {

class MenuButtonTest : public buttontest::ButtonTest {};

TEST_F(MenuButtonTest, TheTextStandsRightOf100PixelsAndTheIconHasNoRectangleOfItsOwn) {
    CMenuButton button(owner, owner, {0, 0, 300, 60}, CTopBar::kCmdMainMenu, CMenuButton::kValueIcon);
    EXPECT_EQ(button.GetInnerRect(), CQMRect(100, 0, 200, 60));
    EXPECT_TRUE(button.GetIconRect().IsEmpty());
    // The icon's side is 75 percent of the bar's height in whole pixels. Its square is centred at
    // (150, 30), the middle of the whole 300 x 60 button, not of the inner rectangle, whose middle
    // is at x = 200.
    const int side = CTopBar::Height() * 75 / 100;
    EXPECT_EQ(button.GetIconSquare(), CQMRect(150 - side / 2, 30 - side / 2, side, side));
}

// The arrows are 24 x 24 in the button's middle: what the button draws beyond that square is its
// face alone, as a button of no content shows it.
TEST_F(MenuButtonTest, TheArrowButtonsDrawA24PixelArrowInTheirMiddle) {
    for (int value : {CMenuButton::kValuePrevious, CMenuButton::kValueNext}) {
        SCOPED_TRACE(value);
        auto* arrow = new CMenuButton(owner, owner, {0, 0, 120, 60}, 9502, value);
        auto* plain = new CMenuButton(owner, owner, {0, 0, 120, 60}, 9502, 0);
        owner->AddChild(arrow);
        owner->AddChild(plain);
        CDIBDC withArrow(120, 60, 0, 0, 0, 0u);
        CDIBDC without(120, 60, 0, 0, 0, 0u);
        arrow->Paint(&withArrow, 1);
        plain->Paint(&without, 1);
        // Centred in 120 x 60: (120 - 24) / 2 = 48 and (60 - 24) / 2 = 18.
        const CQMRect square(48, 18, 24, 24);
        int inside = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool differs = *withArrow.GetPixelAddress(x, y) != *without.GetPixelAddress(x, y);
                if (square.IsPointInside(x, y))
                    inside += differs;
                else
                    EXPECT_FALSE(differs) << x << ", " << y;
            }
        // Without this an arrow that drew nothing would pass, since the loop only forbids
        // differences outside the square.
        EXPECT_GT(inside, 24) << "the arrow";
        // The buttons are taken out of the owner before they are deleted, so that it keeps no
        // pointer to a dead child.
        owner->RemoveChild(arrow);
        owner->RemoveChild(plain);
        delete arrow;
        delete plain;
    }
}

}  // namespace

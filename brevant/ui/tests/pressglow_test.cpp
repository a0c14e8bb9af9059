/*
 * Checks the glow that runs round a button while it is held, and the hint shown with it. A press
 * creates the glow; Run moves time on; then the button either sends its command after a completion
 * fade or, when released early, lets the glow fade and sends nothing. The tests follow this
 * through the glow's phase, levels and map and through the list of commands the owner received.
 * The glow belongs to the button and can vanish during Run, so it is fetched again from the button
 * where that may have happened.
 */
#include "brevant/ui/pressglow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "brevant/ui/tests/buttonfixture.h"

namespace {

using buttontest::ButtonTest;
using Ids = std::vector<int>;

constexpr int kClick = 100;

class Glow : public ButtonTest {
protected:
    CQM3DButton* Make(std::uint32_t flags, CQMRect rect = {100, 100, 80, 40}) {
        auto* button = new CQM3DButton(owner, rect, kClick);
        owner->AddChild(button);
        button->SetFlags(flags);
        // The hint's text. Its four letters are what the width in the hint test is worked out
        // from.
        button->m_strGlowText = CQMString("Head");
        return button;
    }
    static bool MapEmpty(const CPressGlow* glow) {
        const auto& map = glow->GetGlowMap();
        return std::all_of(map.begin(), map.end(), [](std::uint8_t v) { return v == 0; });
    }
    // Ms of holding until the command goes, at most limit.
    int HoldUntilSent(int limit) {
        // Time goes in steps of 10 ms, so the result is exact to one step. The -1 for a command
        // that never came is far from the expected times and fails the comparison.
        for (int t = 0; t < limit; t += 10) {
            Run(10);
            if (!owner->sent.empty()) return t + 10;
        }
        return -1;
    }
};

TEST_F(Glow, ReleasedHalfWayItFadesAndSendsNothing) {
    CQM3DButton* button = Make(CQMButton::kHoldToActivate);
    button->OnPenDown(140, 120, 0);
    CPressGlow* glow = button->GetPressGlow();
    ASSERT_NE(glow, nullptr);
    // The button's rectangle grown by 20 on every side: 100 - 20 = 80, 80 + 40 = 120, 40 + 40 =
    // 80.
    EXPECT_EQ(glow->GetGlowRect(), (CQMRect{80, 80, 120, 80}));
    Run(500);
    EXPECT_EQ(glow->GetHintOpacity(), 100);
    EXPECT_GT(glow->GetGlowLevel(), 0);
    EXPECT_FALSE(MapEmpty(glow));
    EXPECT_EQ(button->OnPenUp(140, 120, 0), 1);
    EXPECT_EQ(glow->GetPhase(), CPressGlow::kReleased);
    EXPECT_EQ(button->IsPressed(), 0);
    Run(510);  // the ring is gone after 500 ms, the hint still reads
    // Must stop the test here if the glow has been deleted, because the lines below read through
    // the old pointer. After the next Run that pointer may not be used at all.
    ASSERT_EQ(button->GetPressGlow(), glow);
    EXPECT_TRUE(MapEmpty(glow));
    EXPECT_GT(glow->GetHintOpacity(), 0);
    Run(520);
    EXPECT_EQ(button->GetPressGlow(), nullptr);  // idle: deleted
    EXPECT_TRUE(owner->sent.empty());
}

TEST_F(Glow, HeldToTheEndTheCommandFollowsTheCompletionFade) {
    const struct {
        std::uint32_t flags;
        int sentAt;  // run + 250 ms of fading
    } cases[] = {
        {CQMButton::kHoldToActivate, 1250},
        {CQMButton::kGlowQuick, 350},
        {CQMButton::kGlowDelayed, 1250},
    };
    for (const auto& c : cases) {
        // The list is shared by all cases, and an entry left from the last one would end the hold
        // at its first step.
        owner->sent.clear();
        CQM3DButton* button = Make(c.flags);
        button->OnPenDown(140, 120, 0);
        EXPECT_TRUE(owner->sent.empty());
        EXPECT_NEAR(HoldUntilSent(3000), c.sentAt, 40) << std::hex << c.flags;
        EXPECT_EQ(owner->sent, (Ids{kClick}));
        EXPECT_EQ(button->IsPressed(), 0);
        // The command went while the pen was still down, so lifting it is not handled and must not
        // send a second one.
        EXPECT_EQ(button->OnPenUp(140, 120, 0), 0);  // the click went already
        EXPECT_EQ(owner->sent, (Ids{kClick}));
        delete button;
    }
}

TEST_F(Glow, TheDelayedGlowWaitsBeforeItRuns) {
    CQM3DButton* button = Make(CQMButton::kGlowDelayed);
    button->OnPenDown(140, 120, 0);
    Run(200);
    // Nothing shows at 200 ms but the ring is running at 350 ms, so the delay ends between the
    // two.
    EXPECT_EQ(button->GetPressGlow()->GetGlowLevel(), 0);
    EXPECT_EQ(button->GetPressGlow()->GetHintOpacity(), 0);
    Run(150);
    EXPECT_GT(button->GetPressGlow()->GetGlowLevel(), 0);
}

TEST_F(Glow, TheHintSitsAboveTheButtonInsideTheMainWindow) {
    theme.SetMetric(2, buttontest::kFontSize);
    const struct {
        CQMRect button;
        // A -1 means that the hint keeps its natural place on that axis; 0 means that it was moved
        // to the window's edge.
        int x, y;  // where the hint lands
    } cases[] = {
        {{100, 100, 80, 40}, -1, -1},  // room above: its bottom 30 pixels over the button
        {{100, 10, 80, 40}, -1, 0},    // near the top: moved down
        {{0, 100, 20, 40}, 0, -1},     // near the left: moved right
    };
    for (const auto& c : cases) {
        CQM3DButton* button = Make(CQMButton::kHoldToActivate, c.button);
        button->OnPenDown(c.button.x + 5, c.button.y + 5, 0);
        const CQMRect hint = button->GetPressGlow()->GetHintRect();
        const int font = theme.Metric(2);
        ASSERT_EQ(font, buttontest::kFontSize);
        EXPECT_EQ(hint.width, 4 * 10 + 2 * font);  // "Head": four glyphs of 10
        // Centred on the button unless that starts left of the window. For the button at 0 with
        // width 20 the centre is 10, less than half of any hint over 40 wide, so it moves to 0.
        EXPECT_EQ(hint.x, c.x >= 0 ? c.x : c.button.x + c.button.width / 2 - hint.width / 2);
        EXPECT_EQ(hint.y, c.y >= 0 ? c.y : c.button.y - 30 - hint.height);
        delete button;
    }
}

TEST_F(Glow, ThePathRunsRoundTheButtonFiveOutside) {
    CQM3DButton* square = Make(CQMButton::kHoldToActivate);
    square->SetCornerRadius(0);
    square->SetOutlineShape(CQMButton::kSquareRight);
    square->OnPenDown(140, 120, 0);
    const CQMRect glowRect = square->GetPressGlow()->GetGlowRect();
    // The glow rectangle is 20 outside the button and the path 5, so 15 come off each side: 120 -
    // 30 = 90 and 80 - 30 = 50.
    const int w = glowRect.width - 30, h = glowRect.height - 30;
    // A square ring of w x h points around: every pixel once, corners with radius 5 on the left.
    const int length = square->GetPressGlow()->GetPathLength();
    EXPECT_LT(length, 2 * (w + h));
    // A square ring of 90 x 50 has 2 x 140 - 4 = 276 pixels. The rounded corners cut a few more,
    // which the lower limit of 256 allows for.
    EXPECT_GT(length, 2 * (w + h) - 24);
}

TEST_F(Glow, SlidingOffReleasesTheGlow) {
    CQM3DButton* button = Make(CQMButton::kHoldToActivate);
    button->OnPenDown(140, 120, 0);
    Run(300);
    button->OnPenMove(10, 10, 0);
    EXPECT_EQ(button->GetPressGlow()->GetPhase(), CPressGlow::kReleased);
    // Leaving the button ends the glow but not the press: the pen is still down. Holding on for
    // two more seconds must not bring the command.
    EXPECT_EQ(button->IsPressed(), 1);
    Run(2000);
    EXPECT_TRUE(owner->sent.empty());
}

}  // namespace

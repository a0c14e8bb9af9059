/*
 * Drives the progress bar of CEditWnd and the CLoadingView built on it, checking values, painted
 * pixels and the commands sent to the parent. A bar keeps two numbers: the value it was set to,
 * which changes at once, and the shown value, which can glide there as idle time passes. Tests
 * therefore move time on with Run before reading the shown value, and call PaintNow before reading
 * pixels from the screen. The touch tests use a separate parent that records what the bar showed
 * when each command arrived, so the order of landing and sending can be checked.
 */
#include "brevant/ui/editwnd.h"

#include <utility>
#include <vector>

#include "brevant/ui/loadingview.h"
#include "brevant/ui/tests/buttonfixture.h"

namespace {

using hosttest::kGreen;

constexpr std::uint16_t kGreen565 = ToRGB565(kGreen);

// The bar's parent: notes each command with the value the bar shows when it arrives.
class LevelOwner : public CQMWindow {
public:
    explicit LevelOwner(CQMWindow* parent) : CQMWindow(parent, {0, 0, 320, 240}, kKindPlain) {}
    // Reading the shown value here, not after the touch, is what exposes a command sent before the
    // bar has landed. The -2 lies outside 0 to 100 and marks a command that came before a bar was
    // attached.
    int OnCommand(int id, int) override {
        calls.emplace_back(id, bar ? bar->GetShownValue() : -2);
        return 1;
    }
    CEditWnd* bar = nullptr;
    std::vector<std::pair<int, int>> calls;
};

class EditWndTest : public buttontest::ButtonTest {
protected:
    CEditWnd* MakeBar(CQMRect rect, std::uint32_t flags) {
        owner->SetFaceColor(hosttest::kGrey);  // something to darken
        auto* bar = new CEditWnd(owner, rect, flags, 0);
        owner->AddChild(bar);
        bar->SetBarColor(kGreen);
        return bar;
    }
    // Reduced to 16 bits because ScreenAt gives pixels in that form; the full colour would not
    // compare.
    std::uint16_t Back(CEditWnd* bar) { return ToRGB565(bar->GetBackColor()); }
};

TEST_F(EditWndTest, AnimatedValueTakesItsShareOfTheFullRangeTime) {
    CEditWnd* bar = MakeBar({10, 10, 200, 40}, 0);
    bar->SetValue(0, 0, 0, 0);
    // 2000 ms is the time for the whole range of 100, so a change of 50 takes 1000 ms: about 25 is
    // shown after 510 ms, and 50 after 1020.
    bar->SetValue(50, 1, 1, 2000);
    EXPECT_TRUE(bar->IsAnimating());
    EXPECT_EQ(bar->GetValue(), 50);
    Run(510);  // the line starts at the first idle step
    EXPECT_NEAR(bar->GetShownValue(), 25, 1);
    Run(510);
    EXPECT_EQ(bar->GetShownValue(), 50);
    EXPECT_FALSE(bar->IsAnimating());

    // Emptied first, so that a repaint found below can only come from the repeated value.
    host->invalidated.clear();
    bar->SetValue(50, 1, 1, 2000);
    Run(100);
    EXPECT_FALSE(bar->IsAnimating()) << "the same value with nothing pending does nothing";
    EXPECT_TRUE(host->invalidated.empty());

    // Values outside the range are clamped: 180 is stored as 100 and -3 as 0.
    bar->SetValue(180, 0, 0, 0);
    EXPECT_EQ(bar->GetValue(), 100);
    bar->SetValue(-3, 0, 0, 0);
    EXPECT_EQ(bar->GetValue(), 0);
}

TEST_F(EditWndTest, TheSmallestValueShowsBothRoundedEndsOfTheFill) {
    CEditWnd* bar = MakeBar({10, 10, 200, 40}, 0);
    bar->SetValue(0, 0, 0, 0);
    bar->PaintNow(0);
    EXPECT_EQ(ScreenAt(12, 30), Back(bar)) << "nothing filled at 0";
    // Bevel 40 / 8 = 5; 1 % of the 190 pixels inside the bevels, plus both bevels: 11 pixels.
    bar->SetValue(1, 0, 0, 0);
    bar->PaintNow(0);
    // Row 30 is the middle of the bar, clear of the rounded corners, so columns 0 to 10 show the
    // whole width of the fill.
    for (int x : {0, 2, 8, 10}) EXPECT_EQ(ScreenAt(10 + x, 30), kGreen565) << x;
    EXPECT_EQ(ScreenAt(10 + 12, 30), Back(bar));
    // Row 10 is the top row of the bar, where the rounding cuts off both ends of the same 11-pixel
    // fill.
    EXPECT_EQ(ScreenAt(10, 10), Back(bar)) << "rounded start";
    EXPECT_EQ(ScreenAt(10 + 10, 10), Back(bar)) << "rounded end";
    bar->SetValue(100, 0, 0, 0);
    bar->PaintNow(0);
    EXPECT_EQ(ScreenAt(10 + 197, 30), kGreen565);
}

TEST_F(EditWndTest, FlatBarFillsItsShareOfTheDarkenedInside) {
    CEditWnd* bar = MakeBar({10, 60, 100, 20}, CEditWnd::kFlatBar);
    bar->SetValue(50, 0, 0, 0);
    bar->PaintNow(0);
    // The inside is 98 pixels wide from x = 1: 49 of them filled.
    EXPECT_EQ(ScreenAt(11, 70), kGreen565);
    // Filled columns run from 1 to 49, so this is the last green one and the next column already
    // belongs to the rest.
    EXPECT_EQ(ScreenAt(10 + 49, 70), kGreen565);
    const std::uint16_t rest = ScreenAt(10 + 50, 70);
    EXPECT_NE(rest, kGreen565);
    EXPECT_NE(rest, Back(bar)) << "darkened";
    // 1 % of 98 pixels is less than one whole pixel, yet a value above 0 must stay visible.
    bar->SetValue(1, 0, 0, 0);
    bar->PaintNow(0);
    EXPECT_EQ(ScreenAt(11, 70), kGreen565) << "at least one pixel";
}

TEST_F(EditWndTest, ABarWithoutSizeDrawsNothing) {
    // No width, no height, and a height of a single row, which is also too little to draw in.
    for (CQMRect rect : {CQMRect(0, 0, 0, 20), CQMRect(0, 0, 100, 0), CQMRect(0, 0, 100, 1)}) {
        CEditWnd* bar = MakeBar(rect, 0);
        bar->SetValue(50, 0, 0, 0);
        CDIBDC image(100, 20, 0, 0, 0, 0);
        // The image starts out black, so a bar that painted its corner would leave a pixel other
        // than 0.
        image.FillRect(0, 0, 0, 100, 20);
        bar->Draw(&image);
        EXPECT_EQ(*image.GetPixelAddress(0, 0), 0);
        delete bar;
    }
}

class EditWndTouchTest : public EditWndTest {
protected:
    void SetUp() override {
        EditWndTest::SetUp();
        levels = new LevelOwner(host.get());
        host->AddChild(levels);
        bar = new CEditWnd(levels, {0, 100, 200, 40}, 0, 0);
        levels->AddChild(bar);
        // Without this link the parent would record -2 for each command.
        levels->bar = bar;
        bar->SetValue(0, 0, 0, 0);
    }
    LevelOwner* levels = nullptr;
    CEditWnd* bar = nullptr;
};

TEST_F(EditWndTouchTest, OnlyAPressCommandOrBothTouchCommandsTakeTheTouch) {
    EXPECT_FALSE(bar->OnPenDown(100, 120, 0));
    bar->SetTouchCommands(1001, CEditWnd::kNone, 1002, 25);
    EXPECT_FALSE(bar->OnPenDown(100, 120, 0)) << "one touch command is not enough";
    bar->SetPressCommand(1003);
    EXPECT_TRUE(bar->OnPenDown(100, 120, 0));
    EXPECT_EQ(bar->GetValue(), 0) << "no touch-to-set";
    EXPECT_TRUE(bar->OnPenUp(100, 120, 0));
    // The release sends the touch command 1002 before the press command 1003. Both see 0, because
    // a press command alone does not let the pen set the value.
    const std::vector<std::pair<int, int>> expected{{1002, 0}, {1003, 0}};
    EXPECT_EQ(levels->calls, expected);
    levels->calls.clear();
    bar->OnPenDown(100, 120, 0);
    // The bar covers rows 100 to 139. A release at 300 still ends the touch with 1002 but no
    // longer counts as a press, so 1003 stays away.
    bar->OnPenUp(100, 300, 0);
    EXPECT_EQ(levels->calls, (std::vector<std::pair<int, int>>{{1002, 0}})) << "released off the bar";
}

TEST_F(EditWndTouchTest, AQuickTouchLandsBeforeTheReleaseCommand) {
    bar->SetTouchCommands(1001, 1000, 1002, 25);
    ASSERT_TRUE(bar->OnPenDown(150, 120, 0));
    // The pen at 150 of 200 pixels gives 75 %.
    EXPECT_EQ(bar->GetValue(), 75);
    EXPECT_TRUE(bar->IsAnimating());
    Run(100);
    bar->OnPenUp(150, 120, 0);
    // After only 100 ms the glide is still under way; the release finishes it first, so the parent
    // reads 75 and not a value in between.
    EXPECT_EQ(levels->calls, (std::vector<std::pair<int, int>>{{1002, 75}}));
    EXPECT_FALSE(bar->IsAnimating());

    levels->calls.clear();
    bar->OnPenDown(0, 120, 0);
    bar->OnPenMove(20, 120, 1);
    EXPECT_EQ(bar->GetValue(), 10) << "the value follows the pen";
    // After 300 ms the touch counts as long, and its release does not cut the glide from 75 down
    // to 10 short.
    Run(300);
    bar->OnPenUp(20, 120, 0);
    ASSERT_EQ(levels->calls.size(), 1u);
    EXPECT_GT(levels->calls[0].second, 10) << "a long touch keeps gliding";
}

TEST_F(EditWndTest, LoadingViewShowsEachNewPercentInGreen) {
    auto* view = new CLoadingView(owner, {10, 150, 200, 40});
    owner->AddChild(view);
    EXPECT_TRUE(view->Continue(1, 3));
    // 1 of 3 is 33 % in whole numbers.
    EXPECT_EQ(view->GetValue(), 33);
    EXPECT_EQ(view->GetBarColor(), CLoadingView::kLoadingColour);
    EXPECT_EQ(view->GetSecondBarColor(), CLoadingView::kLoadingColour);
    EXPECT_TRUE(view->GetText() == "Loading...");
    EXPECT_EQ(ScreenAt(12, 170), ToRGB565(CLoadingView::kLoadingColour)) << "drawn at once";

    // The same percent again changes nothing.
    view->SetBarColor(kGreen);
    // Colour and text are altered so that a call which applied its own again would be noticed.
    view->SetText(CQMString("other"), 0, 0);
    EXPECT_TRUE(view->Continue(1, 3));
    EXPECT_EQ(view->GetBarColor(), kGreen);
    EXPECT_TRUE(view->GetText() == "other");
    // A total of 0 gives no percentage to work out; the call still answers true and the last value
    // stays.
    EXPECT_TRUE(view->Continue(5, 0)) << "no total yet";
    EXPECT_EQ(view->GetValue(), 33);
}

}  // namespace

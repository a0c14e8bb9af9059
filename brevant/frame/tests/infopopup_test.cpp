/*
 * Checks the small popup that shows a value: its fades, its closing, which windows it blocks and
 * how its bar and segments are drawn. Each test opens it over a page with three probes and drives
 * it by idle passes on the fake clock, then reads its opacity or the pixels on the screen. The
 * fixture owns the popup while the window holds a bare pointer to it, so it has to be closed
 * before it is destroyed or replaced.
 */
#include "brevant/ui/infopopup.h"

#include <gtest/gtest.h>

#include "brevant/frame/tests/mainwndfixture.h"

namespace mainwndtest {
namespace {

constexpr COLORREF kLit = RGB(255, 255, 255);
const CQMRect kPlace{60, 80, 200, 60};

class InfoPopups : public MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        theme.SetColour(2, RGB(0, 0, 64));
        theme.SetColour(15, kLit);
        wnd = MakeMainWnd();
        page = new Probe(wnd, {0, 30, 320, 210}, kRed, log, "page");
        wnd->SetPage(page);
        owner = new Probe(page, {0, 0, 40, 40}, kGrey, log, "owner");
        page->AddChild(owner);
        far = new Probe(page, {280, 170, 40, 40}, kGrey, log, "far");
        page->AddChild(far);
        near = new Probe(page, {50, 40, 40, 40}, kGrey, log, "near");
        page->AddChild(near);
        Repaint();
    }
    // The window lets go of the popup first, then the popup is destroyed, and the window itself
    // goes last.
    void TearDown() override {
        wnd->ClosePopup(0);
        popup.reset();
        MainWndTest::TearDown();
    }

    // Assigning the new popup destroys the one before it, so a test that opens several must close
    // each before the next call. The fade-in starts here but moves only with the idle passes.
    CInfoPopup* Open(int kind, int value, std::uint32_t flags) {
        popup = std::make_unique<CInfoPopup>(wnd, kPlace, owner, kind, value, flags, u"", kGreen, kGreen);
        popup->FadeTo(100, 0);
        wnd->OpenPopupWindow(popup.get());
        return popup.get();
    }
    void Repaint() {
        wnd->InvalidateRect({0, 0, 320, 240}, 0);
        clock.Advance(20);
        wnd->UpdateScreen();
    }
    // Idle passes of 10 ms until the time is up or the condition holds; the milliseconds it took.
    int RunUntil(int ms, const std::function<bool()>& done = [] { return false; }) {
        // The condition is asked before each pass, so a popup already in the wanted state gives 0.
        // A result equal to ms means that the condition was not seen in time.
        int t = 0;
        for (; t < ms && !done(); t += 10) {
            clock.Advance(10);
            wnd->OnIdle(0);
        }
        return t;
    }
    std::uint16_t PopupAt(int x, int y) { return ScreenAt(kPlace.x + x, kPlace.y + y); }

    TestMainWnd* wnd = nullptr;
    Probe* page = nullptr;
    Probe* owner = nullptr;
    Probe* far = nullptr;
    Probe* near = nullptr;
    std::unique_ptr<CInfoPopup> popup;
};

TEST_F(InfoPopups, FadesInOver100MsOutOver250AndLateOutAfter500Over500) {
    CInfoPopup* info = Open(0, 50, 0);
    RunUntil(50);
    const int halfway = info->GetOpacity();
    EXPECT_GT(halfway, 20);
    EXPECT_LT(halfway, 80);
    info->FadeTo(100, 0);  // the running fade to 100 goes on
    // The 50 ms already run and these 60 make 110, which is one fade of 100 ms and a pass to
    // notice its end.
    EXPECT_EQ(RunUntil(200, [&] { return info->GetOpacity() == 100; }), 60);

    info->FadeTo(0, 0);
    EXPECT_NEAR(RunUntil(400, [&] { return info->IsFadedOut(); }), 260, 10);
    EXPECT_EQ(wnd->GetPopupContent(), info) << "without flag 0x10 the owner closes it";

    info->FadeTo(100, 0);
    RunUntil(200);
    info->StartFadeOut();
    RunUntil(480);
    EXPECT_EQ(info->GetOpacity(), 100) << "the late fade waits 500 ms";
    // Of the 500 ms wait and the 500 ms fade 480 are spent, which leaves 520 and one pass more.
    EXPECT_NEAR(RunUntil(800, [&] { return info->IsFadedOut(); }), 530, 20);
}

TEST_F(InfoPopups, WithFlags0x10And0x20ItFadesInWaitsFadesOutAndClosesItself) {
    // The fade-in clears a pending fade-out given at construction: it is asked for while it runs.
    Open(0, 50, CInfoPopup::kCloseWhenFaded)->StartFadeOut();
    EXPECT_TRUE(popup->GetPopupFlags() & CInfoPopup::kFadeOutPending);
    RunUntil(1000);
    EXPECT_EQ(wnd->GetPopupContent(), popup.get()) << "100 in, 500 waiting, not yet 500 out";
    // The full course is 100 + 500 + 500 = 1100 ms, so about 100 remain. The bound is strict
    // because a popup that never closed would give exactly 300.
    EXPECT_LT(RunUntil(300, [&] { return wnd->GetPopupContent() == nullptr; }), 300);
    EXPECT_EQ(PopupAt(100, 30), ToRGB565(kRed)) << "the screen under it is back";
}

TEST_F(InfoPopups, ItBlocksOnlyWhatItOverlapsAndItsOwnerGetsThePenFirst) {
    Open(0, 50, 0);
    EXPECT_EQ(wnd->IsWindowBlocked(far), 0);
    EXPECT_EQ(wnd->IsWindowBlocked(near), 1);
    EXPECT_EQ(wnd->IsWindowBlocked(owner), 0) << "the owner counts as the popup's own";
    // Screen point 10, 40 is 10, 10 on the page and so inside the owner, which gets the press
    // without the popup closing.
    platform::SendWindowMessage(wnd->GetHandle(), platform::kWmPenDown, 1, platform::PackPoint(10, 40));
    EXPECT_EQ(log, (Log{"owner down"}));
    EXPECT_EQ(wnd->GetPopupContent(), popup.get());
    int idles = 0;
    owner->onIdle = [&] { ++idles; };
    RunUntil(10);
    EXPECT_GE(idles, 1);
    // This point lies on the far probe, yet the log stays as it was: the tap is used up by closing
    // the popup.
    platform::SendWindowMessage(wnd->GetHandle(), platform::kWmPenDown, 1, platform::PackPoint(300, 200));
    EXPECT_EQ(wnd->GetPopupContent(), nullptr) << "a tap elsewhere outside closes it";
    EXPECT_EQ(log, (Log{"owner down"}));
}

// 55 of 100 over 20 segments is 11, so indexes 0 to 10 are lit. The width of 158 is 20 steps of 8
// less the last gap of 2: offset 3 falls within a segment and offset 7 in the gap after it.
TEST_F(InfoPopups, TwentySegmentsOfWhichValue55Lights11) {
    CInfoPopup* info = Open(2, 55, 0);
    int count = 0;
    const CQMRect row = info->SegmentRow(&count);
    EXPECT_EQ(count, 20);
    EXPECT_EQ(row.width, 158);
    // Longer than the fade-in of 100 ms, so the colours are no longer mixed with the page beneath
    // and can be compared exactly.
    RunUntil(150);
    const int y = row.y + row.height / 2;
    EXPECT_EQ(PopupAt(row.x + 8 * 10 + 3, y), ToRGB565(kLit));
    EXPECT_NE(PopupAt(row.x + 8 * 11 + 3, y), ToRGB565(kLit));
    EXPECT_NE(PopupAt(row.x + 8 * 10 + 7, y), ToRGB565(kLit)) << "between segments";
}

TEST_F(InfoPopups, TheBarRunsFrom8AndKeepsBothEnds) {
    struct Case {
        int value;
        int lastLit;  // the last green column, popup coordinates; -1 none
    };
    // The popup is 200 wide, and 8 columns at either end leave 184 for the bar. Value 50 fills 92
    // of them, columns 8 to 99, so column 79 is green and column 100 is not.
    for (const Case& c : {Case{0, -1}, Case{50, 8 + 92 - 1}, Case{100, 8 + 184 - 1}}) {
        SCOPED_TRACE(c.value);
        Open(0, c.value, 0);
        RunUntil(150);
        const int y = CInfoPopup::kBarHeight / 2;
        EXPECT_NE(PopupAt(7, y), ToRGB565(kGreen));
        EXPECT_EQ(PopupAt(30, y) == ToRGB565(kGreen), c.lastLit > 30);
        if (c.lastLit > 0) {
            EXPECT_EQ(PopupAt(c.lastLit - 20, y), ToRGB565(kGreen));
            EXPECT_NE(PopupAt(c.lastLit + 1, y), ToRGB565(kGreen));
        }
        wnd->ClosePopup(0);
    }
}

}  // namespace
}  // namespace mainwndtest

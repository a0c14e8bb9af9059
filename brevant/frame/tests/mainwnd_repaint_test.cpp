#include <gtest/gtest.h>

#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/ui/overlay.h"

namespace mainwndtest {
namespace {

class Strip : public COverlay {
public:
    explicit Strip(int layer) { m_nLayer = layer; }
    void Draw(CQMDC* dc) override { dc->FillRect(kGreen, 0, 100, 320, 10); }
};

// A window that repaints its children into a buffer of its own.
class Buffered : public CQMWindow {
public:
    using CQMWindow::CQMWindow;
    int InvalidateChild(CQMWindow*) override { return 1; }
};

class Repaint : public MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        wnd = MakeMainWnd();
        page = new Probe(wnd, {0, 0, 320, 240}, kRed, log, "page");
        wnd->SetPage(page);
        wnd->InvalidateRect({0, 0, 1, 1}, 0);
        clock.Advance(20);
        wnd->UpdateScreen();  // a repaint now: the 15 ms count from here
        Screen().Fill(nullptr, kMarker);
        page->draws = 0;
    }

    TestMainWnd* wnd = nullptr;
    Probe* page = nullptr;
};

TEST_F(Repaint, InvalidationReachesTheDirtyListUnlessAnAncestorTakesIt) {
    auto* buffered = new Buffered(page, {0, 0, 100, 100}, 0);
    page->AddChild(buffered);
    auto* inside = new Probe(buffered, {0, 0, 10, 10}, kRed, log, "inside");
    buffered->AddChild(inside);
    inside->Invalidate();
    EXPECT_FALSE(wnd->HasDirtyRegion());
    auto* outside = new Probe(page, {200, 0, 10, 10}, kRed, log, "outside");
    page->AddChild(outside);
    outside->Invalidate();
    EXPECT_TRUE(wnd->HasDirtyRegion());
}

TEST_F(Repaint, TwoInvalidationsWithin15MsGiveOneRepaintOfTheMergedArea) {
    wnd->InvalidateRect({10, 10, 40, 30}, 0);
    clock.Advance(5);
    wnd->UpdateScreen();
    EXPECT_EQ(page->draws, 0) << "repainted before 15 ms had passed";
    wnd->InvalidateRect({30, 20, 40, 30}, 0);
    clock.Advance(10);
    wnd->UpdateScreen();
    EXPECT_GT(page->draws, 0);
    EXPECT_FALSE(wnd->HasDirtyRegion());
    const std::uint16_t red = ToRGB565(kRed);
    pixeltest::ExpectPixels("merged", Screen(), [&](int x, int y) {
        const bool inA = x >= 10 && x < 50 && y >= 10 && y < 40;
        const bool inB = x >= 30 && x < 70 && y >= 20 && y < 50;
        return inA || inB ? red : kMarker;
    });
    const int draws = page->draws;
    clock.Advance(20);
    wnd->UpdateScreen();
    EXPECT_EQ(page->draws, draws) << "an empty region repainted";
}

TEST_F(Repaint, WindowInvalidationCoversItsScreenRectangle) {
    auto* child = new Probe(page, {20, 30, 50, 40}, kBlue, log, "child");
    page->AddChild(child);
    wnd->InvalidateWindow(child);
    clock.Advance(15);
    wnd->UpdateScreen();
    pixeltest::ExpectPixels("child", Screen(), pixeltest::Box({20, 30, 70, 70}, ToRGB565(kBlue), kMarker));
}

TEST_F(Repaint, DisplayOffIgnoresInvalidationsAndEmptiesTheRegion) {
    wnd->InvalidateRect({0, 0, 10, 10}, 0);
    wnd->SetDisplayState(CMainWnd::kDisplayOff);
    wnd->InvalidateWindow(page);
    clock.Advance(15);
    wnd->UpdateScreen();
    EXPECT_FALSE(wnd->HasDirtyRegion());
    EXPECT_EQ(page->draws, 0);
}

TEST_F(Repaint, ModeOneKeepsOnlyTheBoundingRectangle) {
    wnd->InvalidateRect({0, 0, 10, 10}, 0);
    wnd->InvalidateRect({100, 100, 10, 10}, 1);
    clock.Advance(15);
    wnd->UpdateScreen();
    pixeltest::ExpectPixels("bounds", Screen(), pixeltest::Box({0, 0, 110, 110}, ToRGB565(kRed), kMarker));
}

// The page under a popup is painted as it is now (it may change meanwhile), then the popup and
// the overlays over it.
TEST_F(Repaint, WithAPopupThePageIsPaintedUnderItAndPopupAndOverlaysComeOnTop) {
    wnd->InvalidateRect({0, 0, 320, 240}, 0);
    clock.Advance(15);
    wnd->UpdateScreen();
    page->draws = 0;
    wnd->SetPopup(std::make_unique<Probe>(wnd, CQMRect{50, 50, 100, 100}, kBlue, log, "popup"));
    Strip strip(0);
    wnd->AddOverlay(&strip);
    wnd->InvalidateRect({0, 0, 320, 240}, 0);
    clock.Advance(15);
    wnd->UpdateScreen();
    EXPECT_GT(page->draws, 0);
    const std::uint16_t red = ToRGB565(kRed), blue = ToRGB565(kBlue), green = ToRGB565(kGreen);
    pixeltest::ExpectPixels("layers", Screen(), [&](int x, int y) -> std::uint16_t {
        if (y >= 100 && y < 110) return green;
        if (x >= 50 && x < 150 && y >= 50 && y < 150) return blue;
        return red;
    });
    wnd->RemoveOverlay(&strip);
}

TEST_F(Repaint, TheConnectingScreenHidesTheTreeButNotHighOverlays) {
    wnd->SetConnectingWnd(std::make_unique<Probe>(wnd, CQMRect{0, 0, 320, 240}, kBlue, log, "connecting"));
    Strip low(0), high(10);
    wnd->AddOverlay(&low);
    wnd->InvalidateRect({0, 0, 320, 240}, 0);
    clock.Advance(15);
    wnd->UpdateScreen();
    pixeltest::ExpectPixels("low", Screen(), [&](int, int) { return ToRGB565(kBlue); });
    wnd->AddOverlay(&high);
    wnd->InvalidateRect({0, 0, 320, 240}, 0);
    clock.Advance(15);
    wnd->UpdateScreen();
    pixeltest::ExpectPixels("high", Screen(), [&](int, int y) { return ToRGB565(y >= 100 && y < 110 ? kGreen : kBlue); });
    EXPECT_EQ(page->draws, 0);
}

TEST_F(Repaint, PaintMessagePaintsTheWholeWindow) {
    platform::SendWindowMessage(wnd->GetHandle(), platform::kWmPaint, 0, 0);
    pixeltest::ExpectPixels("paint", Screen(), [&](int, int) { return ToRGB565(kRed); });
}

TEST_F(Repaint, CaptureWithoutDisplayHardwarePaintsTheWindow) {
    std::unique_ptr<CDIBDC> image = wnd->CaptureRect({10, 20, 30, 40});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->m_width, 30);
    EXPECT_EQ(*image->GetPixelAddress(0, 0), ToRGB565(kRed));
    EXPECT_EQ(*image->GetPixelAddress(29, 39), ToRGB565(kRed));
}

TEST_F(Repaint, PeriodicHandlerRunsEvery250MsAndAgainWhenItHasMore) {
    wnd->periodicRuns = 0;
    for (int i = 0; i < 25; ++i) {  // 1000 ms in 40 ms passes
        clock.Advance(40);
        wnd->OnIdle(0);
    }
    EXPECT_EQ(wnd->periodicRuns, 3);  // each after more than 250 ms: seven passes apart
    wnd->periodicWantsMore = 1;
    clock.Advance(260);
    wnd->OnIdle(0);
    EXPECT_EQ(wnd->OnIdle(0), 1);
    EXPECT_EQ(wnd->periodicRuns, 5);
}

TEST_F(MainWndTest, PageRectangleLiesBelowTheTopBar) {
    CMainWnd wnd({0, 0, 800, 480}, 0);
    EXPECT_EQ(CTopBar::Height(), 480 / 4 * 50 / 100);
    EXPECT_EQ(wnd.GetPageRect(), CQMRect(0, 60, 800, 420));
}

}  // namespace
}  // namespace mainwndtest

/*
 * Compares whole pictures pixel by pixel to check how windows paint themselves and what lies
 * behind them. The fixture lays a grey page over a 320 x 240 host and then floods the screen with
 * a marker colour, so a pixel still holding the marker was not painted. Tests add windows under
 * the page and paint to the screen or into an image. The slide tests number the screen's columns
 * instead, and a fake clock that moves one frame per idle call makes the motion repeatable.
 */
#include <gtest/gtest.h>

#include "brevant/ui/tests/windowhostfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/ui/qmwindow.h"
#include "common/tickdifference.h"

namespace {

using hosttest::Log;
using hosttest::Probe;
using hosttest::TestHost;

using hosttest::kBlue;
using hosttest::kGrey;
using hosttest::kMarker;
using hosttest::kRed;

// A region that paints the background behind its descendants, when it has one to give.
class Backdrop : public CQMWindow {
public:
    Backdrop(CQMWindow* parent, const CQMRect& rect, bool paints) : CQMWindow(parent, rect, 0), m_bPaints(paints) {
        m_bOwnBackground = 1;
    }
    CQMWindow* GetBackdrop() override { return this; }
    // Returning 0 without drawing says that this backdrop has nothing to give;
    // BackgroundsComeFromTheBackdrop then expects its face colour behind the child.
    int PaintChildBackground(CQMDC* dc, CQMWindow*, int x, int y, int w, int h) override {
        if (m_bPaints) dc->FillRect(hosttest::kGreen, x, y, w, h);
        return m_bPaints ? 1 : 0;
    }

private:
    bool m_bPaints;
};

// A window whose drawing was put off, as a blocked button's is.
class Deferring : public Probe {
public:
    using Probe::Probe;
    void Defer() { m_bPendingRedraw = 1; }
    int IsPending() const { return m_bPendingRedraw; }
};

// The progress window of a slide: each frame takes frameMs, and onFrame sees the screen first.
class FrameClock : public CQMWindow {
public:
    FrameClock(platform::FakeClock& clock, std::uint32_t frameMs)
        : CQMWindow(nullptr, {0, 0, 1, 1}, 0), m_clock(clock), m_frameMs(frameMs) {}
    int OnIdle(int) override {
        // The callback runs before the clock moves, so the elapsed time it gets belongs to the
        // picture now on the screen.
        if (onFrame) onFrame(TicksSince(m_start));
        m_clock.Advance(m_frameMs);
        return 1;
    }
    std::function<void(std::uint32_t elapsed)> onFrame;

private:
    platform::FakeClock& m_clock;
    std::uint32_t m_frameMs;
    // Time counts from construction, so build the object right before the slide it is passed to,
    // or the elapsed values shift.
    std::uint32_t m_start = platform::TickCount();
};

class Painting : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        wnd = MakeHost();
        page = new Probe(wnd, {0, 0, 320, 240}, kGrey, log, "page");
        wnd->AddChild(page);
        // Comes last, so anything drawn while the windows were being built is wiped out.
        Screen().Fill(nullptr, kMarker);
    }
    Probe* AddProbe(CQMWindow* parent, const CQMRect& rect, COLORREF colour) {
        auto* probe = new Probe(parent, rect, colour, log, "probe");
        parent->AddChild(probe);
        return probe;
    }

    TestHost* wnd = nullptr;
    Probe* page = nullptr;
};

TEST_F(Painting, LaterChildrenPaintOverEarlierOnes) {
    AddProbe(page, {10, 10, 50, 50}, kRed);
    AddProbe(page, {30, 30, 50, 50}, kBlue);
    page->PaintNow(0);
    EXPECT_TRUE(wnd->invalidated.empty());  // painted at once, nothing recorded
    pixeltest::ExpectPixels("order", Screen(), [](int x, int y) {
        // Blue is asked first because the squares share columns and rows 30 to 59, where the later
        // child must win.
        if (x >= 30 && x < 80 && y >= 30 && y < 80) return ToRGB565(kBlue);
        if (x >= 10 && x < 60 && y >= 10 && y < 60) return ToRGB565(kRed);
        return ToRGB565(kGrey);
    });
}

TEST_F(Painting, PaintNowOfAChildTouchesOnlyItsPlace) {
    Probe* child = AddProbe(page, {100, 50, 20, 10}, kRed);
    child->PaintNow(0);
    // The window is given as position and size, the box as left, top, right and bottom with the
    // last two excluded: 100 + 20 = 120 and 50 + 10 = 60.
    pixeltest::ExpectPixels("child", Screen(), pixeltest::Box({100, 50, 120, 60}, ToRGB565(kRed), kMarker));
    Screen().Fill(nullptr, kMarker);
    child->SetOpacity(0);
    child->PaintNow(0);
    child->SetOpacity(100);
    Probe* flat = AddProbe(page, {0, 0, 0, 10}, kRed);
    flat->PaintNow(0);
    pixeltest::ExpectPixels("nothing", Screen(), [](int, int) { return kMarker; });
}

TEST_F(Painting, PendingRedrawClearsOnlyWithAWholePaintOrOnScreenInTheIdlePass) {
    auto* button = new Deferring(page, {0, 0, 100, 40}, kRed, log, "button");
    page->AddChild(button);
    button->Defer();
    CDIBDC image(320, 240, 0, 0, 0, 0);
    // Lets through columns 0 to 49 of a button 100 wide. Half a paint must not settle the deferred
    // redraw, or the other half would stay stale.
    const CQMRect half(0, 0, 50, 40);
    image.SetClipRect(&half);
    button->Paint(&image, 0);
    EXPECT_EQ(button->IsPending(), 1);
    image.SetClipRect(nullptr);
    button->Paint(&image, 0);
    EXPECT_EQ(button->IsPending(), 0);

    button->Defer();
    // While blocked, the idle pass must keep the flag as well as record nothing; clearing it here
    // would lose the redraw for good.
    wnd->blocked = 1;  // the request waits
    wnd->OnIdle(0);
    EXPECT_EQ(button->IsPending(), 1);
    EXPECT_TRUE(wnd->invalidated.empty());
    wnd->blocked = 0;
    wnd->OnIdle(0);
    EXPECT_EQ(button->IsPending(), 0);
    EXPECT_EQ(wnd->invalidated, std::vector<CQMWindow*>{button});
}

TEST_F(Painting, AWindowEndingOnePixelBeforeTheClipStillCountsAsVisible) {
    Probe* child = AddProbe(page, {10, 10, 10, 10}, kRed);
    CDIBDC image(320, 240, 0, 0, 0, 0);
    // The child fills columns 10 to 19, so this clip shares no pixel with it and only touches its
    // edge at 10 + 10 = 20. A clip from 21 leaves a gap.
    const CQMRect right(20, 0, 50, 50);
    image.SetClipRect(&right);
    EXPECT_EQ(child->IsVisibleIn(&image), 1);
    const CQMRect further(21, 0, 50, 50);
    image.SetClipRect(&further);
    EXPECT_EQ(child->IsVisibleIn(&image), 0);
    EXPECT_EQ(child->IsVisibleIn(nullptr), 0);
}

TEST_F(Painting, RenderToImageHoldsTheWindowAndOverAnotherItsSize) {
    Probe* child = AddProbe(page, {40, 30, 20, 10}, kRed);
    AddProbe(child, {5, 5, 5, 5}, kBlue);
    std::unique_ptr<CDIBDC> image = child->RenderToImage(0);
    ASSERT_EQ(image->m_width, 20);
    // The image keeps the window's screen position, while its pixels count from the window's own
    // corner: the nested probe appears at column 5, not 45.
    EXPECT_EQ(image->m_posX, 40);
    pixeltest::ExpectPixels("render", {image->LockBits(), image->GetRowPixels(), 20, 10},
                            pixeltest::Box({5, 5, 10, 10}, ToRGB565(kBlue), ToRGB565(kRed)));
    theme.SetColour(2, RGB(0, 255, 0));
    // The second image has the frame's size and origin, so the child lands at 40 - 30 = 10 and 30
    // - 20 = 10, and the nested probe at 15. The frame's own grey must not appear.
    auto* frame = AddProbe(page, {30, 20, 50, 40}, kGrey);
    image = child->RenderToImageOver(0, frame);
    ASSERT_EQ(image->m_width, 50);
    pixeltest::ExpectPixels("over", {image->LockBits(), image->GetRowPixels(), 50, 40}, [](int x, int y) {
        if (x >= 15 && x < 20 && y >= 15 && y < 20) return ToRGB565(kBlue);
        if (x >= 10 && x < 30 && y >= 10 && y < 20) return ToRGB565(kRed);
        return ToRGB565(RGB(0, 255, 0));  // cleared to theme colour 2 around the window
    });
}

TEST_F(Painting, BackgroundsComeFromTheBackdrop) {
    CQMWindow plain(nullptr, {0, 0, 4, 4}, 0);
    plain.SetBackColor(kBlue);
    auto* painting = new Backdrop(page, {0, 0, 100, 100}, true);
    page->AddChild(painting);
    auto* inner = new CQMWindow(painting, {10, 10, 20, 20}, 0);
    painting->AddChild(inner);
    auto* silent = new Backdrop(page, {100, 0, 100, 100}, false);
    page->AddChild(silent);
    silent->SetFaceColor(kRed);
    auto* second = new CQMWindow(silent, {10, 10, 20, 20}, 0);
    silent->AddChild(second);
    EXPECT_EQ(inner->GetBackgroundOwner(), painting);
    EXPECT_EQ(page->GetBackgroundOwner(), nullptr);
    CDIBDC image(320, 240, 0, 0, 0, 0);
    image.FillRect(0, 0, 0, 320, 240);
    // Neither backdrop is painted itself, so green and red can only come from the background that
    // each child obtains while it is painted alone.
    inner->Paint(&image, 1);
    second->Paint(&image, 1);
    plain.Paint(&image, 1);
    pixeltest::ExpectPixels("backgrounds", {image.LockBits(), image.GetRowPixels(), 320, 240}, [](int x, int y) {
        if (x < 4 && y < 4) return ToRGB565(kBlue);  // no parent: its own back colour
        if (y >= 10 && y < 30 && x >= 10 && x < 30) return ToRGB565(hosttest::kGreen);
        if (y >= 10 && y < 30 && x >= 110 && x < 130) return ToRGB565(kRed);  // the backdrop's face
        return std::uint16_t{0};
    });
}

TEST_F(Painting, EraseUnderShowsTheBackgroundWhereTheChildWas) {
    Probe* child = AddProbe(page, {20, 20, 30, 30}, kRed);
    // Both back colours are blue, so the check proves which place is erased, not whose colour is
    // used.
    child->SetBackColor(kBlue);
    page->SetBackColor(kBlue);
    page->EraseUnder(child);
    pixeltest::ExpectPixels("erased", Screen(), pixeltest::Box({20, 20, 50, 50}, ToRGB565(kBlue), kMarker));
    page->EraseUnder(nullptr);
    EXPECT_TRUE(debug.Contains(u"A: qmwindow(line 488)"));
}

// Each screen pixel holds its own column number, so a pixel tells where it came from.
class Slide : public Painting {
protected:
    void SetUp() override {
        Painting::SetUp();
        // Has to follow the base SetUp, whose marker fill would overwrite the numbers.
        NumberColumns();
        next = std::make_unique<CDIBDC>(320, 240, 0, 0, 0, 0);
        next->FillRect(kBlue, 0, 0, 320, 240);
    }
    void NumberColumns() {
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) Pixel(x, y) = static_cast<std::uint16_t>(x);
    }
    std::uint16_t& Pixel(int x, int y) {
        platform::Surface::Bits bits;
        Screen().Lock(bits);
        Screen().Unlock();
        return reinterpret_cast<std::uint16_t*>(bits.pBits + y * bits.pitch)[x];
    }

    std::unique_ptr<CDIBDC> next;
};

TEST_F(Slide, ContentMovesLeftAndTheNewStripFillsIn) {
    FrameClock frames(clock, 40);
    page->SlideContents(-200, 400, next.get(), 0, 0, 0, 0, &frames);
    EXPECT_EQ(Pixel(0, 100), 200);
    EXPECT_EQ(Pixel(119, 100), 319);
    EXPECT_EQ(Pixel(120, 100), ToRGB565(kBlue));
    EXPECT_EQ(Pixel(319, 239), ToRGB565(kBlue));
}

TEST_F(Slide, HalfTheDistanceAtHalfTheTimeAndLateFramesStillEndThere) {
    FrameClock frames(clock, 40);
    // The -1 survives if no frame falls on 200 ms, so a missed callback fails the check. Five
    // frames of 40 ms reach it: half of 400 ms, hence 100 of the 200 columns.
    int movedAt200 = -1;
    frames.onFrame = [&](std::uint32_t elapsed) {
        if (elapsed == 200) movedAt200 = Pixel(0, 0);
    };
    page->SlideContents(-200, 400, nullptr, 0, 0, 0, 0, &frames);
    EXPECT_EQ(movedAt200, 100);
    EXPECT_EQ(Pixel(0, 0), 200);

    NumberColumns();
    // Frames of 130 ms reach 390 and then 520, never 400, so the last step must stop at the full
    // distance instead of overshooting.
    FrameClock late(clock, 130);
    page->SlideContents(-200, 400, nullptr, 0, 0, 0, 0, &late);
    EXPECT_EQ(Pixel(0, 0), 200);
}

TEST_F(Slide, RightwardsWithMarginsAndAZeroDurationMovesAtOnce) {
    // Column 10 already shows the new strip, so the left margin is 10; row 10 is untouched, so the
    // top margin is one of the 20s. The four numbers therefore do not run left, top, right,
    // bottom.
    page->SlideContents(50, 0, next.get(), 10, 10, 20, 20, nullptr);
    EXPECT_EQ(Pixel(5, 100), 5);                 // the left margin stays
    EXPECT_EQ(Pixel(10, 100), ToRGB565(kBlue));  // the new strip
    EXPECT_EQ(Pixel(59, 100), ToRGB565(kBlue));
    EXPECT_EQ(Pixel(60, 100), 10);               // the band moved right by 50
    EXPECT_EQ(Pixel(60, 10), 60);                // above the band: untouched
    EXPECT_EQ(Pixel(315, 100), 315);             // the right margin stays
}

}  // namespace

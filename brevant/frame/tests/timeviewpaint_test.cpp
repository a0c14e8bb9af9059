/*
 * Checks by pixel what a time view paints: the plot image and its tinted copy, grid lines, zoom
 * and scroll, state bands, legend, tracks and touch overlays. PaintView supplies content that is
 * red before a split time and blue after it, so a pixel's colour tells which side of the split its
 * column shows. The fixture shows the day ending at noon on 20 May, which puts the split,
 * midnight, at x 400, and many expected positions follow from that. Tests read the screen, the
 * view's own images or an image they drew into. The overlay tests paint the plot before the first
 * touch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "brevant/frame/tests/timelinefixture.h"
#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timetrack.h"
#include "brevant/frame/timeview.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"
#include "platform/debugoutput.h"
#include "tests/support/pagefixture.h"

namespace timelinetest {
namespace {

constexpr int kRight = 20;
constexpr int kTop = 30;
constexpr int kLabels = 100;
// A plot of 601 pixels has 600 steps from its first to its last, so on the day window a pixel is
// 144 seconds and an hour is 25 pixels.
constexpr int kWidth = kLabels + 601 + kRight;
constexpr COLORREF kBack = RGB(16, 16, 16);
constexpr COLORREF kFace = RGB(0, 0, 64);
constexpr COLORREF kBefore = RGB(255, 0, 0);  // content before the split time
constexpr COLORREF kAfter = RGB(0, 0, 255);

// A view whose content is red before the split and blue after it, counting its draws.
class PaintView : public CTimeView {
public:
    explicit PaintView(CQMWindow* parent) : CTimeView(parent, {0, 0, kWidth, 340}, nullptr, kRight, kTop) {
        SetBackColor(kBack);
        SetFaceColor(kFace);
    }
    // Fixed, so the plot starts at x 100 whatever the names and the font.
    int GetLabelColumnWidth() const override { return kLabels; }
    void DrawPlotContent(CQMDC* dc, int top, int bottom) override {
        // Counted ahead of the content switch, so the count tells how often the view asked for
        // content, not whether any was drawn.
        ++contentDraws;
        if (!withContent) return;
        // The split may lie outside the window. From 6:00 to 12:00, at 36 seconds a pixel,
        // midnight falls at -500; the clamp makes that 100, the red part gets no width and the
        // whole plot is blue.
        const int x = std::clamp(TimeToX(split), kLabels, kLabels + GetImageWidth());
        dc->FillRect(kBefore, kLabels, top, x - kLabels, bottom - top);
        dc->FillRect(kAfter, x, top, kLabels + GetImageWidth() - x, bottom - top);
    }
    void StretchPlot(CDIBDC* target, CDIBDC* source, int left, int right) override {
        // Keeps the edges of each frame for the zoom test, then lets the base class draw it.
        stretches.push_back({left, right});
        CTimeView::StretchPlot(target, source, left, right);
    }

    CQMTime split = At(2026, 5, 20, 0);
    bool withContent = true;
    int contentDraws = 0;
    std::vector<std::pair<int, int>> stretches;
};

class TimeViewPaint : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        clock.SetLocalTime(At(2026, 5, 20, 12).GetSystemTime());
        // The frame is drawn in colour 41, set here to one that no content uses, so frame pixels
        // can be told from the rest.
        theme.SetColour(41, RGB(200, 200, 0));
        theme.SetColour(17, RGB(255, 255, 255));
        theme.SetColour(1, RGB(255, 255, 255));
        MakePageWnd({{0, "Home"}});
        view = new PaintView(wnd->GetCurrentPage());
        wnd->GetCurrentPage()->AddChild(view);
        view->GetZoom()->Set(CTimeZoom::kDay, At(2026, 5, 20, 12), -1);
    }
    std::uint16_t At565(int x, int y) { return ScreenAt(view->ToScreenX(x), view->ToScreenY(y)); }
    // The images hold the plot alone, so their pixel 0,0 is the view's 100,30.
    std::uint16_t ImageAt(CDIBDC* image, int x, int y) { return *image->GetPixelAddress(x - kLabels, y - kTop); }
    static std::uint16_t Tinted(COLORREF colour) {
        // Tints a single pixel with the drawing code itself instead of working the colour out, so
        // the rounding to 565 agrees with that of the tinted image.
        CDIBDC pixel(1, 1);
        pixel.FillRect(colour, 0, 0, 1, 1);
        pixel.FillRectAlpha({0, 0, 1, 1}, ToRGB565(RGB(255, 255, 255)), 128);
        return *pixel.GetPixelAddress(0, 0);
    }

    PaintView* view = nullptr;
};

TEST_F(TimeViewPaint, ThePlotImageIsDrawnOnceFramedAndTintedUntilTheRangeChanges) {
    PaintScreen();
    PaintScreen();
    EXPECT_EQ(view->contentDraws, 1);
    // The columns 200 and 500 lie on either side of the split at 400.
    EXPECT_EQ(At565(200, 100), ToRGB565(kBefore));
    EXPECT_EQ(At565(500, 100), ToRGB565(kAfter));
    EXPECT_EQ(At565(kLabels, 100), ToRGB565(RGB(200, 200, 0))) << "the frame";
    EXPECT_EQ(At565(kLabels + 300, kTop), ToRGB565(RGB(200, 200, 0)));
    ASSERT_NE(view->GetTintedImage(), nullptr);
    EXPECT_EQ(ImageAt(view->GetTintedImage(), 200, 100), Tinted(kBefore));
    EXPECT_NE(Tinted(kBefore), ToRGB565(kBefore));

    // The range given is the one already shown: the call alone is enough to have the image drawn
    // again.
    view->OnRangeChanged(At(2026, 5, 19, 12), At(2026, 5, 20, 12), 0);
    PaintScreen();
    EXPECT_EQ(view->contentDraws, 2);
}

TEST_F(TimeViewPaint, APaintThatMissesThePlotBandDrawsNothing) {
    CQMDC dc(wnd);
    // The clip covers rows 0 to 29 and the plot starts at row 30. The images are not even made
    // until a paint needs them.
    const CQMRect legend{view->ToScreenX(0), view->ToScreenY(0), kWidth, kTop};
    dc.SetClipRect(&legend);
    wnd->Paint(&dc, 1);
    EXPECT_EQ(view->contentDraws, 0);
    EXPECT_EQ(view->GetPlotImage(), nullptr);
}

// The grid lines of each span class, checked in the plot image at their times' columns.
TEST_F(TimeViewPaint, TimeGridLinesStandAtRoundTimesForTheSpan) {
    // Content would cover the grid lines and the background between them, so it is switched off.
    view->withContent = false;
    const std::uint16_t line = ToRGB565(BlendColorPercent(kBack, RGB(255, 255, 255), 25));
    // Lines stand at round clock times, not at steps counted back from the window's end. For the
    // hour ending at 10:07, 10:00 is 7 minutes back at 6 seconds a pixel, so its line is at x 630,
    // while 9:55 stays empty. Longer spans take wider steps: the six hours have lines on the hour
    // and none at 8:30, the week has them at midnight and none at noon.
    const struct {
        int level, customSpan;
        CQMTime end;
        std::vector<CQMTime> lines, gaps;
    } cases[] = {
        {CTimeZoom::kCustom, 60, At(2026, 5, 20, 10, 7),
         {At(2026, 5, 20, 10), At(2026, 5, 20, 9, 50), At(2026, 5, 20, 9, 10)}, {At(2026, 5, 20, 9, 55)}},
        {CTimeZoom::kCustom, 240, At(2026, 5, 20, 10, 7), {At(2026, 5, 20, 9, 30), At(2026, 5, 20, 7)},
         {At(2026, 5, 20, 9, 50)}},
        {CTimeZoom::kCustom, 20, At(2026, 5, 20, 10, 7), {At(2026, 5, 20, 10, 6), At(2026, 5, 20, 9, 50)},
         {At(2026, 5, 20, 10, 5)}},
        {CTimeZoom::kSixHours, -1, At(2026, 5, 20, 10, 7), {At(2026, 5, 20, 9), At(2026, 5, 20, 5)},
         {At(2026, 5, 20, 8, 30)}},
        {CTimeZoom::kCustom, 1080, At(2026, 5, 20, 10, 7), {At(2026, 5, 20, 8), At(2026, 5, 19, 18)},
         {At(2026, 5, 20, 9)}},
        {CTimeZoom::kCustom, 1800, At(2026, 5, 20, 10, 7), {At(2026, 5, 20, 6), At(2026, 5, 19, 14)},
         {At(2026, 5, 20, 8)}},
        {CTimeZoom::kWeek, -1, At(2026, 5, 20, 10, 7), {At(2026, 5, 20, 0), At(2026, 5, 14, 0)},
         {At(2026, 5, 19, 12)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "span " << c.customSpan << " level " << c.level);
        view->GetZoom()->Set(c.level, c.end, c.customSpan);
        // Setting the zoom directly does not notify the view, so this call drops the image of the
        // previous case; without it the old grid would be checked.
        view->OnRangeChanged(c.end, c.end, 0);
        view->PreparePlotImages();
        CDIBDC* image = view->GetPlotImage();
        ASSERT_NE(image, nullptr);
        const int middle = kTop + view->GetPlotHeight() / 2;
        for (const CQMTime& t : c.lines) {
            const int x = view->TimeToX(t);
            EXPECT_EQ(ImageAt(image, x, middle), line) << t.Day() << " " << t.Hour() << ":" << t.Minute();
            // The top row has faded to the face colour. The frame is missing here too, because it
            // is painted on the screen and not into the image.
            EXPECT_EQ(ImageAt(image, x, kTop), ToRGB565(kFace)) << "faded at the top";
        }
        for (const CQMTime& t : c.gaps)
            EXPECT_EQ(ImageAt(image, view->TimeToX(t), middle), ToRGB565(kBack)) << t.Hour() << ":" << t.Minute();
    }
}

TEST_F(TimeViewPaint, AZoomStretchesTheOldPictureOntoTheNewWindow) {
    PaintScreen();
    // The new window has 36 seconds a pixel, and the old start lies 18 hours before the new one,
    // which makes the 1800 pixels checked below.
    Animated([&] { view->ShowRange(At(2026, 5, 20, 6), At(2026, 5, 20, 12)); });
    ASSERT_GE(view->stretches.size(), 2u) << "it took frames";
    // The old start falls 1800 pixels left of the plot in the six-hour window, the old end on
    // the plot's last pixel.
    EXPECT_EQ(view->stretches.back(), std::make_pair(-1800, 600));
    // The left edge has to move outward in every frame, while the right one may stand still, as
    // both windows end at noon.
    for (std::size_t i = 1; i < view->stretches.size(); ++i) {
        EXPECT_LT(view->stretches[i].first, view->stretches[i - 1].first);
        EXPECT_LE(view->stretches[i].second, view->stretches[i - 1].second);
    }
    ExpectWindow(*view->GetZoom(), CTimeZoom::kCustom, 360, At(2026, 5, 20, 12));
    // The window now starts at 6:00, after the split, so even its first columns are blue.
    EXPECT_EQ(At565(kLabels + 2, 100), ToRGB565(kAfter)) << "the old last quarter fills the plot";
}

TEST_F(TimeViewPaint, ScrollingMovesTheScreenPlotAndFillsTheUncoveredStrip) {
    PaintScreen();
    platform::DebugCapture debug;
    CQMDC dc(view);
    // The arguments are the new offset and the one now on the screen; the shift is their
    // difference. With 40 the split moves from 400 to 440, so 405 is red and 445 blue, and the
    // columns 100 to 139 are uncovered.
    view->ScrollPlot(40, 0, &dc);  // the content moves right: before the window lies nothing
    EXPECT_EQ(At565(405, 100), ToRGB565(kBefore)) << "what stood at 365";
    EXPECT_EQ(At565(445, 100), ToRGB565(kAfter));
    EXPECT_EQ(At565(kLabels + 1, 100), ToRGB565(kBack));
    EXPECT_EQ(At565(kLabels + 39, 100), ToRGB565(kBack));
    EXPECT_EQ(At565(kLabels + 40, 100), ToRGB565(kBefore)) << "the image's first column, 40 on";
    // The split now stands at 410, and the empty strip has shrunk to the 10 columns from 100.
    view->ScrollPlot(10, 40, &dc);  // back by 30: the image still covers the right strip
    EXPECT_EQ(At565(kLabels + 9, 100), ToRGB565(kBack));
    EXPECT_EQ(At565(kLabels + 10, 100), ToRGB565(kBefore));
    EXPECT_EQ(At565(kLabels + 599, 100), ToRGB565(kAfter));
    EXPECT_EQ(At565(kLabels + 600, 100), ToRGB565(RGB(200, 200, 0))) << "the frame stays";
    EXPECT_FALSE(debug.Contains(u"A: timeview(line 1165)"));

    // From 10 to 611 is a shift of 601, the full plot width, so no column on the screen can be
    // kept. The view reports this, and the plot's middle shows bare background.
    view->ScrollPlot(611, 10, &dc);
    EXPECT_TRUE(debug.Contains(u"A: timeview(line 1165)"));
    EXPECT_EQ(At565(kLabels + 300, 100), ToRGB565(kBack));
}

}  // namespace
}  // namespace timelinetest

namespace timelinetest {
namespace {

// A view with state bands, drawn into an image of the view's size.
class BandView : public PaintView {
public:
    using PaintView::PaintView;
    int GetStateBandCount() const override { return bands; }
    int UseCompactBands() const override { return compact; }
    // Plain fields, so a test can change the band count and the compact form between calls on the
    // same view.
    int bands = 2;
    int compact = 0;
};

class TimeViewBands : public TimeViewPaint {
protected:
    void SetUp() override {
        TimeViewPaint::SetUp();
        theme.SetMetric(41, 20);
        theme.SetMetric(39, 5);
        bands = new BandView(wnd->GetCurrentPage());
        bands->GetZoom()->Set(CTimeZoom::kDay, At(2026, 5, 20, 12), -1);
        // The band tests draw into this image and not on the screen, so a pixel that no band
        // touched reads kBack.
        image.FillRect(kBack, 0, 0, kWidth, 340);
    }
    void TearDown() override {
        // The view was never handed to AddChild, so the fixture deletes it itself, and does so
        // before the base class takes the window down.
        delete bands;
        TimeViewPaint::TearDown();
    }
    std::uint16_t Pixel(int x, int y) { return *image.GetPixelAddress(x, y); }

    BandView* bands = nullptr;
    CDIBDC image{kWidth, 340};
};

TEST_F(TimeViewBands, BandsStackOnThePlotsBottom) {
    // Bands stack upwards from the plot's bottom edge, the last index lowest, so an odd plot
    // height leaves its spare row above band 0. A band's rectangle includes the label column: it
    // runs from x 0 to the plot's right edge, 701 pixels.
    const int plotBottom = kTop + bands->GetPlotHeight();
    const int full = bands->GetPlotHeight() / 2;
    CQMRect r;
    EXPECT_EQ(bands->GetStateBandRect(r, 1), CQMRect(0, plotBottom - full, kWidth - kRight, full));
    EXPECT_EQ(bands->GetStateBandRect(r, 0), CQMRect(0, plotBottom - 2 * full, kWidth - kRight, full));
    // The label is inset by metric 39, 5 pixels on each side.
    EXPECT_EQ(bands->GetBandLabelRect(r, 1), CQMRect(5, plotBottom - full + 5, kLabels - 10, full - 10));
    // The plot part leaves out one row at the top of the band and two at the bottom, hence full -
    // 3.
    EXPECT_EQ(bands->GetBandPlotRect(r, 1), CQMRect(kLabels, plotBottom - full + 1, 601, full - 3));
    // Compact bands are 24 high here whatever the plot's height, so the upper of two starts 48
    // above the bottom.
    bands->compact = 1;
    EXPECT_EQ(bands->GetStateBandRect(r, 0), CQMRect(0, plotBottom - 48, kWidth - kRight, 24));
    EXPECT_EQ(bands->MarkerSize(), 10);
    // With no bands there is no share of the plot to give out: the rectangle comes back empty and
    // the marker size is 0.
    bands->bands = 0;
    EXPECT_TRUE(bands->GetStateBandRect(r, 0).IsEmpty());
    EXPECT_EQ(bands->MarkerSize(), 0);
}

TEST_F(TimeViewBands, AnIntervalEndingBeforeTheLastDrawnEndIsLeftOut) {
    constexpr COLORREF kHeat = RGB(255, 128, 0);
    CTimeStateSeries series(CQMString("Heat"), static_cast<int>(0x01000000 | kHeat), 0);
    series.AddInterval(At(2026, 5, 10), At(2026, 5, 10, 1));  // long before the window
    series.AddInterval(At(2026, 5, 20, 1), At(2026, 5, 20, 3));
    // Ends at 2:30, before the 3:00 reached by the interval ahead of it, so it is the one to be
    // skipped.
    series.AddInterval(At(2026, 5, 20, 2), At(2026, 5, 20, 2, 30));
    series.AddInterval(At(2026, 5, 20, 6), At(2026, 5, 20, 7));
    CQMRect plot;
    bands->GetBandPlotRect(plot, 1);
    bands->DrawStateSeries(&image, series, plot);
    const int middle = plot.y + plot.height / 2;
    const std::uint16_t frame = ToRGB565(kHeat);
    auto x = [&](int hour, int minute = 0) { return bands->TimeToX(At(2026, 5, 20, hour, minute)); };
    // At 25 pixels an hour, 1:00 to 3:00 covers the columns 425 to 474; the column of the end
    // time, 475, stays empty.
    EXPECT_EQ(Pixel(x(1), middle), frame);
    EXPECT_EQ(Pixel(x(3) - 1, middle), frame);
    EXPECT_EQ(Pixel(x(3), middle), ToRGB565(kBack));
    // Column 450 is inside the outer band, whose filling is neither the plain band colour nor the
    // background. A band drawn for the inner interval would have put its own edge here.
    EXPECT_NE(Pixel(x(2), middle), frame) << "the inner interval drew no band of its own";
    EXPECT_NE(Pixel(x(2), middle), ToRGB565(kBack));
    EXPECT_EQ(Pixel(x(6), middle), frame);
    EXPECT_EQ(Pixel(plot.x, middle), frame) << "the old interval, clamped to a pixel";
}

TEST_F(TimeViewBands, ABandIsFilledInTilePiecesAtEveryHeight) {
    constexpr COLORREF kCool = RGB(0, 160, 255);
    bands->FillBand(&image, kCool, 110, 40, 450, 20);
    bands->FillBand(&image, kCool, 110, 80, 450, 60);
    // The columns stand on both sides of 310 and 510, which are 200 and 400 pixels from the band's
    // left edge, so a gap where two pieces meet would show as background. The rows lie just inside
    // the top and bottom of a 20-high and a 60-high band.
    for (int x : {111, 309, 310, 311, 509, 510, 558})
        for (int y : {41, 58, 81, 138}) EXPECT_NE(Pixel(x, y), ToRGB565(kBack)) << x << "," << y;
    // The band covers 110 to 559. Its last column and, for the taller one, its bottom row 139
    // carry the plain colour, and column 560 is untouched.
    EXPECT_EQ(Pixel(559, 50), ToRGB565(kCool));
    EXPECT_EQ(Pixel(560, 50), ToRGB565(kBack));
    EXPECT_EQ(Pixel(300, 139), ToRGB565(kCool));
}

}  // namespace
}  // namespace timelinetest

namespace timelinetest {
namespace {

TEST_F(TimeViewPaint, TheLegendAndTheTracksComeAfterTheFrame) {
    theme.SetMetric(39, 5);
    theme.SetColour(4, RGB(0, 200, 200));
    view->AddLegendEntry(CQMString("Inside"), static_cast<int>(0x01000000 | RGB(255, 0, 0)));
    view->AddLegendEntry(CQMString("Outside"), static_cast<int>(0x01000000 | RGB(0, 255, 0)));
    // A track given colour 0 takes its edge from theme colour 4; the next one has a colour of its
    // own, which is mixed half and half with the face colour.
    view->AddTrack(CQMString(""), 0, {5, 40, 90, 30}, CTimeTrack::kBox, 0, RGB(200, 200, 200), nullptr);
    view->AddTrack(CQMString(""), RGB(0, 0, 255), {5, 80, 90, 30}, CTimeTrack::kBox, 0, RGB(200, 200, 200), nullptr);
    PaintScreen();
    // The legend fills the area above the plot less a margin of 5 on each side, so its rows are 5
    // to 24. The two entries share the width in the order they were added.
    const CQMRect band{5, 5, kWidth - 10, kTop - 10};
    const CQMRect first = band.CreateXSection(0, 2, 2);
    const CQMRect second = band.CreateXSection(1, 2, 2);
    EXPECT_EQ(At565(first.x, 10), ToRGB565(RGB(255, 0, 0)));
    EXPECT_EQ(At565(first.x + 100, first.y), ToRGB565(RGB(255, 0, 0))) << "the first section's top edge";
    EXPECT_EQ(At565(second.x + second.width - 1, 10), ToRGB565(RGB(0, 255, 0)));
    EXPECT_GE(second.x - (first.x + first.width), 2) << "a gap between the sections";
    EXPECT_EQ(At565(5, 40), ToRGB565(RGB(0, 200, 200)));
    EXPECT_EQ(At565(5, 80), ToRGB565(BlendColorPercent(RGB(0, 0, 255), kFace, 50)));
}

}  // namespace
}  // namespace timelinetest

namespace timelinetest {
namespace {

class TimeViewOverlay : public TimeViewPaint {
protected:
    void SetUp() override {
        TimeViewPaint::SetUp();
        // Restoring an overlay puts plot pixels back, so the plot has to be on the screen first.
        // The tests then read the screen right after a pen event or an idle call, with no further
        // paint.
        PaintScreen();
    }
    void Pen(std::uint32_t message, int x, int keyState = 1) {
        wnd->OnPenInput(message, view->ToScreenX(x), view->ToScreenY(200), keyState);
    }
};

TEST_F(TimeViewOverlay, ASelectionTintsOnlyTheColumnsThatChangeAndItsReleaseRestoresThePlot) {
    Pen(platform::kWmPenDown, 300);
    clock.Advance(50);
    Pen(platform::kWmPenMove, 340);
    ASSERT_EQ(view->GetTouchState(), CTimeView::kTouchSelecting);
    // The selection runs from 300 up to but not including 340.
    EXPECT_EQ(At565(299, 200), ToRGB565(kBefore));
    EXPECT_EQ(At565(300, 200), Tinted(kBefore));
    EXPECT_EQ(At565(339, 200), Tinted(kBefore));
    EXPECT_EQ(At565(340, 200), ToRGB565(kBefore));
    ASSERT_EQ(view->GetOverlayBoxes().size(), 2u);
    // Each box is 75 by 20 and stands 5 pixels outside its end of the selection: 220 + 75 is 295,
    // and 340 + 5 is 345.
    EXPECT_EQ(view->GetOverlayBoxes()[0], CQMRect(220, kTop + 2, 75, 20));
    EXPECT_EQ(view->GetOverlayBoxes()[1], CQMRect(345, kTop + 2, 75, 20));

    // Going back to 320 restores the columns 320 to 339 and leaves the rest alone; a second tint
    // over 319 would make it lighter than Tinted gives.
    Pen(platform::kWmPenMove, 320);
    EXPECT_EQ(At565(319, 200), Tinted(kBefore));
    EXPECT_EQ(At565(320, 200), ToRGB565(kBefore)) << "left the selection";
    Pen(platform::kWmPenMove, 305);
    Pen(platform::kWmPenUp, 305, 0);  // 5 pixels: no range
    // Column 302 was still selected at the last move, so it is the release that restores it.
    EXPECT_EQ(At565(302, 200), ToRGB565(kBefore));
    EXPECT_TRUE(view->GetOverlayBoxes().empty());
}

TEST_F(TimeViewOverlay, TheCursorIsAMarkedStripThatFollowsThePen) {
    Pen(platform::kWmPenDown, 300);
    // One millisecond past the hold limit; the idle call then draws the strip at once.
    clock.Advance(301);
    view->OnIdle(0);
    ASSERT_EQ(view->GetTouchState(), CTimeView::kTouchCursor);
    EXPECT_NE(At565(300, 200), ToRGB565(kBefore));
    EXPECT_NE(At565(299, 200), ToRGB565(kBefore));
    // The strip takes in 299 and 300 but does not reach 302.
    EXPECT_EQ(At565(302, 200), ToRGB565(kBefore));
    ASSERT_EQ(view->GetOverlayBoxes().size(), 1u) << "the right box only";
    Pen(platform::kWmPenMove, 360);
    EXPECT_EQ(At565(300, 200), ToRGB565(kBefore)) << "the old strip is restored";
    EXPECT_NE(At565(360, 200), ToRGB565(kBefore));
}

TEST_F(TimeViewOverlay, ABoxAboveThePlotIsReported) {
    platform::DebugCapture debug;
    CQMDC screen(view);
    // Boxes start 2 rows below the plot's top. The first call shows that such a box raises no
    // report, so the text found after the second one comes from the box that starts a row above
    // the plot.
    view->RestoreOverlayBox(&screen, {200, kTop + 2, 75, 20});
    EXPECT_FALSE(debug.Contains(u"A: timeview(line 2952)"));
    view->RestoreOverlayBox(&screen, {200, kTop - 1, 75, 20});
    EXPECT_TRUE(debug.Contains(u"A: timeview(line 2952)"));
}

}  // namespace
}  // namespace timelinetest

/*
 * Tests the navigation bar of a time view: its layout and captions, and how buttons, pen drags and
 * direct calls move the visible time window. NavView lists the hooks the bar calls, so the tests
 * compare their order as well as the resulting window. The fixture fixes the present at noon on
 * the 20th and shows the day that ends at noon on the 19th, which leaves one day of room ahead.
 * Show sets the zoom before it makes the bar, since the rows are built for the level found there.
 * Pixel checks read the screen after a paint, a drag or a scroll.
 */
#include "brevant/frame/timenavbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/frame/tests/timelinefixture.h"
#include "brevant/frame/timecaptionrow.h"
#include "brevant/frame/timeview.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/flat3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "tests/support/pagefixture.h"

namespace timelinetest {
namespace {

constexpr int kRight = 20;
constexpr int kTop = 30;
constexpr int kLabels = 100;
// A day of 1440 minutes over 600 steps is 2.4 minutes a pixel and an hour is 6 seconds a pixel;
// the drag tests count on these round numbers.
constexpr int kWidth = kLabels + 601 + kRight;  // 601 pixels of plot: 600 steps
constexpr int kHeight = 340;
constexpr COLORREF kBack = RGB(16, 16, 16);
constexpr COLORREF kFace = RGB(0, 0, 64);
constexpr COLORREF kContent = RGB(255, 0, 0);

// A view that paints its plot red and notes each hook the bar calls, in order.
class NavView : public CTimeView {
public:
    explicit NavView(CQMWindow* parent) : CTimeView(parent, {0, 0, kWidth, kHeight}, nullptr, kRight, kTop) {
        SetBackColor(kBack);
        SetFaceColor(kFace);
    }
    int GetLabelColumnWidth() const override { return labelWidth; }
    int GetPlotWidth() const override { return plotWidth ? plotWidth : CTimeView::GetPlotWidth(); }
    void DrawPlotContent(CQMDC* dc, int top, int bottom) override {
        dc->FillRect(kContent, labelWidth, top, GetImageWidth(), bottom - top);
    }
    void OnRangeRequested(const CQMTime&, const CQMTime&) override { calls.push_back("requested"); }
    void OnRangeChanged(const CQMTime& start, const CQMTime& end, int byUser) override {
        CTimeView::OnRangeChanged(start, end, byUser);
        calls.push_back("changed " + std::to_string(byUser));
    }
    // After a 0 the bar goes on to zoom by itself, as the zoom test checks.
    int OnZoomIn() override {
        calls.push_back("zoom in");
        return 0;
    }
    void PauseBusy() override {
        calls.push_back("pause");
        CTimeView::PauseBusy();
    }
    void OnScrollDone() override {
        calls.push_back("done");
        CTimeView::OnScrollDone();
    }

    int labelWidth = kLabels;
    int plotWidth = 0;
    std::vector<std::string> calls;
};

class TimeNavBarTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        clock.SetLocalTime(At(2026, 5, 20, 12).GetSystemTime());
        MakePageWnd({{0, "Home"}});
        view = new NavView(wnd->GetCurrentPage());
        wnd->GetCurrentPage()->AddChild(view);
        Show(CTimeZoom::kDay, At(2026, 5, 19, 12));
    }
    // The clock offset is a global, so it is put back to 0 lest one test shift the present time of
    // the next.
    void TearDown() override {
        g_nClockOffset = 0;
        PageTest::TearDown();
    }
    void Show(int level, const CQMTime& end, int customSpan = -1) {
        view->GetZoom()->Set(level, end, customSpan);
        view->CreateNavBar(0);
    }
    CTimeNavBar* Bar() const { return view->GetNavBar(); }
    CQMTime End() const {
        CQMTime end;
        view->GetZoom()->GetEnd(end);
        return end;
    }
    void Command(int id) {
        view->calls.clear();
        Bar()->SendCommand(id);
    }
    // Pen input at a point of the bar.
    void Pen(std::uint32_t message, int x, int y, int keyState = 1) {
        // The main window takes screen points, so the bar's own coordinates are converted; the
        // input then reaches the bar through the window's routing.
        wnd->OnPenInput(message, Bar()->ToScreenX(x), Bar()->ToScreenY(y), keyState);
    }
    // Two rows into the second quarter of the bar, which is the coarse caption row: below the fine
    // row and above the buttons, which start at half the height.
    int CaptionY() const { return Bar()->GetHeight() / 4 + 2; }
    // Reads the labels in child order, which for the caption rows is from the latest time back.
    // The cast is unchecked, so the row may hold nothing but text labels.
    static std::vector<std::u16string> Texts(const CQMWindow* row) {
        std::vector<std::u16string> texts;
        for (CQMWindow* c = row->GetFirstChild(); c; c = c->GetNextSibling()) {
            CQMString text = static_cast<CTextLabel*>(c)->GetText();
            texts.emplace_back(static_cast<const char16_t*>(text));
        }
        return texts;
    }

    NavView* view = nullptr;
};

TEST_F(TimeNavBarTest, TheFirstPaintMakesTheBarInTheAxisBandWithItsRowsAndButtons) {
    // SetUp has already made a bar for its view, so a fresh view is needed to see that the first
    // paint makes one. The old view is deleted here because it is off the page by then.
    wnd->GetCurrentPage()->RemoveChild(view);
    delete view;
    view = new NavView(wnd->GetCurrentPage());
    wnd->GetCurrentPage()->AddChild(view);
    EXPECT_EQ(Bar(), nullptr);
    CQMDC dc(wnd);
    wnd->Paint(&dc, 1);
    CTimeNavBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    const int h = CTimeView::AxisHeight();
    EXPECT_EQ(bar->GetScreenRect(), CQMRect(view->ToScreenX(0), view->ToScreenY(kHeight - h), kWidth - kRight, h));
    const int w = kWidth - kRight;
    EXPECT_EQ(bar->GetFineRow()->GetScreenRect(), CQMRect(bar->ToScreenX(kLabels), bar->ToScreenY(0), w - kLabels, h / 4));
    EXPECT_EQ(bar->GetCoarseRow()->GetScreenRect(),
              CQMRect(bar->ToScreenX(kLabels), bar->ToScreenY(h / 4), w - kLabels, h / 4));
    // With w = 701, q is 175 and middle 351: back covers 0 to 173, zoom out 175 to 349, zoom in
    // 350 to 525 and forward 527 to 700. The odd pixel goes to zoom in, and one pixel stays free
    // beside back and beside forward.
    const int q = w / 4;
    const int middle = w - 2 * q;
    const struct {
        int command;
        CQMRect rect;
    } buttons[] = {
        {CTimeNavBar::kCmdBack, {0, h / 2, q - 1, h / 2}},
        {CTimeNavBar::kCmdForward, {w - q + 1, h / 2, q - 1, h / 2}},
        {CTimeNavBar::kCmdZoomOut, {q, h / 2, middle / 2, h / 2}},
        {CTimeNavBar::kCmdZoomIn, {q + middle / 2, h / 2, middle - middle / 2, h / 2}},
    };
    for (const auto& b : buttons) {
        ASSERT_NE(bar->GetButton(b.command), nullptr);
        EXPECT_EQ(bar->GetButton(b.command)->GetScreenRect(),
                  CQMRect(bar->ToScreenX(b.rect.x), bar->ToScreenY(b.rect.y), b.rect.width, b.rect.height))
            << b.command;
    }
    ASSERT_EQ(bar->GetRowTitles().size(), 2u);
    EXPECT_TRUE(bar->GetRowTitles()[0]->GetText() == "Hour");
    EXPECT_TRUE(bar->GetRowTitles()[1]->GetText() == "Day");

    view->labelWidth = 0;
    view->CreateNavBar(1);
    EXPECT_TRUE(Bar()->GetRowTitles().empty()) << "no row titles without a title width";
    EXPECT_EQ(Bar()->GetFineRow()->GetLeft(), 0);
}

TEST_F(TimeNavBarTest, TheRowsFollowTheEffectiveLevel) {
    const struct {
        int level, customSpan, coarse, fine;
    } cases[] = {
        {CTimeZoom::kMonth, -1, CTimeZoom::kMonth, CTimeZoom::kWeek},
        {CTimeZoom::kWeek, -1, CTimeZoom::kWeek, CTimeZoom::kDay},
        {CTimeZoom::kDay, -1, CTimeZoom::kDay, CTimeZoom::kHour},
        {CTimeZoom::kSixHours, -1, CTimeZoom::kDay, CTimeZoom::kHour},
        {CTimeZoom::kHour, -1, CTimeZoom::kDay, CTimeZoom::kMinute},
        {CTimeZoom::kCustom, 5, CTimeZoom::kDay, CTimeZoom::kMinute},
    };
    for (const auto& c : cases) {
        Show(c.level, At(2026, 5, 19, 12), c.customSpan);
        EXPECT_EQ(Bar()->GetCoarseRow()->GetLevel(), c.coarse) << c.level;
        EXPECT_EQ(Bar()->GetFineRow()->GetLevel(), c.fine) << c.level;
    }
}

TEST(TimeCaptionTicks, StepsKeepTickLabelsApartOrFollowTheSpan) {
    // For short spans the step depends on the pixels per unit: 300 pixels for six hours give 50 an
    // hour, too few, so the step is 2, while 70 an hour are enough for 1. For the hour ticks of a
    // day or more the span decides; 25, 49 and 97 hours lie one hour past one, two and four days
    // and take 4, 6 and 24.
    const struct {
        int level, width, span, step;
    } cases[] = {
        {CTimeZoom::kHour, 200, 1440, 2},   // a day: every 2 hours whatever the width
        {CTimeZoom::kHour, 2000, 1440, 2},
        {CTimeZoom::kHour, 420, 360, 1},    // six hours: 70 pixels an hour
        {CTimeZoom::kHour, 300, 360, 2},
        {CTimeZoom::kHour, 100, 600, 12},   // nothing fits: 12
        {CTimeZoom::kHour, 600, 97 * 60, 24},
        {CTimeZoom::kHour, 600, 49 * 60, 6},
        {CTimeZoom::kHour, 600, 25 * 60, 4},
        {CTimeZoom::kMinute, 600, 60, 10},  // 7 minutes would do; 10 is the first step
        {CTimeZoom::kMinute, 700, 5, 1},
        {CTimeZoom::kMinute, 100, 600, 60},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTimeCaptionRow::TickStep(c.level, c.width, c.span), c.step)
            << c.level << " " << c.width << " " << c.span;
}

// The day row names the days across their boundaries; tick labels stand only wholly inside.
TEST_F(TimeNavBarTest, CaptionRowsLabelDaysAcrossTheirBoundsAndTicksInside) {
    constexpr int kGlyph = 6;
    theme.SetMetric(41, 20);
    TestFont font(root, 20, kGlyph, u"0123456789 :APM");
    ASSERT_TRUE(font.loaded);
    // The bar made in SetUp was laid out before this font was there, so it is made again to
    // measure its labels with 6-pixel glyphs.
    Show(CTimeZoom::kDay, At(2026, 5, 19, 12));
    CTimeCaptionRow* coarse = Bar()->GetCoarseRow();
    const std::vector<std::u16string> days = Texts(coarse);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0], u"Tuesday 5/19");
    EXPECT_EQ(days[1], u"Monday 5/18");
    // The last second of the 18th stands for midnight. TimeToX counts from the view's left edge
    // and the labels from the row's, hence the label column is taken off: halfway through the
    // window, that is about pixel 300 of 600.
    const int boundary = view->TimeToX(At(2026, 5, 18, 23, 59, 59)) - kLabels;
    CQMWindow* tuesday = coarse->GetFirstChild();
    EXPECT_EQ(tuesday->GetLeft(), boundary);
    EXPECT_EQ(tuesday->GetLeft() + tuesday->GetWidth(), 600);
    EXPECT_EQ(tuesday->GetNextSibling()->GetLeft(), 0);

    // Ticks every 2 hours from 12 PM back; "12 PM" at the right end and "12 PM" of the day
    // before on the left edge do not fit.
    const std::vector<std::u16string> ticks = Texts(Bar()->GetFineRow());
    const std::vector<std::u16string> expected{u"10 AM", u"8 AM", u"6 AM", u"4 AM", u"2 AM", u"12 AM",
                                               u"10 PM", u"8 PM", u"6 PM", u"4 PM", u"2 PM"};
    EXPECT_EQ(ticks, expected);
    // 10 AM is 22 hours after the window's start, and 22 x 25 pixels is 550; five glyphs of 6 make
    // the label 30 wide, from 535.
    CQMWindow* ten = Bar()->GetFineRow()->GetFirstChild();
    EXPECT_EQ(ten->GetWidth(), 5 * kGlyph);
    EXPECT_EQ(ten->GetLeft() + ten->GetWidth() / 2, 550) << "centred on its tick";

    // The window runs from 11:07 to 12:07 at 10 pixels a minute with a tick every 10 minutes.
    // 11:10 lies at pixel 30, and its label of 48 pixels starts at 6, so it still fits.
    Show(CTimeZoom::kHour, At(2026, 5, 19, 12, 7));
    const std::vector<std::u16string> minutes = Texts(Bar()->GetFineRow());
    ASSERT_FALSE(minutes.empty());
    EXPECT_EQ(minutes.front(), u"12:00 PM");
    EXPECT_EQ(minutes.back(), u"11:10 AM");
}

TEST_F(TimeNavBarTest, ADragRedrawsTheCaptionsOnTheScreen) {
    theme.SetMetric(41, 20);
    TestFont font(root, 20, 6, u"0123456789 :APM");
    ASSERT_TRUE(font.loaded);
    Show(CTimeZoom::kDay, At(2026, 5, 19, 12));
    CQMDC dc(wnd);
    wnd->Paint(&dc, 1);
    // "10 AM" is centred on 550 of the fine row; 20 pixels on, it stands at 570.
    const int y = Bar()->ToScreenY(Bar()->GetHeight() / 8);
    auto at = [&](int x) { return ScreenAt(Bar()->ToScreenX(kLabels + x), y); };
    const std::uint16_t text = at(550);
    const std::uint16_t gap = at(570);
    // Were the two pixels alike, the swap checked below would prove nothing.
    ASSERT_NE(text, gap);
    Pen(platform::kWmPenDown, 300, CaptionY());
    Pen(platform::kWmPenMove, 320, CaptionY());
    // No paint comes between the move and this read, so the drag itself must have drawn the row.
    EXPECT_EQ(at(570), text);
    EXPECT_EQ(at(550), gap);
    Pen(platform::kWmPenUp, 320, CaptionY(), 0);
}

TEST_F(TimeNavBarTest, WeekAndMonthCaptionsNameTheirPeriods) {
    Show(CTimeZoom::kWeek, At(2026, 5, 20, 12));
    // The weekday comes from the week's own start, like its month and day.
    EXPECT_EQ(Texts(Bar()->GetCoarseRow()), std::vector<std::u16string>{u"Wednesday 5/13 - Wednesday 5/20"});

    Show(CTimeZoom::kMonth, At(2026, 2, 10, 12));
    const std::vector<std::u16string> months = Texts(Bar()->GetCoarseRow());
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0], u"February 2026");
    EXPECT_EQ(months[1], u"January 2026");
    const std::vector<std::u16string> weeks = Texts(Bar()->GetFineRow());
    ASSERT_GE(weeks.size(), 4u);
    EXPECT_EQ(weeks[0], u"2/3-2/10");
    EXPECT_EQ(weeks[1], u"1/27-2/3");
}

TEST_F(TimeNavBarTest, BackMovesOneSpanInsideTheCommandUntilTheEarliestTime) {
    CQMDC dc(wnd);
    wnd->Paint(&dc, 1);
    Animated([&] { Command(CTimeNavBar::kCmdBack); });
    ExpectWindow(*view->GetZoom(), CTimeZoom::kDay, 1440, At(2026, 5, 18, 12));
    EXPECT_EQ(Bar()->GetState(), CTimeNavBar::kIdle);
    ASSERT_GE(view->calls.size(), 3u);
    EXPECT_EQ(view->calls.front(), "pause");
    EXPECT_EQ(view->calls[1], "done");
    EXPECT_EQ(view->calls.back(), "changed 0");
    // The plot moved a whole window right: nothing of the old picture is left on it.
    EXPECT_EQ(ScreenAt(view->ToScreenX(kLabels + 300), view->ToScreenY(100)), ToRGB565(kBack));

    CQMTime earliest = CTimeView::PresentTime();
    earliest.AddDays(-CTimeView::kEarliestDays);
    CQMTime nearly = earliest;
    // A full step back would pass the earliest time by 18 hours, so the window has to stop there.
    nearly.AddHours(6);
    Show(CTimeZoom::kDay, nearly);
    Animated([&] { Command(CTimeNavBar::kCmdBack); });
    // The present time moved on with the fake clock while the animation played.
    CQMTime earliestAfter = CTimeView::PresentTime();
    earliestAfter.AddDays(-CTimeView::kEarliestDays);
    EXPECT_TRUE(End() >= earliest && End() <= earliestAfter);
}

TEST_F(TimeNavBarTest, ABlockedBarEndsItsStepAtOnce) {
    wnd->SetFullScreenVideo(1);
    // The command is not wrapped in Animated, since no frames are to be played; the window and the
    // closing hooks must come out as after a full animation.
    Command(CTimeNavBar::kCmdBack);
    wnd->SetFullScreenVideo(0);
    ExpectWindow(*view->GetZoom(), CTimeZoom::kDay, 1440, At(2026, 5, 18, 12));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"pause", "done", "changed 0"}));
}

TEST_F(TimeNavBarTest, ForwardStopsAtTheLatestTimeAndStillReportsTheRange) {
    Show(CTimeZoom::kDay, At(2026, 5, 20, 6));
    // A day on from 6:00 on the 20th would be the 21st, but the present is noon, so the window
    // moves 6 hours. The second press has no room left and must still report.
    Animated([&] { Command(CTimeNavBar::kCmdForward); });
    ExpectWindow(*view->GetZoom(), CTimeZoom::kDay, 1440, At(2026, 5, 20, 12));
    Animated([&] { Command(CTimeNavBar::kCmdForward); });
    ExpectWindow(*view->GetZoom(), CTimeZoom::kDay, 1440, At(2026, 5, 20, 12));
    EXPECT_EQ(view->calls.back(), "changed 0");
}

TEST_F(TimeNavBarTest, ADragOfMoreThanNinePixelsFollowsTheFinger) {
    Pen(platform::kWmPenDown, 300, CaptionY());
    ASSERT_EQ(Bar()->GetState(), CTimeNavBar::kDragging);
    Pen(platform::kWmPenMove, 309, CaptionY());
    EXPECT_TRUE(End() == At(2026, 5, 19, 12)) << "9 pixels do not scroll";
    // Once past the threshold, the distance counts from the press, with the first 9 pixels
    // included: 10 x 2.4 is 24 minutes.
    Pen(platform::kWmPenMove, 310, CaptionY());
    EXPECT_TRUE(End() == At(2026, 5, 19, 11, 36)) << "10 pixels of 600 steps: 24 minutes back";
    Pen(platform::kWmPenMove, 305, CaptionY());
    EXPECT_TRUE(End() == At(2026, 5, 19, 11, 48)) << "then every pixel counts";
    // The notes are cleared here, so the report checked comes from the release; its 1 marks a
    // change by the user, where back and forward pass 0.
    view->calls.clear();
    Pen(platform::kWmPenUp, 305, CaptionY(), 0);
    EXPECT_EQ(view->calls, std::vector<std::string>{"changed 1"});
    EXPECT_EQ(Bar()->GetState(), CTimeNavBar::kIdle);

    // Dragged past the present, the window stops at it.
    Show(CTimeZoom::kDay, At(2026, 5, 20, 6));
    Pen(platform::kWmPenDown, 300, CaptionY());
    // 300 pixels to the left are 12 hours, which from 6:00 would end at 18:00, past the present.
    Pen(platform::kWmPenMove, 0, CaptionY());
    EXPECT_TRUE(End() == At(2026, 5, 20, 12));
    Pen(platform::kWmPenUp, 0, CaptionY(), 0);

    // Short hours move by seconds.
    Show(CTimeZoom::kHour, At(2026, 5, 19, 12));
    Pen(platform::kWmPenDown, 300, CaptionY());
    // 11 pixels at 6 seconds each are 66 seconds.
    Pen(platform::kWmPenMove, 311, CaptionY());
    EXPECT_TRUE(End() == At(2026, 5, 19, 11, 58, 54)) << End().Hour() << ":" << End().Minute() << ":" << End().Second();
    Pen(platform::kWmPenUp, 311, CaptionY(), 0);
}

TEST_F(TimeNavBarTest, APressOnTheButtonsIsNoDragAndABusyViewIgnoresTheBar) {
    const int zoomOutX = Bar()->GetWidth() / 4 + 10;
    const int buttonY = Bar()->GetHeight() / 2 + 2;
    Pen(platform::kWmPenDown, zoomOutX, buttonY);
    EXPECT_EQ(Bar()->GetState(), CTimeNavBar::kIdle);
    Pen(platform::kWmPenUp, zoomOutX, buttonY, 0);
    // The day is centred on midnight of the 19th; a week around it would end at noon on the 22nd,
    // so it is held at the present, noon on the 20th.
    ExpectWindow(*view->GetZoom(), CTimeZoom::kWeek, 10080, At(2026, 5, 20, 12));  // the button's command

    view->SetBusy(1);
    Pen(platform::kWmPenDown, 300, CaptionY());
    EXPECT_EQ(Bar()->GetState(), CTimeNavBar::kIdle);
    Pen(platform::kWmPenUp, 300, CaptionY(), 0);
    for (int command : {CTimeNavBar::kCmdBack, CTimeNavBar::kCmdForward, CTimeNavBar::kCmdZoomIn,
                        CTimeNavBar::kCmdZoomOut}) {
        Command(command);
        EXPECT_TRUE(view->calls.empty()) << command;
    }
    ExpectWindow(*view->GetZoom(), CTimeZoom::kWeek, 10080, At(2026, 5, 20, 12));
}

TEST_F(TimeNavBarTest, AOnePixelPlotDoesNotScroll) {
    // One pixel leaves width - 1 = 0 steps, so there is no time per pixel to move by and the drag
    // must change nothing.
    view->plotWidth = 1;
    Pen(platform::kWmPenDown, 300, CaptionY());
    Pen(platform::kWmPenMove, 350, CaptionY());
    EXPECT_TRUE(End() == At(2026, 5, 19, 12));
    Pen(platform::kWmPenUp, 350, CaptionY(), 0);
}

TEST_F(TimeNavBarTest, ZoomCommandsCallTheHooksInOrderAndSetTheButtons) {
    Command(CTimeNavBar::kCmdZoomIn);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"zoom in", "requested", "changed 0"}));
    // Zooming keeps the middle, here midnight of the 19th: six hours around it end at 3:00, and
    // the day that zoom out brings back ends at noon again.
    ExpectWindow(*view->GetZoom(), CTimeZoom::kSixHours, 360, At(2026, 5, 19, 3));
    EXPECT_EQ(Bar()->GetFineRow()->GetLevel(), CTimeZoom::kHour);
    Command(CTimeNavBar::kCmdZoomOut);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"requested", "changed 1"}));
    ExpectWindow(*view->GetZoom(), CTimeZoom::kDay, 1440, At(2026, 5, 19, 12));

    // At 5 minutes zoom in is off, at 6 still on; at a month zoom out is off.
    const struct {
        int level, customSpan;
        int zoomIn, zoomOut;
    } cases[] = {
        {CTimeZoom::kCustom, 5, 0, 1},
        {CTimeZoom::kCustom, 6, 1, 1},
        {CTimeZoom::kMonth, -1, 1, 0},
        {CTimeZoom::kWeek, -1, 1, 1},
    };
    for (const auto& c : cases) {
        Show(c.level, At(2026, 5, 19, 12), c.customSpan);
        Bar()->UpdateZoomButtons();
        EXPECT_EQ(Bar()->GetButton(CTimeNavBar::kCmdZoomIn)->IsEnabled(), c.zoomIn) << c.level << " " << c.customSpan;
        EXPECT_EQ(Bar()->GetButton(CTimeNavBar::kCmdZoomOut)->IsEnabled(), c.zoomOut) << c.level;
    }
}

TEST_F(TimeNavBarTest, CenterOnEasesTheMiddleOntoTheTimeInHalfASecond) {
    // The new middle at 6:00 puts the end of the day's window at 18:00. The call returns with the
    // move still to come; OnIdle then carries it on by the clock.
    Bar()->CenterOn(At(2026, 5, 19, 6));
    EXPECT_TRUE(view->IsNavAnimating());
    clock.Advance(250);
    Bar()->OnIdle(0);
    EXPECT_TRUE(End() > At(2026, 5, 19, 12));
    EXPECT_TRUE(End() < At(2026, 5, 19, 18));
    view->calls.clear();
    // 250 + 251 ms is just past the half second, so this pass must land exactly on the goal and
    // send the one report.
    clock.Advance(251);
    Bar()->OnIdle(0);
    EXPECT_FALSE(view->IsNavAnimating());
    ExpectWindow(*view->GetZoom(), CTimeZoom::kDay, 1440, At(2026, 5, 19, 18));
    EXPECT_EQ(view->calls, std::vector<std::string>{"changed 0"});
}

TEST_F(TimeNavBarTest, SetWindowClampsToTheViewsTimes) {
    Bar()->SetWindow(At(2026, 6, 1), CTimeZoom::kWeek, -1, 1);
    ExpectWindow(*view->GetZoom(), CTimeZoom::kWeek, 10080, At(2026, 5, 20, 12));
    EXPECT_EQ(view->calls, std::vector<std::string>{"changed 1"});
    EXPECT_EQ(Bar()->GetCoarseRow()->GetLevel(), CTimeZoom::kWeek);
    Bar()->SetWindow(At(2000, 1, 1), CTimeZoom::kDay, -1, 0);
    // The fake clock has not moved in this test, so the earliest time can be compared exactly,
    // unlike after an animated step.
    CQMTime earliest = CTimeView::PresentTime();
    earliest.AddDays(-CTimeView::kEarliestDays);
    ExpectWindow(*view->GetZoom(), CTimeZoom::kDay, 1440, earliest);
}

TEST_F(TimeNavBarTest, ShowRangeRefreshesTheBar) {
    view->ShowRange(At(2026, 5, 19, 11), At(2026, 5, 19, 12));
    EXPECT_EQ(Bar()->GetFineRow()->GetLevel(), CTimeZoom::kMinute);
    view->ShowRange(At(2026, 5, 19, 11, 55), At(2026, 5, 19, 12));
    EXPECT_EQ(Bar()->GetButton(CTimeNavBar::kCmdZoomIn)->IsEnabled(), 0);
}

// A plot image taller than the plot: green above its middle, blue below.
class TallView : public NavView {
public:
    using NavView::NavView;
    int GetImageHeight() const override { return GetPlotHeight() + 100; }
    void DrawPlotContent(CQMDC* dc, int top, int bottom) override {
        const int middle = (top + bottom) / 2;
        dc->FillRect(RGB(0, 255, 0), labelWidth, top, GetImageWidth(), middle - top);
        dc->FillRect(RGB(0, 0, 255), labelWidth, middle, GetImageWidth(), bottom - middle);
    }
};

TEST_F(TimeNavBarTest, AVerticalScrollMovesThePlotAndDrawsTheUncoveredRows) {
    auto* tall = new TallView(wnd->GetCurrentPage());
    wnd->GetCurrentPage()->AddChild(tall);
    CQMDC screen(wnd);
    wnd->Paint(&screen, 1);
    const int middle = kTop + (tall->GetPlotHeight() + 100) / 2;  // in the image, from the view's top
    auto at = [&](int y) { return ScreenAt(tall->ToScreenX(kLabels + 300), tall->ToScreenY(y)); };
    EXPECT_EQ(at(middle - 1), ToRGB565(RGB(0, 255, 0)));
    CQMDC dc(tall);
    // Image row middle goes from y = middle to middle - 40, so the change of colour is the measure
    // of the move.
    tall->ScrollTo(&dc, 40);
    EXPECT_EQ(at(middle - 41), ToRGB565(RGB(0, 255, 0)));
    EXPECT_EQ(at(middle - 40), ToRGB565(RGB(0, 0, 255))) << "moved up by 40";
    const int lastRow = kTop + tall->GetPlotHeight() - 2;
    EXPECT_EQ(at(lastRow), ToRGB565(RGB(0, 0, 255))) << "the uncovered rows, from the image";
    tall->ScrollTo(&dc, 10);
    EXPECT_EQ(at(middle - 11), ToRGB565(RGB(0, 255, 0)));
    EXPECT_EQ(at(middle - 10), ToRGB565(RGB(0, 0, 255)));
}

}  // namespace
}  // namespace timelinetest

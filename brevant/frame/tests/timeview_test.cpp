/*
 * Tests a time view's touch handling, range requests, time-to-pixel mapping and label layout. Pen
 * events go through the page window to a HistoryView, whose zoom changes come back as
 * OnRangeChanged; that either reuses the loaded range or sends a request, and the controller's
 * prepared reply arrives in OnMessage. The fake clock decides between a quick drag and a held
 * press, so tests advance it and then call OnIdle. The mapping tests need no window: they set a
 * CTimeZoom and ask a BareView built on it. The layout tests set theme metrics and check the sizes
 * derived from them.
 */
#include "brevant/frame/timeview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevant/frame/tests/timelinefixture.h"
#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timevalueseries.h"
#include "brevant/frame/timezoom.h"
#include "brevant/ui/busyspinner.h"
#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "platform/programwindow.h"
#include "tests/support/pagefixture.h"

namespace timelinetest {
namespace {

using qmtest::WireRecord;

constexpr std::int16_t kMsgHistory = 15310;  // the test view's request; the reply is the next id
constexpr int kRight = 20;
constexpr int kTop = 30;
constexpr int kWidth = 721;  // a label column of 100 and a plot of 601

// The window of a request or a change, as minutes from the day's start and the flag.
struct Range {
    CQMTime start, end;
    int byUser;
};

// A history view as the climate pages make theirs: it asks the controller for a range it has no
// data for, shows the spinner until the reply, and then reads one curve and one band from it.
class HistoryView : public CTimeView, public CMessageSink {
public:
    // Registers as a sink so that the controller's reply reaches OnMessage. The two short names
    // leave the label column at its least width, 100, which the pixel positions in these tests
    // rely on.
    HistoryView(CQMWindow* parent, CTimeZoom* zoom = nullptr)
        : CTimeView(parent, {0, 0, kWidth, 320}, zoom, kRight, kTop),
          values(CQMString("Temperature"), 0x01FF0000, 0),
          states(CQMString("Heat"), 0x010000FF, 0) {
        std::vector<CQMString> names{CQMString("Heat"), CQMString("Cool")};
        FitLabelColumn(names, 0);
        if (CQMServer* server = GetServer()) server->AddSink(this);
    }
    // Withdraws the sink, since the server would otherwise be left with a pointer to a deleted
    // view.
    ~HistoryView() override {
        if (CQMServer* server = GetServer()) server->RemoveSink(this);
    }

    void OnRangeChanged(const CQMTime& start, const CQMTime& end, int byUser) override {
        CTimeView::OnRangeChanged(start, end, byUser);
        // Recorded before the early return, so a test can count changes apart from requests.
        changes.push_back({start, end, byUser});
        if (hasData && start >= loadedStart && end <= loadedEnd) {
            InvalidatePlot();
            return;
        }
        // The range counts as loaded from the moment it is asked for, so a narrower range chosen
        // while the reply is under way sends no second request.
        loadedStart = start;
        loadedEnd = end;
        hasData = true;
        CQMMSG request(ID(), kMsgHistory);
        request.PutTime(start);
        request.PutTime(end);
        GetServer()->Send(&request);
        SetBusy(1);
    }
    void OnMessage(CQMMSG* record) override {
        if (record->MessageID() != kMsgHistory + 1) return;
        // Both series read on from where the record stands, so this order must match the one
        // HistoryReply writes: samples first, then intervals.
        values.Read(*record);
        states.Read(*record);
        InvalidatePlot();
        SetBusy(0);
    }
    void OnConnectionChanged(int) override {}

    CTimeValueSeries values;
    CTimeStateSeries states;
    std::vector<Range> changes;
    CQMTime loadedStart, loadedEnd;
    bool hasData = false;
};

// The controller's history: three samples and two intervals from the range's start.
std::vector<WireRecord> HistoryReply(const WireRecord& request) {
    // The local vector keeps the bytes alive while the message built on their address is read.
    const std::vector<std::uint8_t> bytes = request.Bytes();
    CQMMSG asked(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
    CQMTime start;
    asked.GetTime(start);
    // Addressed to the sender of the request, so the reply finds the view that asked.
    CQMMSG reply(request.senderId, kMsgHistory + 1);
    // Each series is a count followed by its entries. The samples are 2000, 2050 and 2100 at 0, 10
    // and 20 minutes.
    reply.PutInt(3);
    for (int i = 0; i < 3; ++i) {
        CQMTime t = start;
        t.AddMinutes(i * 10);
        reply.PutPackedTime(t);
        reply.PutInt(2000 + i * 50);
    }
    // The intervals run from minute 0 to 15 and from 30 to 45.
    reply.PutInt(2);
    for (int i = 0; i < 2; ++i) {
        CQMTime on = start;
        on.AddMinutes(i * 30);
        CQMTime off = on;
        off.AddMinutes(15);
        reply.PutPackedTime(on);
        reply.PutPackedTime(off);
    }
    return {WireRecord::From(reply)};
}

class TimeViewTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Set before the view is made, because a view's own zoom starts as the day ending now, and
        // some tests count on that window.
        clock.SetLocalTime(At(2026, 5, 20, 12).GetSystemTime());
        MakePageWnd({{0, "Home"}});
        view = new HistoryView(wnd->GetCurrentPage());
        wnd->GetCurrentPage()->AddChild(view);
    }
    void TearDown() override {
        // The offset is a global that one test sets; left alone, it would shift the time of the
        // tests after it.
        g_nClockOffset = 0;
        PageTest::TearDown();
    }

    // Pen input as the main window passes it on, at a point of the view.
    void Pen(std::uint32_t message, int x, int y, int keyState = 1) {
        // The window takes screen coordinates, so the view's own are converted first. A keyState
        // of 0 means the pen is up.
        wnd->OnPenInput(message, view->ToScreenX(x), view->ToScreenY(y), keyState);
    }
    void Press(int x) { Pen(platform::kWmPenDown, x, kTop + 50); }
    void MoveTo(int x) { Pen(platform::kWmPenMove, x, kTop + 50); }
    void Release(int x) { Pen(platform::kWmPenUp, x, kTop + 50, 0); }
    void Idle(std::uint32_t ms) {
        // A held press turns into the cursor in OnIdle, so the clock has to move before that call.
        clock.Advance(ms);
        view->OnIdle(0);
    }
    // A press at x and a quick drag to x + distance, released there.
    void Drag(int x, int distance) {
        Press(x);
        // Keeps the move well inside the time in which a drag still selects, as a press becomes
        // the cursor once 300 ms have passed.
        clock.Advance(100);
        MoveTo(x + distance);
        view->OnIdle(0);
        Release(x + distance);
    }
    void Repaint() {
        wnd->InvalidateRect({0, 0, 800, 480}, 0);
        clock.Advance(20);
        wnd->UpdateScreen();
    }

    HistoryView* view = nullptr;
};

// The hold limit is exclusive: at 300 ms the touch is still a press, and one more millisecond with
// an idle call makes it the cursor. From then on moves shift only the cursor, so a release 80
// pixels further on leaves the window as it was.
TEST_F(TimeViewTest, APressHeldStillBecomesTheCursorAndItsReleaseChangesNothing) {
    view->GetZoom()->Set(CTimeZoom::kDay, At(2026, 5, 20, 12), -1);
    Press(300);
    EXPECT_EQ(view->GetTouchState(), CTimeView::kTouchPressed);
    EXPECT_EQ(view->NeedsOverlayRefresh(), 0) << "the first touch wipes the overlays";
    Idle(300);
    EXPECT_EQ(view->GetTouchState(), CTimeView::kTouchPressed);
    Idle(1);
    EXPECT_EQ(view->GetTouchState(), CTimeView::kTouchCursor);
    MoveTo(380);  // the cursor follows: the anchor goes with it
    Release(380);
    EXPECT_EQ(view->GetTouchState(), CTimeView::kTouchIdle);
    EXPECT_TRUE(view->changes.empty());
    ExpectWindow(*view->GetZoom(), CTimeZoom::kDay, 1440, At(2026, 5, 20, 12));
    EXPECT_EQ(view->NeedsOverlayRefresh(), 1);
}

TEST_F(TimeViewTest, AMoveWithThePenUpEndsTheTouch) {
    Press(300);
    // A move with the pen up ends the touch without a pen-up message, and the later release then
    // finds nothing to finish.
    Pen(platform::kWmPenMove, 350, kTop + 50, 0);
    EXPECT_EQ(view->GetTouchState(), CTimeView::kTouchIdle);
    Release(350);
    EXPECT_TRUE(view->changes.empty());
}

TEST_F(TimeViewTest, APressOutsideThePlotIsNoTouch) {
    // The rows just outside the plot at either end: row 29 is the last one above it, and the first
    // row of the axis band no longer belongs to it.
    for (int y : {kTop - 1, 320 - CTimeView::AxisHeight()}) {
        Pen(platform::kWmPenDown, 300, y);
        EXPECT_EQ(view->GetTouchState(), CTimeView::kTouchIdle) << y;
    }
    Pen(platform::kWmPenDown, 99, kTop + 50);
    EXPECT_EQ(view->GetTouchState(), CTimeView::kTouchIdle) << "the label column";
}

// A quick drag selects; the release shows the selection, at least 5 minutes of it, and the old
// window comes back with the next zoom-out.
TEST_F(TimeViewTest, AQuickDragSelectsTheRangeToShow) {
    // A day over 600 steps is 144 seconds a pixel, so 40 pixels are 96 minutes. Pixels and time
    // both count: 9 pixels are over 21 minutes but too short a drag, while 40 pixels of a 5-minute
    // window are long enough yet cover only 20 seconds. On the hour, 12 pixels of 6 seconds make
    // 72 seconds, which become the least range of 5 minutes.
    const struct {
        int level, customSpan;
        int distance;
        bool changes;
        int span;  // of the new window
    } cases[] = {
        {CTimeZoom::kDay, -1, 40, true, 96},      // 144 s a pixel
        {CTimeZoom::kDay, -1, -40, true, 96},     // leftwards alike
        {CTimeZoom::kDay, -1, 9, false, 0},       // too short to select
        {CTimeZoom::kHour, -1, 12, true, 5},      // 72 s, widened
        {CTimeZoom::kCustom, 5, 40, false, 0},    // 20 s: under a minute
    };
    CQMTime end = At(2026, 5, 20, 11);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " drag " << c.distance);
        // Without this, the zoom-out at the end of a case could return to a window saved by an
        // earlier one.
        CTimeZoom::ClearHistory(view->GetZoom()->ZoomInHistory());
        view->GetZoom()->Set(c.level, end, c.customSpan);
        view->changes.clear();
        // Read before the drag, because the release changes the zoom and with it the mapping. For
        // the day ending at 11:00, x 300 is 400 pixels or 16 hours back, so 19:00 the day before.
        const CQMTime from = view->XToTime(100 + 200);
        CQMTime to = view->XToTime(100 + 200 + c.distance);
        Drag(200 + 100, c.distance);
        EXPECT_EQ(view->GetTouchState(), CTimeView::kTouchIdle);
        if (!c.changes) {
            EXPECT_TRUE(view->changes.empty());
            ExpectWindow(*view->GetZoom(), c.level, view->GetZoom()->SpanMinutes(), end);
            continue;
        }
        // A leftward drag is released at the earlier time, so the two ends swap.
        const CQMTime& first = c.distance > 0 ? from : to;
        CQMTime last = first;
        last.AddMinutes(c.span);
        // Only the widened range is measured forward from its earlier end; the others must end at
        // the very time under the pen.
        if (c.span > 5) last = c.distance > 0 ? to : from;
        ASSERT_EQ(view->changes.size(), 1u);
        EXPECT_TRUE(view->changes[0].start == first);
        EXPECT_TRUE(view->changes[0].end == last);
        EXPECT_EQ(view->changes[0].byUser, 1);
        ExpectWindow(*view->GetZoom(), CTimeZoom::kCustom, c.span, last);
        view->GetZoom()->SaveBeforeZoomOut();
        view->GetZoom()->ZoomOut(*view);
        ExpectWindow(*view->GetZoom(), c.level, view->GetZoom()->SpanMinutes(), end);
    }
}

// A selection has to begin soon after the press. The 5 pixels at 200 ms are too short to begin
// one, and the 60 pixels at 500 ms come too late. The late move does not make the cursor either;
// the next idle call does.
TEST_F(TimeViewTest, ADragStartedLateIsNoSelection) {
    Press(300);
    clock.Advance(200);
    MoveTo(305);
    clock.Advance(300);
    MoveTo(360);  // 500 ms after the press
    EXPECT_EQ(view->GetTouchState(), CTimeView::kTouchPressed);
    view->OnIdle(0);
    EXPECT_EQ(view->GetTouchState(), CTimeView::kTouchCursor);
    Release(360);
    EXPECT_TRUE(view->changes.empty());
}

TEST_F(TimeViewTest, ASelectionAsksTheControllerAndShowsTheSpinnerUntilTheReply) {
    // Prepared before the drag, since the release sends the request at once.
    controller.OnRequest(kMsgHistory, HistoryReply);
    view->GetZoom()->Set(CTimeZoom::kDay, At(2026, 5, 20, 12), -1);
    Drag(300, 40);
    ASSERT_TRUE(view->IsBusy());
    const CQMRect spinner{view->ToScreenX(kWidth - kRight - 50), view->ToScreenY(kTop + 10), 40, 40};
    EXPECT_EQ(view->GetSpinner()->GetScreenRect(), spinner);
    Repaint();
    // This pixel lies 14 to the right of the spinner's centre, where a dot stands while it shows;
    // the same one is read again after the reply.
    EXPECT_EQ(hosttest::PixelAt(Screen(), spinner.x + 34, spinner.y + 20), ToRGB565(CBusySpinner::kDotColour));

    WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(kMsgHistory, &request));
    // OnMessage clears the busy state last, so once this wait ends both series are filled.
    ASSERT_TRUE(PumpUntil([&] { return !view->IsBusy(); }));
    EXPECT_EQ(view->values.GetCount(), 3);
    EXPECT_EQ(view->values.GetSampleValue(2), 2100);
    EXPECT_EQ(view->states.GetCount(), 2);
    Repaint();
    EXPECT_NE(hosttest::PixelAt(Screen(), spinner.x + 34, spinner.y + 20), ToRGB565(CBusySpinner::kDotColour));

    // A selection inside what came needs no new request; the painted view zooms in frames.
    Animated([&] { Drag(300, 100); });
    // The first selection loaded 20:00 to 21:36. Within those 96 minutes the second runs from
    // 20:32 to 20:48, so HistoryView returns early: the change is recorded but nothing is sent.
    EXPECT_FALSE(view->IsBusy());
    EXPECT_EQ(view->changes.size(), 2u);
}

TEST_F(TimeViewTest, RefreshLandsOnTheStandardSpanEndingNow) {
    // Three minutes on top of the clock's noon make it 12:03, so the new hour starts at 11:03.
    // Both the odd span of 97 minutes and the old end are dropped.
    g_nClockOffset = 3;
    view->GetZoom()->Set(CTimeZoom::kCustom, At(2026, 5, 10, 8), 97);
    view->Refresh();
    ExpectWindow(*view->GetZoom(), CTimeZoom::kCustom, 60, At(2026, 5, 20, 12, 3));
    ASSERT_EQ(view->changes.size(), 1u);
    EXPECT_TRUE(view->changes[0].start == At(2026, 5, 20, 11, 3));
    EXPECT_EQ(view->changes[0].byUser, 1);
}

TEST_F(TimeViewTest, HidingTheViewDropsTheSpinner) {
    view->SetBusy(1);
    CBusySpinner* spinner = view->GetSpinner();
    // Busy is a state and not a count: a second call keeps the spinner, and hiding the view once
    // ends it.
    view->SetBusy(1);
    EXPECT_EQ(view->GetSpinner(), spinner) << "one spinner";
    view->Show(0, 1);
    EXPECT_FALSE(view->IsBusy());
}

TEST_F(TimeViewTest, AViewDeletesOnlyTheZoomItMade) {
    // This zoom lives on the stack, so a view that deleted a zoom handed to it would break the
    // test. It is read again after the view is gone.
    CTimeZoom shared;
    shared.Set(CTimeZoom::kWeek, At(2026, 5, 1), -1);
    auto* second = new HistoryView(wnd->GetCurrentPage(), &shared);
    EXPECT_EQ(second->GetZoom(), &shared);
    delete second;
    ExpectWindow(shared, CTimeZoom::kWeek, 10080, At(2026, 5, 1));
    ExpectWindow(*view->GetZoom(), CTimeZoom::kDay, 1440, At(2026, 5, 20, 12));
}

// The mapping, on a view outside any window tree: a label column of 100, a plot of 601 pixels
// and a right margin of 20.
class TimeMapping : public ::testing::Test {
protected:
    void Show(int level, const CQMTime& end, int customSpan = -1) { zoom.Set(level, end, customSpan); }

    platform::FakeClock clock;
    // Declared ahead of the view that takes its address: members are built in this order and
    // destroyed in reverse.
    CTimeZoom zoom;
    BareView view{&zoom, kWidth, kRight};
};

TEST_F(TimeMapping, TheWindowSpansThePlotFromItsFirstPixelToItsLast) {
    // The distance is measured back from the window's end and rounded. At 144 seconds a pixel,
    // 11:58:48 is exactly half a pixel back, which gives 1 and so 699; 100 ms later it is below
    // half and gives 700. The week has 16.8 minutes a pixel and counts whole minutes: 8:59 back
    // becomes 8, under the half at 8.4, where the full seconds would have given 699.
    const struct {
        int level, customSpan;
        CQMTime time;
        int x;
    } cases[] = {
        {CTimeZoom::kDay, -1, At(2026, 5, 20, 12), 700},
        {CTimeZoom::kDay, -1, At(2026, 5, 19, 12), 100},
        {CTimeZoom::kDay, -1, At(2026, 5, 20, 0), 400},
        {CTimeZoom::kDay, -1, At(2026, 5, 20, 6), 550},
        {CTimeZoom::kDay, -1, At(2026, 5, 20, 13), 725},      // after the end: past the plot
        {CTimeZoom::kDay, -1, At(2026, 5, 19, 0), 100 - 300},  // before the start
        {CTimeZoom::kDay, -1, At(2026, 5, 20, 11, 58, 48), 700 - 1},  // half a pixel rounds up
        {CTimeZoom::kDay, -1, At(2026, 5, 20, 11, 58, 48, 100), 700},  // milliseconds count
        {CTimeZoom::kWeek, -1, At(2026, 5, 20, 11, 51, 1), 700},  // above a day: whole minutes
        {CTimeZoom::kWeek, -1, At(2026, 5, 13, 12), 100},
        {CTimeZoom::kCustom, 7, At(2026, 5, 20, 11, 53), 100},
    };
    for (const auto& c : cases) {
        Show(c.level, At(2026, 5, 20, 12), c.customSpan);
        EXPECT_EQ(view.TimeToX(c.time), c.x) << c.level << " " << c.time.Day() << " " << c.time.Hour() << ":"
                                             << c.time.Minute() << ":" << c.time.Second();
    }
}

TEST_F(TimeMapping, XToTimeTruncatesToSecondsOrMinutes) {
    // The end's 500 ms come back in the results, because only whole seconds or, above a day, whole
    // minutes are taken off it. On the 7-minute window one pixel back therefore takes off nothing
    // and two take off 1 second.
    const CQMTime end = At(2026, 5, 20, 12, 0, 0, 500);
    const struct {
        int level, customSpan, x;
        CQMTime time;
    } cases[] = {
        {CTimeZoom::kDay, -1, 100, At(2026, 5, 19, 12, 0, 0, 500)},
        {CTimeZoom::kDay, -1, 700, end},
        {CTimeZoom::kDay, -1, 400, At(2026, 5, 20, 0, 0, 0, 500)},
        {CTimeZoom::kCustom, 7, 699, end},                              // 0.7 s back
        {CTimeZoom::kCustom, 7, 698, At(2026, 5, 20, 11, 59, 59, 500)},  // 1.4 s back
        {CTimeZoom::kWeek, -1, 699, At(2026, 5, 20, 11, 44, 0, 500)},  // 16.8 minutes back
    };
    for (const auto& c : cases) {
        Show(c.level, end, c.customSpan);
        const CQMTime got = view.XToTime(c.x);
        EXPECT_TRUE(got == c.time) << c.level << " x " << c.x << ": " << got.Day() << " " << got.Hour() << ":"
                                   << got.Minute() << ":" << got.Second() << "." << got.MSecond();
    }
}

TEST_F(TimeMapping, APlotOfOnePixelOrNoneAnswersTheEnd) {
    // Plots of 1, 0 and -70 pixels. The window is spread over the plot's width less one, which is
    // 0 or below here, so there is no scale to divide by.
    for (int width : {100 + kRight + 1, 100 + kRight, 50}) {
        BareView narrow(&zoom, width, kRight);
        Show(CTimeZoom::kDay, At(2026, 5, 20, 12));
        EXPECT_TRUE(narrow.XToTime(100) == At(2026, 5, 20, 12)) << width;
        EXPECT_TRUE(narrow.XToTime(0) == At(2026, 5, 20, 12)) << width;
    }
}

// The axis band and the label column on panels of both heights.
class TimeViewLayout : public hosttest::HostTest {};

TEST_F(TimeViewLayout, TheAxisBandIsTwiceTheTopBarUpTo48Or60) {
    // The bar figures equal the metric times the panel height over 400: 50 * 480 / 400 is 60, cut
    // to 48, and twice that is 96. At 600 lines a metric of 36 gives 54, under the cap, so 108.
    const struct {
        int height, barMetric, band;
    } cases[] = {
        {480, 50, 96},   // bar 60, capped at 48 below 600 lines
        {480, 30, 72},   // bar 36
        {600, 50, 120},  // bar 75, capped at 60
        {600, 36, 108},  // bar 54
    };
    for (const auto& c : cases) {
        MakeHost(800, c.height);
        theme.SetMetric(31, c.barMetric);
        EXPECT_EQ(CTimeView::AxisHeight(), c.band) << c.height << " " << c.barMetric;
    }
}

// A view whose label column is the fitted one.
class ImageView : public BareView {
public:
    using BareView::BareView;
    int GetLabelColumnWidth() const override { return CTimeView::GetLabelColumnWidth(); }
};

TEST_F(TimeViewLayout, TheLabelColumnFitsTheWidestNameAndANewWidthDropsThePlotImages) {
    constexpr int kGlyph = 6;
    theme.SetMetric(41, 20);
    theme.SetMetric(39, 5);
    // The font holds the characters that the names and the percentage use, each 6 wide, so widths
    // can be counted by hand.
    TestFont font(root, 20, kGlyph, u"AB 10%");
    ASSERT_TRUE(font.loaded);
    MakeHost(800, 480);
    CTimeZoom zoom;
    ImageView view(&zoom);

    // A column is 6 pixels for each character of the longest name plus 18, so 20 characters give
    // 138. Percentages add five characters, so 16 become 21 and give 144. The name of two
    // characters would need 30 and gets 100.
    const struct {
        std::vector<const char*> names;
        int percentages, width;
    } cases[] = {
        {{"AB", "B"}, 0, 100},                                   // short names: the least
        {{"AB", "AAAAAAAAAAAAAAAAAAAA", "B"}, 0, 20 * kGlyph + 8 + 10},
        {{"AAAAAAAAAAAAAAAA"}, 1, 21 * kGlyph + 8 + 10},          // with " 100%"
    };
    for (const auto& c : cases) {
        // Filled anew for each case, because FitLabelColumn empties the vector it is given.
        std::vector<CQMString> texts;
        for (const char* name : c.names) texts.emplace_back(name);
        view.FitLabelColumn(texts, c.percentages);
        EXPECT_TRUE(texts.empty());
        EXPECT_EQ(view.GetLabelColumnWidth(), c.width) << c.names.back();
    }

    view.PreparePlotImages();
    ASSERT_NE(view.GetPlotImage(), nullptr);
    // The last case left the column at 144, which is what this name needs again.
    std::vector<CQMString> same{CQMString("AAAAAAAAAAAAAAAA")};
    view.FitLabelColumn(same, 1);
    EXPECT_NE(view.GetPlotImage(), nullptr) << "the same width keeps the images";
    std::vector<CQMString> shorter{CQMString("AB")};
    // The column falls back to 100, so images made for the narrower plot no longer fit and are
    // dropped.
    view.FitLabelColumn(shorter, 0);
    EXPECT_EQ(view.GetPlotImage(), nullptr);
}

}  // namespace
}  // namespace timelinetest

// The recorder's playback window against the fake controller: its layout, the transport and
// speed commands with their acknowledgement count, the throttled seeks of a drag, showing and
// hiding, status reports through the video window, and the time line's map and cursor.
#include <gtest/gtest.h>

#include "brevant/frame/timezoom.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/video/recordertimeview.h"
#include "brevant/pages/video/recorderwnd.h"
#include "brevant/pages/video/tests/camerafixture.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/spineditwnd.h"
#include "brevant/ui/theme.h"
#include "platform/windowmessage.h"

namespace {

using cameratest::kRecorderStream;
using qmtest::WireRecord;
using videotest::Ints;

// The camera number the window is built for. Map requests and change notices carry it, while
// transport records carry kRecorderStream, so the two numbers must not be swapped in an
// expectation.
constexpr int kCamera = 7;
// Flags given with a pen down and the moves of a drag; the pen-up calls pass 0.
constexpr std::uint64_t kPen = platform::kPenTouching;

// later - earlier in the unit.
std::int64_t Between(const CQMTime& earlier, const CQMTime& later, std::uint64_t unit = CQMTimeSpan::kMillisecond) {
    return CTimeView::UnitsBetween(earlier, later, unit);
}

// Copies the record into a message, rewinds it and reads the time that starts offset bytes into
// the data. In a transport record the time follows two ints, so the offset is 8; a map request has
// three ints first, so its times are at 12 and, 16 bytes on, at 28.
CQMTime TimeOf(const WireRecord& record, int offset) {
    CQMMSG copy(record.senderId, record.messageId);
    copy.PutData(record.data.data(), static_cast<int>(record.data.size()));
    copy.ResetRead();
    // With no destination the read just moves the position past the leading fields.
    copy.GetData(nullptr, offset);
    CQMTime time;
    copy.GetTime(time);
    return time;
}

// Holds one playback window on the test page, builds the records the controller would send to it
// and reads back what it sent. The fake controller leaves transport commands unacknowledged, so a
// test controls the outstanding count through Acknowledge.
class RecorderTest : public cameratest::CameraTest {
protected:
    // Showing the window already asks for the stream and a map and sends a go-to. Tests that count
    // records therefore call ClearSent after Make, or before it when the opening requests are what
    // they check.
    CRecorderWnd* Make(const CQMRect& rect = {0, 0, 800, 420}) {
        recorder = new CRecorderWnd(page, rect, kCamera);
        page->AddChild(recorder);
        recorder->Show(1, 0);
        return recorder;
    }
    WireRecord ToRecorder(std::int16_t id, std::initializer_list<int> values) { return Ints(recorder->ID(), id, values); }
    // The transport records sent since the last ClearSent: {id, command, ...}.
    std::vector<std::vector<std::int32_t>> Transport() {
        std::vector<std::vector<std::int32_t>> out;
        for (const WireRecord& r : RecordsSent(CRecorderWnd::kMsgTransport)) {
            std::vector<std::int32_t> ints = qmtest::Int32s(r);
            // A 12-byte record is three ints, a speed command with its value, and is kept whole.
            // The others are cut to id and command, because the bytes of a time behind them would
            // otherwise appear as numbers. The min keeps resize from padding a short record with
            // zeros.
            ints.resize(std::min<std::size_t>(ints.size(), r.data.size() == 12 ? 3 : 2));
            out.push_back(ints);
        }
        return out;
    }
    // Sends count empty acknowledgements in one delivery; each lowers the outstanding count by one
    // until it reaches 0.
    void Acknowledge(int count) {
        std::vector<WireRecord> acks(static_cast<std::size_t>(count), ToRecorder(CRecorderWnd::kMsgAcknowledge, {}));
        Deliver(acks);
    }
    // Addressed to the video window's id, not the recorder's, so these tests also cover the way a
    // status takes from the video window to the recorder's buttons, texts and cursor.
    WireRecord Status(int state, const CQMTime& time) {
        CQMMSG record(recorder->GetVideoWindow()->ID(), CVideoWnd::kMsgRecorderStatus);
        record.PutInt(state);
        record.PutTime(time);
        record.PutString(CQMString("not shown"));
        return WireRecord::From(record);
    }
    // Here count is the number of map columns, not of bytes. A byte holds two columns, the low
    // nibble first: 8 marks a recorded column, and the lower three bits give the event level of an
    // idle one. So {0x88, 0x07} with a count of 4 means recorded, recorded, level 7, level 0.
    WireRecord Map(const CQMTime& start, const CQMTime& origin, int span, const std::vector<std::uint8_t>& nibbles,
                   int count) {
        CQMMSG record(recorder->ID(), CRecorderWnd::kMsgMap);
        record.PutTime(start);
        record.PutTime(CRecorderTimeView::PresentTime());
        record.PutTime(origin);
        record.PutInt(span);
        record.PutInt(count);
        record.PutInt(static_cast<int>(nibbles.size()));
        record.PutData(nibbles.data(), static_cast<int>(nibbles.size()));
        return WireRecord::From(record);
    }
    // The 3 is the day of the week counted from Sunday as 0, and 16 is the day of the month, which
    // is why the date text reads Wednesday 12/16/2026.
    static CQMTime At(int hour, int minute, int second, int ms) {
        CQMTime t;
        t.SetRaw(2026, 12, 3, 16, hour, minute, second, ms);
        return t;
    }

    // Set by Make and replaced by the next call. The layout test deletes its windows itself, so
    // there the pointer must not be used between the delete and the next Make.
    CRecorderWnd* recorder = nullptr;
};

TEST_F(RecorderTest, LayoutFollowsTheWindowAndConstructionAsksMapAndStream) {
    const int band = CTimeView::AxisHeight() * 300 / 200;
    const int gap = CTheme::CurrentMetric(CRecorderWnd::kGapMetric);
    struct Case {
        int width, height;
    } cases[] = {{800, 420}, {520, 420}};
    for (const Case& c : cases) {
        ClearSent();
        Make({0, 0, c.width, c.height});
        // The picture keeps 4:3 and takes the height left by the time band and two gaps. If that
        // leaves less than 300 for the controls, the width decides instead: with a gap of 10, a
        // 520 wide window gives w = 520 - 320 = 200 and h = 150.
        int h = c.height - 2 * gap - band, w = 4 * h / 3;
        if (c.width - w < 300) {
            w = c.width - 2 * (gap + 150);
            h = 3 * w / 4;
        }
        CVideoWnd* video = recorder->GetVideoWindow();
        EXPECT_EQ(video->GetWidth(), w) << c.width;
        EXPECT_EQ(video->GetHeight(), h) << c.width;
        EXPECT_EQ(recorder->GetTimeView()->GetHeight(), band);
        EXPECT_EQ(recorder->GetTimeView()->GetScreenRect().y, c.height - band);
        EXPECT_EQ(recorder->GetControlsRect().width, 300);
        EXPECT_EQ(recorder->GetControlsRect().height, 200);
        // The controls start one third of the spare width to the right of the picture. With w =
        // 200 in a 520 wide window the spare width is 20, so they start 6 pixels after it.
        EXPECT_EQ(recorder->GetControlsRect().x, video->GetLeft() + (c.width - w - 300) / 3 + w);
        EXPECT_EQ(recorder->GetRecorderCameraId(), kRecorderStream);
        EXPECT_EQ(video->GetCameraId(), kRecorderStream);  // the video streams under the playback's id
        const std::vector<WireRecord> asked = RecordsSent(CVideoWnd::kMsgRecorderCamera);
        ASSERT_EQ(asked.size(), 1u);
        // The stream request names the video window and the camera number; the id used from then
        // on is the one the controller answers with.
        EXPECT_EQ(qmtest::Int32s(asked[0]), (std::vector<std::int32_t>{video->ID(), kCamera}));
        EXPECT_EQ(RecordsSent(CRecorderWnd::kMsgMapRequest).size(), 1u);
        // The bar is 20 narrower than the picture but at most 350 wide, so a picture of 200 gets a
        // bar of 180.
        EXPECT_EQ(recorder->GetBarRect().width, std::min(350, w - 20));
        // Taken off the page before the delete, so that the page does not keep a pointer to a
        // window that is gone.
        page->RemoveChild(recorder);
        delete recorder;
        EXPECT_EQ(qmtest::Int32s(RecordsSent(CRecorderWnd::kMsgEnd).back()), std::vector<std::int32_t>{kRecorderStream});
    }
}

TEST_F(RecorderTest, TransportCommandsCountUntilAcknowledged) {
    Make();
    Acknowledge(1);  // the go-to of showing
    ClearSent();
    // Replay is one command but sends two records, 2 and then 1, and both are counted. The five
    // cases therefore add up to 1 + 1 + 2 + 1 + 1 = 6 outstanding, and the eight acknowledgements
    // after the loop are two too many.
    struct Case {
        int command;
        std::vector<std::vector<std::int32_t>> sent;
    } cases[] = {
        {CRecorderWnd::kCommandPlay, {{kRecorderStream, 1}}},
        {CRecorderWnd::kCommandPause, {{kRecorderStream, 3}}},
        {CRecorderWnd::kCommandReplay, {{kRecorderStream, 2}, {kRecorderStream, 1}}},
        {CRecorderWnd::kCommandTrackForward, {{kRecorderStream, 5}}},
        {CRecorderWnd::kCommandTrackBack, {{kRecorderStream, 6}}},
    };
    int outstanding = 0;
    for (const Case& c : cases) {
        ClearSent();
        recorder->SendCommand(c.command);
        EXPECT_EQ(Transport(), c.sent) << c.command;
        outstanding += static_cast<int>(c.sent.size());
        EXPECT_EQ(recorder->GetOutstanding(), outstanding);
    }
    // Track commands carry the cursor's time.
    EXPECT_EQ(Between(TimeOf(RecordsSent(CRecorderWnd::kMsgTransport).back(), 8), recorder->GetTimeView()->GetCursorTime()), 0);
    Acknowledge(outstanding + 2);  // never below 0
    EXPECT_EQ(recorder->GetOutstanding(), 0);

    ClearSent();
    recorder->SendCommand(CRecorderWnd::kCommandSpeed);
    // The third value is the speed in tenths: 10 is normal speed, and 15 is shown as 1.5 X in the
    // status test. A speed command does not raise the outstanding count.
    EXPECT_EQ(Transport(), (std::vector<std::vector<std::int32_t>>{{kRecorderStream, 4, 10}}));
    EXPECT_EQ(recorder->GetOutstanding(), 0);
}

TEST_F(RecorderTest, SpeedRangeFollowsTheZoomAndTheControlSpringsBack) {
    Make();
    CTimeZoom* zoom = recorder->GetTimeView()->GetZoom();
    CSpinEditWnd* speed = recorder->GetSpeedControl();
    EXPECT_EQ(speed->GetMaximum(), 10000);  // day
    // The expected ranges fit ten times the zoom's minutes, held between 100 and 10000: an hour
    // gives 600 and six hours 3600, a day's 14400 stops at 10000, and the custom value 1 is raised
    // to 100.
    struct Case {
        int level, custom, range;
    } cases[] = {{CTimeZoom::kHour, -1, 600}, {CTimeZoom::kDay, -1, 10000}, {CTimeZoom::kCustom, 1, 100},
                 {CTimeZoom::kSixHours, -1, 3600}};
    for (const Case& c : cases) {
        zoom->Set(c.level, CRecorderTimeView::PresentTime(), c.custom);
        recorder->UpdateSpeedRange(1);
        EXPECT_EQ(speed->GetMinimum(), -c.range) << c.level;
        EXPECT_EQ(speed->GetMaximum(), c.range) << c.level;
    }
    // A zoom that leaves the map's span asks for a new map, busy meanwhile, and sets the range.
    CRecorderTimeView* line = recorder->GetTimeView();
    Deliver(Map(CRecorderTimeView::PresentTime(), CRecorderTimeView::PresentTime(), 1440, {0x88}, 2));
    ClearSent();
    zoom->Set(CTimeZoom::kHour, CRecorderTimeView::PresentTime(), -1);
    CQMTime start, end;
    // The getters fill start and end while the call is being made; the second range report below
    // passes the same two times again.
    line->OnRangeChanged(zoom->GetStart(start), zoom->GetEnd(end), 1);
    ASSERT_EQ(RecordsSent(CRecorderWnd::kMsgMapRequest).size(), 1u);
    // The third int of a map request is the span in minutes, here the hour just chosen instead of
    // the 1440 of the map delivered before.
    EXPECT_EQ(qmtest::Int32s(RecordsSent(CRecorderWnd::kMsgMapRequest)[0])[2], 60);
    EXPECT_TRUE(line->IsBusy());
    // The last case left the range at 3600. The 600 arrives without the test calling
    // UpdateSpeedRange.
    EXPECT_EQ(speed->GetMaximum(), 600);
    Deliver(Map(CRecorderTimeView::PresentTime(), CRecorderTimeView::PresentTime(), 60, {0x88}, 2));
    EXPECT_FALSE(line->IsBusy());
    ClearSent();
    line->OnRangeChanged(start, end, 1);  // the same span: no new map
    EXPECT_EQ(RecordsSent(CRecorderWnd::kMsgMapRequest).size(), 0u);

    // Playing enables the control; a released drag goes back to normal speed and says so.
    Deliver(Status(2, At(13, 0, 0, 0)));
    ASSERT_TRUE(speed->IsEnabled());
    // The middle of the thumb in screen coordinates, so that the pen takes hold of the thumb
    // itself; ThumbStart counts from the control's left edge.
    const int x = speed->GetScreenRect().x + speed->ThumbStart() + speed->ThumbLength() / 2;
    const int y = speed->GetScreenRect().y + speed->GetHeight() / 2;
    ClearSent();
    speed->OnPenDown(x, y, kPen);
    speed->OnPenMove(x + 40, y, kPen);
    EXPECT_GT(speed->GetValue(), 10);
    speed->OnPenUp(x + 40, y, 0);
    EXPECT_EQ(speed->GetValue(), 10);
    const std::vector<std::vector<std::int32_t>> sent = Transport();
    ASSERT_FALSE(sent.empty());
    // Just the last record is compared, because the drag may send other speeds on its way.
    EXPECT_EQ(sent.back(), (std::vector<std::int32_t>{kRecorderStream, 4, 10}));
}

TEST_F(RecorderTest, DragSeeksAtOnceUntilFiveWaitThenOnlyTheNewest) {
    Make();
    // Leaves the count at 0, so that the five commands counted below all come from the drag.
    Acknowledge(1);
    CRecorderTimeView* line = recorder->GetTimeView();
    const CQMRect r = line->GetScreenRect();
    const int y = r.y + 10;
    ClearSent();
    line->OnPenDown(r.x + 100, y, kPen);
    // Pause first, then the seek to the pen's time.
    ASSERT_EQ(Transport().size(), 2u);
    EXPECT_EQ(Transport()[0], (std::vector<std::int32_t>{kRecorderStream, 3}));
    EXPECT_EQ(Transport()[1], (std::vector<std::int32_t>{kRecorderStream, 0}));
    line->OnPenMove(r.x + 110, y, kPen);
    line->OnPenMove(r.x + 120, y, kPen);
    line->OnPenMove(r.x + 130, y, kPen);  // the fifth waits
    // The pen down sent a pause and a seek and the three moves sent one seek each: 2 + 3 = 5. From
    // here on a move is kept back instead of sent.
    EXPECT_EQ(recorder->GetOutstanding(), 5);
    line->OnPenMove(r.x + 140, y, kPen);
    line->OnPenMove(r.x + 150, y, kPen);
    EXPECT_EQ(Transport().size(), 5u);
    EXPECT_TRUE(recorder->HasPendingSeek());
    // The cursor follows the pen even while seeks are held back, so its time is the one the
    // waiting seek must carry.
    const CQMTime newest = line->GetCursorTime();
    line->OnPenUp(r.x + 150, y, 0);
    recorder->OnIdle(0);
    EXPECT_EQ(Transport().size(), 5u);  // still waiting
    // Five less four leaves one outstanding, and the seek still waits. Falling below five is not
    // enough to release it; the count has to reach 0.
    Acknowledge(4);
    recorder->OnIdle(0);
    EXPECT_EQ(Transport().size(), 5u);
    Acknowledge(1);
    ClearSent();
    EXPECT_EQ(recorder->OnIdle(0), 1);
    ASSERT_EQ(Transport().size(), 1u);
    EXPECT_EQ(Transport()[0], (std::vector<std::int32_t>{kRecorderStream, 0}));
    // The held seek carries the time of the last move, at 150. The move to 140 was overwritten
    // while it waited and is never sent.
    EXPECT_EQ(Between(TimeOf(RecordsSent(CRecorderWnd::kMsgTransport)[0], 8), newest), 0);
    EXPECT_FALSE(recorder->HasPendingSeek());
}

TEST_F(RecorderTest, ShowingHidingReconnectingAndChangedRecordings) {
    Make();
    // Leaves a command unacknowledged when the window is hidden, for the count check after the
    // next showing.
    recorder->SendCommand(CRecorderWnd::kCommandPlay);
    ClearSent();
    recorder->Show(0, 0);
    EXPECT_EQ(qmtest::Int32s(RecordsSent(CRecorderWnd::kMsgEnd).at(0)), std::vector<std::int32_t>{kRecorderStream});
    EXPECT_EQ(recorder->GetRecorderCameraId(), -1);

    // A change while hidden waits for the showing; another camera's is ignored.
    ClearSent();
    Deliver({ToRecorder(CRecorderWnd::kMsgChanged, {kCamera + 1}), ToRecorder(CRecorderWnd::kMsgChanged, {kCamera})});
    EXPECT_EQ(RecordsSent(CRecorderWnd::kMsgMapRequest).size(), 0u);
    EXPECT_TRUE(recorder->IsReloadPending());
    recorder->Show(1, 0);
    EXPECT_EQ(RecordsSent(CVideoWnd::kMsgRecorderCamera).size(), 1u);
    // One request serves both the showing and the change that waited for it.
    EXPECT_EQ(RecordsSent(CRecorderWnd::kMsgMapRequest).size(), 1u);
    EXPECT_EQ(Transport(), (std::vector<std::vector<std::int32_t>>{{kRecorderStream, 0}}));
    EXPECT_EQ(Between(TimeOf(RecordsSent(CRecorderWnd::kMsgTransport)[0], 8), recorder->GetTimeView()->GetCursorTime()), 0);
    // The play from before the hiding was never answered. Had its count carried over, it would
    // take one of the five places before seeks are held and keep a held seek from being released.
    EXPECT_EQ(recorder->GetOutstanding(), 0);

    ClearSent();
    Deliver(ToRecorder(CRecorderWnd::kMsgChanged, {kCamera}));
    EXPECT_EQ(RecordsSent(CRecorderWnd::kMsgMapRequest).size(), 1u);

    // Again a command left open, this time across a lost connection; the count must be 0 once the
    // stream is asked for anew.
    recorder->SendCommand(CRecorderWnd::kCommandPlay);
    recorder->OnConnectionChanged(0);
    EXPECT_EQ(recorder->GetRecorderCameraId(), -1);
    ClearSent();
    recorder->OnConnectionChanged(1);
    EXPECT_EQ(RecordsSent(CVideoWnd::kMsgRecorderCamera).size(), 1u);
    EXPECT_EQ(recorder->GetRecorderCameraId(), kRecorderStream);
    EXPECT_EQ(recorder->GetOutstanding(), 0);
}

TEST_F(RecorderTest, StatusDrivesButtonsPictureAndTheTimeBar) {
    Make();
    PaintScreen();
    CVideoWnd* video = recorder->GetVideoWindow();
    Deliver(Status(2, At(13, 5, 9, 470)));
    EXPECT_TRUE(recorder->GetPlayButton()->IsSelected());
    EXPECT_FALSE(recorder->GetPauseButton()->IsSelected());
    EXPECT_TRUE(recorder->GetReplayButton()->IsEnabled());
    EXPECT_EQ(recorder->GetDateText(), CQMString("Wednesday 12/16/2026"));
    // The clock runs over twelve hours and shows hundredths: 13 becomes 1 PM and 470 ms becomes
    // .47.
    EXPECT_EQ(recorder->GetTimeText(), CQMString("1:05:09.47 PM"));
    EXPECT_EQ(Between(recorder->GetTimeView()->GetCursorTime(), At(13, 5, 9, 470)), 0);

    // The bar's texts on the screen: white glyphs on a dark translucent bar.
    const CQMRect bar = recorder->GetBarRect();
    int white = 0, dark = 0;
    for (int x = bar.x; x < bar.x + bar.width; ++x) {
        // One row through the middle of the bar, where the glyphs are. The shift takes the red
        // field of the RGB565 pixel, 0 to 31, so a value below 12 counts as dark.
        const std::uint16_t p = ScreenAt(x, bar.y + bar.height / 2);
        if (p == 0xFFFF) ++white;
        if (p != 0xFFFF && ((p >> 11) & 31) < 12) ++dark;
    }
    EXPECT_GT(white, 10);
    EXPECT_GT(dark, 10);

    // -1 keeps the state and buttons but moves the cursor and the texts.
    Deliver(Status(-1, At(9, 0, 1, 0)));
    EXPECT_EQ(recorder->GetState(), 2);
    EXPECT_TRUE(recorder->GetPlayButton()->IsSelected());
    EXPECT_EQ(recorder->GetTimeText(), CQMString("9:00:01.00 AM"));

    // Entering 1 blanks the picture and shows not playing.
    video->GetFrame()->FillRect(RGB(255, 255, 255), 0, 0, video->GetWidth(), video->GetHeight());
    Deliver(Status(1, At(9, 0, 2, 0)));
    EXPECT_FALSE(recorder->GetPlayButton()->IsSelected());
    EXPECT_TRUE(recorder->GetPauseButton()->IsSelected());
    EXPECT_FALSE(recorder->GetReplayButton()->IsEnabled());
    EXPECT_EQ(*video->GetFrame()->GetPixelAddress(video->GetWidth() / 2, video->GetHeight() - 5), 0);

    // At another speed the second format, with the speed.
    recorder->GetSpeedControl()->SetValue(15, 0, 0, 0);
    recorder->SendCommand(CRecorderWnd::kCommandSpeed);
    Deliver(Status(3, At(0, 30, 0, 990)));
    // The second format drops the fraction without rounding, so 990 ms leave the seconds at 00.
    // Hour 0 is written as 12 AM.
    EXPECT_EQ(recorder->GetTimeText(), CQMString("12:30:00 AM (1.5 X)"));
}

TEST_F(RecorderTest, FrameOverlayDrawsTheTranslucentBarAndTexts) {
    Make();
    Deliver(Status(2, At(13, 5, 9, 470)));
    CVideoWnd* video = recorder->GetVideoWindow();
    CDIBDC frame(video->GetWidth(), video->GetHeight());
    frame.FillRect(RGB(255, 255, 255), 0, 0, frame.m_width, frame.m_height);
    recorder->DrawFrameOverlay(&frame);
    const CQMRect bar = recorder->GetBarRect();
    // The bar's rectangle is in the recorder's coordinates, while the frame starts at the video's
    // left edge.
    const int x0 = bar.x - video->GetLeft();
    // Inside the bar, between the texts: white dimmed by the bar's grey at alpha 100.
    const std::uint16_t blended = *frame.GetPixelAddress(x0 + bar.width / 2, CRecorderWnd::kBarTop + 1);
    // Below 31 shows that the bar was drawn, and above 12 that the white still comes through it.
    EXPECT_LT((blended >> 11) & 31, 31);
    EXPECT_GT((blended >> 11) & 31, 12);
    // Above the bar the frame is untouched.
    EXPECT_EQ(*frame.GetPixelAddress(x0 + bar.width / 2, CRecorderWnd::kBarTop - 2), 0xFFFF);
}

// A JPEG frame on the display's path goes to the screen at the video's size with the bar on it.
TEST_F(RecorderTest, StillFramesShowStretchedWithTheBar) {
    UseDisplay();
    Make();
    Deliver(Status(2, At(13, 5, 9, 470)));
    CVideoWnd* video = recorder->GetVideoWindow();
    Deliver(WireRecord{video->ID(), CVideoWnd::kMsgFrame, cameratest::Flat(160, 120, {0, 0, 255})});
    const CQMRect screen = video->GetScreenRect();
    // An unscaled 160x120 frame would not reach this point of a larger video window, so blue here
    // shows the stretching. The tolerance of 2 allows for JPEG loss.
    const std::uint16_t below = hosttest::PixelAt(Shown(), screen.x + screen.width / 2, screen.y + screen.height - 10);
    EXPECT_NEAR(below & 31, 31, 2);
    EXPECT_NEAR((below >> 11) & 31, 0, 2);
    const CQMRect bar = recorder->GetBarRect();
    const std::uint16_t onBar =
        hosttest::PixelAt(Shown(), recorder->GetScreenRect().x + bar.x + bar.width / 2, bar.y + 1);
    EXPECT_LT(onBar & 31, 29);  // blue dimmed by the bar
    EXPECT_GT(onBar & 31, 8);
}

TEST_F(RecorderTest, MapRequestCoversThreeWidthsAndReplyDrawsTheBand) {
    Make();
    CRecorderTimeView* line = recorder->GetTimeView();
    const WireRecord request = RecordsSent(CRecorderWnd::kMsgMapRequest).at(0);
    const std::vector<std::int32_t> ints = qmtest::Int32s(request);
    EXPECT_EQ(ints[0], kCamera);
    EXPECT_EQ(ints[1], line->GetPlotWidth() - 1);
    EXPECT_EQ(ints[2], 1440);
    // From one view width left of the view to two widths right of its left edge, which makes three
    // widths with the visible one in the middle. Scrolling by up to a width either way stays
    // inside the requested map.
    EXPECT_EQ(Between(TimeOf(request, 12), line->XToTime(-line->GetWidth())), 0);
    EXPECT_EQ(Between(TimeOf(request, 28), line->XToTime(2 * line->GetWidth())), 0);
    EXPECT_TRUE(line->IsRequestPending());

    // Columns 0-1 recorded, 2-3 idle with event levels 7 and 0, at the map's origin.
    const CQMTime origin = line->XToTime(100);
    // The start lies a day before the origin so that the two cannot be confused: the band has to
    // be placed by the origin.
    CQMTime start = origin;
    start.AddDays(-1);
    Deliver(Map(start, origin, 1440, {0x88, 0x07}, 4));
    EXPECT_FALSE(line->IsRequestPending());
    ASSERT_NE(line->GetBandImage(), nullptr);
    CDIBDC* band = line->GetBandImage();
    EXPECT_EQ(band->m_width, 4);
    const int h = band->m_height;
    EXPECT_EQ(h, line->GetHeight() - line->GetAxisBandHeight() - 2);
    const std::uint16_t recorded = *band->GetPixelAddress(0, 1), idle = *band->GetPixelAddress(3, 1);
    EXPECT_NE(recorded, idle);
    EXPECT_EQ(*band->GetPixelAddress(1, 1), recorded);
    EXPECT_EQ(*band->GetPixelAddress(2, h / 2), ToRGB565(CTheme::CurrentColour(17)));  // level 7: the whole height
    EXPECT_NE(*band->GetPixelAddress(1, h / 2), ToRGB565(CTheme::CurrentColour(17)));  // level 0: no mark
    EXPECT_NE(*band->GetPixelAddress(3, h / 2), ToRGB565(CTheme::CurrentColour(17)));

    // Drawn at the origin, the base colour around it.
    PaintScreen();
    // The band is drawn one row below the view's top, so this screen row matches row h / 4 of the
    // image.
    const int y = line->GetScreenRect().y + 1 + h / 4;
    const int x = line->GetScreenRect().x + line->TimeToX(origin);
    EXPECT_EQ(ScreenAt(x, y), *band->GetPixelAddress(0, h / 4));
    EXPECT_EQ(ScreenAt(x - 20, y), ToRGB565(CRecorderTimeView::BandColour()));

    // A map made at twice the zoom's span is stretched: each map column covers two plot columns.
    Deliver(Map(start, origin, 2880, {0x08, 0x80}, 4));
    // The nibbles 0x08, 0x80 read as recorded, idle, idle, recorded. At 2880 / 1440 = 2 the four
    // columns cover eight pixels, so x + 5 shows column 2, and x and x + 2 show different columns.
    EXPECT_EQ(line->GetMapSpan(), 2880);
    PaintScreen();
    // Fetched again because the new map brings a new image; the pointer taken for the first map
    // must not be used after it.
    CDIBDC* coarse = line->GetBandImage();
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(ScreenAt(x + column, y), *coarse->GetPixelAddress(column / 2, h / 4)) << column;
    EXPECT_NE(ScreenAt(x, y), ScreenAt(x + 2, y));
    EXPECT_EQ(ScreenAt(x + 9, y), ToRGB565(CRecorderTimeView::BandColour()));  // past the band and its frame

    // No entries: an empty band.
    Deliver(Map(start, origin, 1440, {}, 0));
    EXPECT_EQ(line->GetBandImage(), nullptr);
}

TEST_F(RecorderTest, TheCursorIsATranslucentRoundedBoxWithALightCentreLine) {
    Make();
    CRecorderTimeView* line = recorder->GetTimeView();
    CQMTime hourAgo = CRecorderTimeView::PresentTime();
    hourAgo.AddHours(-1);
    Deliver(Status(2, hourAgo));
    PaintScreen();
    const CQMRect view = line->GetScreenRect();
    const int p = line->GetHeight() - line->GetAxisBandHeight();
    // The box's size follows from the plot height p: with p = 60 it is 118 wide and 51 high, and
    // its left edge lies 59 pixels left of the cursor.
    const int width = 2 * (p - 1), height = p - 9;
    const int cx = view.x + line->GetCursorX(), left = cx - width / 2, top = view.y + CRecorderTimeView::kCursorTop;
    const std::uint16_t band = ToRGB565(CRecorderTimeView::BandColour());
    EXPECT_EQ(ScreenAt(left - 2, top + height / 2), band);               // beside the box
    EXPECT_EQ(ScreenAt(left, top), band);                                // a rounded-off corner
    EXPECT_NE(ScreenAt(left + 1, top + height / 2), band);               // inside: tinted
    EXPECT_NE(ScreenAt(left + width / 4, top + height / 2), ScreenAt(cx, top + height / 2));
    EXPECT_GE(ScreenAt(cx, top + height / 2) & 31, 24);                  // the line's blue
}

TEST_F(RecorderTest, ScrollLimitsAndGoingToTheCursor) {
    Make();
    CRecorderTimeView* line = recorder->GetTimeView();
    CQMTime latest, earliest, now = CRecorderTimeView::PresentTime();
    line->GetLatestTime(latest, 60);
    // The latest time lies half the span past the present: for a span of 60 minutes, 30 minutes
    // from now.
    EXPECT_EQ(Between(now, latest, CQMTimeSpan::kMinute), 30);
    // With a map from two hours ago: that plus half the span, but never past the latest.
    CQMTime start = now;
    start.AddHours(-2);
    Deliver(Map(start, start, 1440, {0x88}, 2));
    line->GetEarliestTime(earliest, 60);
    EXPECT_EQ(Between(start, earliest, CQMTimeSpan::kMinute), 30);
    CQMTime later = now;
    later.AddHours(1);
    Deliver(Map(later, later, 1440, {0x88}, 2));
    line->GetEarliestTime(earliest, 60);
    line->GetLatestTime(latest, 60);
    // A map starting an hour from now would put the earliest time at 60 + 30 = 90 minutes from
    // now, past the latest at 30, so it is held at the latest and the two are equal.
    EXPECT_EQ(Between(earliest, latest), 0);

    // The go-to-current hook zooms in one level about the cursor.
    EXPECT_EQ(line->OnZoomIn(), 1);
    EXPECT_EQ(line->GetZoom()->GetLevel(), CTimeZoom::kSixHours);
    CQMTime zoomStart, zoomEnd;
    line->GetZoom()->GetStart(zoomStart);
    line->GetZoom()->GetEnd(zoomEnd);
    // Six hours about the cursor leave about 10800 seconds on either side; the two sides may
    // differ by up to 60.
    EXPECT_NEAR(Between(zoomStart, line->GetCursorTime(), CQMTimeSpan::kSecond),
                Between(line->GetCursorTime(), zoomEnd, CQMTimeSpan::kSecond), 60);
}

}  // namespace

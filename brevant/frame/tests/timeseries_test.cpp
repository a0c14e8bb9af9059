/*
 * Tests the value and state series behind a time view and the services the view offers for drawing
 * them. The records are built as messages, at times cut short or given a false count, and read
 * into a series, which must keep the complete entries and no more. Later tests place samples for a
 * zoom window and check the pixels of curves and readouts and the tracks of labels and axes. The
 * fixture sets the clock to noon; TimeCurves adds an hour's window whose 60 minutes cover 600
 * pixels, so that positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <climits>

#include "brevant/frame/tests/timelinefixture.h"
#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timetrack.h"
#include "brevant/frame/timevalueseries.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "platform/clock.h"
#include "platform/debugoutput.h"

namespace timelinetest {
namespace {

// A value record: the count, then the samples, a minute apart from 10:00, value 100 + i.
CQMMSG ValueRecord(std::int32_t count, int samples) {
    CQMMSG record(0, 1);
    // The count and the samples are written apart, so a test can promise more or fewer than
    // follow. A sample takes 10 bytes, 6 for the packed time and 4 for the value, and the count
    // takes 4; the cut lengths below are made up of these.
    record.PutInt(count);
    for (int i = 0; i < samples; ++i) {
        record.PutPackedTime(At(2026, 5, 20, 10, i));
        record.PutInt(100 + i);
    }
    record.ResetRead();
    return record;
}

// A state record: the count, then intervals of a minute starting on the hour from 10:00.
CQMMSG StateRecord(std::int32_t count, int intervals) {
    CQMMSG record(0, 1);
    record.PutInt(count);
    for (int i = 0; i < intervals; ++i) {
        record.PutPackedTime(At(2026, 5, 20, 10 + i));
        record.PutPackedTime(At(2026, 5, 20, 10 + i, 1));
    }
    record.ResetRead();
    return record;
}

// The record as it arrived: the first bytes of the data only.
CQMMSG Cut(CQMMSG& whole, int bytes) {
    CQMMSG record(0, 1);
    for (int i = 0; i < bytes; ++i) record.PutBYTE(whole.Data()[i]);
    record.ResetRead();
    return record;
}

class TimeSeriesTest : public ::testing::Test {
protected:
    void SetUp() override { clock.SetLocalTime(At(2026, 5, 20, 12).GetSystemTime()); }
    // A test may point the global theme at a local object, which is gone by now.
    void TearDown() override { g_pTheme = nullptr; }

    platform::FakeClock clock;
    platform::DebugCapture debug;
};

TEST_F(TimeSeriesTest, AValueRecordIsReadToWhatWasComplete) {
    CQMMSG three = ValueRecord(3, 3);
    // A count above what follows is reported and the whole samples are kept. 22 bytes hold the
    // count, one sample of 10 and 8 of the next, which end inside its value. A negative count and
    // a record too short for the count give no samples and no report.
    const struct {
        CQMMSG record;
        int count;
        bool reported;
    } cases[] = {
        {ValueRecord(3, 3), 3, false},
        {ValueRecord(0, 0), 0, false},
        {ValueRecord(INT_MAX, 3), 3, true},  // a count far beyond the bytes
        {ValueRecord(-5, 3), 0, false},
        {Cut(three, 4 + 10 + 3), 1, true},   // cut inside the second packed time
        {Cut(three, 4 + 10 + 8), 1, true},   // cut inside its value
        {Cut(three, 2), 0, false},           // not even the count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "data " << c.record.DataSize());
        debug.Clear();
        CTimeValueSeries series(CQMString("Inside"), 0x01000000, 0);
        // Read moves the record's read position, so each case reads a copy and the table stays
        // const.
        CQMMSG record(c.record);
        series.Read(record);
        ASSERT_EQ(series.GetCount(), c.count);
        for (int i = 0; i < c.count; ++i) {
            CQMTime time;
            EXPECT_TRUE(series.GetSampleTime(i, time) == At(2026, 5, 20, 10, i));
            EXPECT_EQ(series.GetSampleValue(i), 100 + i);
        }
        EXPECT_EQ(debug.Contains(u"A: timevalueseries"), c.reported);
    }
}

TEST_F(TimeSeriesTest, AStateRecordIsReadToWhatWasComplete) {
    CQMMSG two = StateRecord(2, 2);
    const struct {
        CQMMSG record;
        int count;
        bool reported;
    } cases[] = {
        {StateRecord(2, 2), 2, false},
        {StateRecord(INT_MAX, 3), 3, true},
        {Cut(two, 4 + 12 + 8), 1, true},  // cut inside the second end time
        {StateRecord(0, 0), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "data " << c.record.DataSize());
        debug.Clear();
        CTimeStateSeries series(CQMString("Heat"), 0x01000000, 1);
        series.AddInterval(At(2026, 1, 1), At(2026, 1, 2));  // gone with the load
        CQMMSG record(c.record);
        series.Read(record);
        ASSERT_EQ(series.GetCount(), c.count);
        // The interval added first had made room for 128, so the load must replace that room as
        // well, and size it by the bytes present and not by the count of INT_MAX.
        EXPECT_LE(series.GetCapacity(), 3) << "no more room than the bytes could fill";
        for (int i = 0; i < c.count; ++i) {
            EXPECT_TRUE(CQMTime(series.GetStart(i)) == At(2026, 5, 20, 10 + i));
            EXPECT_TRUE(CQMTime(series.GetEnd(i)) == At(2026, 5, 20, 10 + i, 1));
        }
        EXPECT_EQ(debug.Contains(u"A: timestateseries"), c.reported);
    }
}

TEST_F(TimeSeriesTest, IntervalsGrowBy128AndAClearedSeriesTakesNewOnes) {
    CTimeStateSeries series(CQMString("Heat"), 0x01000000, 0);
    EXPECT_EQ(series.GetCapacity(), 0);
    series.AddInterval(At(2026, 5, 1), At(2026, 5, 1, 1));
    EXPECT_EQ(series.GetCapacity(), 128);
    for (int i = 1; i < 128; ++i) series.AddInterval(At(2026, 5, 1), At(2026, 5, 1, 1));
    EXPECT_EQ(series.GetCapacity(), 128);
    series.AddInterval(At(2026, 5, 2), At(2026, 5, 2, 1));
    EXPECT_EQ(series.GetCapacity(), 256);
    EXPECT_EQ(series.GetCount(), 129);
    EXPECT_TRUE(CQMTime(series.GetStart(128)) == At(2026, 5, 2));

    series.ClearSamples();
    EXPECT_EQ(series.GetCount(), 0);
    EXPECT_EQ(series.GetCapacity(), 256);
    series.AddInterval(At(2026, 5, 3), At(2026, 5, 3, 1));
    EXPECT_EQ(series.GetCount(), 1);
    EXPECT_TRUE(CQMTime(series.GetEnd(0)) == At(2026, 5, 3, 1));
}

TEST_F(TimeSeriesTest, ALoadForcesThePositionsToBeComputedAgain) {
    CTimeZoom zoom;
    zoom.Set(CTimeZoom::kHour, At(2026, 5, 20, 11), -1);
    BareView view(&zoom, 721, 20);
    CTimeValueSeries series(CQMString("Inside"), 0x01000000, 0);
    CQMMSG record = ValueRecord(3, 3);
    series.Read(record);
    EXPECT_EQ(series.GetPositionWindow().GetLevel(), CTimeZoom::kUnpositioned);
    series.ComputeX(view);
    EXPECT_TRUE(series.GetPositionWindow().IsSame(zoom));
    EXPECT_EQ(series.GetSampleX(0), 100);  // 10:00, the window's start
    EXPECT_EQ(series.GetSampleX(2), 120);  // two minutes on, 10 pixels a minute
    // Rewound, the same record is read again under an unchanged zoom. The samples are new to the
    // series, so it must drop its note of the window, or ComputeX could take the old positions as
    // still good.
    record.ResetRead();
    series.Read(record);
    EXPECT_FALSE(series.GetPositionWindow().IsSame(zoom)) << "the same window is computed again";
}

TEST_F(TimeSeriesTest, ASmallColourIsAThemeIndexAndIndexesOutOfRangeAnswerNeutrally) {
    CTheme theme;
    g_pTheme = &theme;
    theme.SetColour(5, RGB(1, 2, 3));
    EXPECT_EQ(CTimeValueSeries(CQMString("a"), 5, 0).GetColour(), RGB(1, 2, 3));
    EXPECT_EQ(CTimeStateSeries(CQMString("b"), 5, 0).GetColour(), RGB(1, 2, 3));
    EXPECT_EQ(CTimeValueSeries(CQMString("c"), 0x01ABCDEF, 0).GetColour(), 0xABCDEFu);
    // The set top byte makes this colour 5 and not entry 5 of the theme, though as an int the
    // number is negative.
    EXPECT_EQ(CTimeStateSeries(CQMString("d"), static_cast<int>(0x80000005u), 0).GetColour(), 0x000005u);

    CTimeValueSeries series(CQMString("Inside"), 5, 0);
    CQMMSG record = ValueRecord(2, 2);
    series.Read(record);
    series.SetSampleValue(1, 7);
    // Index 2 is one past the end and -1 before the start: both writes are dropped and both reads
    // give 0.
    series.SetSampleValue(2, 9);
    series.SetSampleValue(-1, 9);
    EXPECT_EQ(series.GetSampleValue(1), 7);
    EXPECT_EQ(series.GetSampleValue(2), 0);
    EXPECT_EQ(series.GetSampleValue(-1), 0);
    CQMTime time;
    // Out of range, the time answered is the present, noon from the fixture's clock.
    EXPECT_TRUE(series.GetSampleTime(2, time) == At(2026, 5, 20, 12));
}

}  // namespace
}  // namespace timelinetest

namespace timelinetest {
namespace {

TEST_F(TimeSeriesTest, TheValueScaleServicesOfTheDerivedViews) {
    // Rounding moves on from an exact ten on one side: 20 goes up to 30 but stays when rounded
    // down, while -20 goes down to -30 but stays when rounded up.
    const struct {
        int x, down, up;
    } rounding[] = {{0, 0, 10}, {7, 0, 10}, {20, 20, 30}, {-15, -20, -10}, {-20, -30, -20}};
    for (const auto& r : rounding) {
        EXPECT_EQ(CTimeView::RoundDownTo10(r.x), r.down) << r.x;
        EXPECT_EQ(CTimeView::RoundUpTo10(r.x), r.up) << r.x;
    }

    CQMMSG record(0, 1);
    record.PutInt(4);
    for (int value : {-30, 150, 12, 200}) {
        record.PutPackedTime(At(2026, 5, 20, 10));
        record.PutInt(value);
    }
    record.ResetRead();
    CTimeValueSeries series(CQMString("Inside"), 0x01000000, 0);
    series.Read(record);
    int low = 0, high = 0;
    // -30 and 200 are left out of the range, which gives 12 to 150 and not -30 to 200. The clamp
    // then changes the samples in place: -30 becomes 0 and 150 becomes 100.
    ASSERT_TRUE(CTimeView::ValueRangeOf(series, low, high));
    EXPECT_EQ(low, 12);
    EXPECT_EQ(high, 150);
    CTimeView::ClampSamples(0, 100, series);
    EXPECT_EQ(series.GetSampleValue(0), 0);
    EXPECT_EQ(series.GetSampleValue(1), 100);
    EXPECT_EQ(series.GetSampleValue(2), 12);
    CTimeValueSeries empty(CQMString("None"), 0x01000000, 0);
    EXPECT_FALSE(CTimeView::ValueRangeOf(empty, low, high));

    CTimeZoom zoom;
    BareView view(&zoom);
    EXPECT_EQ(view.ValueStep(0, 200), 20);
    EXPECT_EQ(view.ValueStep(0, 600), 5);
    EXPECT_EQ(view.ValueStep(0, 300), 10);
}

TEST_F(TimeSeriesTest, ValueAtTimeInterpolatesInWholeSecondsInsideTheScale) {
    CQMMSG record(0, 1);
    record.PutInt(2);
    record.PutPackedTime(At(2026, 5, 20, 10));
    record.PutInt(40);
    record.PutPackedTime(At(2026, 5, 20, 10, 1));
    record.PutInt(640);
    record.ResetRead();
    CTimeValueSeries series(CQMString("Inside"), 0x01000000, 0);
    series.Read(record);
    CTimeZoom zoom;
    BareView view(&zoom);
    view.SetValueRange(0, 1000);
    int value = 0, y = 0;
    // The value rises by 10 a second, from 40 to 640 in 60. The 900 ms are dropped, so 30 seconds
    // give 40 + 300 = 340, not 349.
    ASSERT_TRUE(view.ValueAtTime(series, At(2026, 5, 20, 10, 0, 30, 900), value, y));
    EXPECT_EQ(value, 340);
    EXPECT_EQ(y, 340);
    EXPECT_FALSE(view.ValueAtTime(series, At(2026, 5, 20, 10, 1, 1), value, y)) << "after the samples";
    view.SetValueRange(0, 340);
    EXPECT_FALSE(view.ValueAtTime(series, At(2026, 5, 20, 10, 0, 30), value, y)) << "at the scale's top";
}

}  // namespace
}  // namespace timelinetest

namespace timelinetest {
namespace {

// A view whose values rise two pixels a unit from y 300, drawing into an image of its size.
class CurveView : public BareView {
public:
    using BareView::BareView;
    int ValueToY(int value) const override { return 300 - 2 * value; }
};

class TimeCurves : public TimeSeriesTest {
protected:
    void SetUp() override {
        TimeSeriesTest::SetUp();
        zoom.Set(CTimeZoom::kHour, At(2026, 5, 20, 11), -1);
        image.FillRect(kBack, 0, 0, 721, 320);
    }
    // Samples at 10:00, 10:30 and 11:00: x 100, 400 and 700.
    void Load(std::initializer_list<int> values) {
        CQMMSG record(0, 1);
        record.PutInt(static_cast<int>(values.size()));
        int minute = 0;
        for (int v : values) {
            CQMTime t = At(2026, 5, 20, 10);
            t.AddMinutes(minute);
            minute += 30;
            record.PutPackedTime(t);
            record.PutInt(v);
        }
        record.ResetRead();
        series.Read(record);
    }
    std::uint16_t Pixel(int x, int y) { return *image.GetPixelAddress(x, y); }

    static constexpr COLORREF kBack = RGB(16, 16, 16);
    static constexpr COLORREF kLine = RGB(0, 255, 0);
    // Declared before the view, since members are built in this order and the view's constructor
    // is given this address.
    CTimeZoom zoom;
    CurveView view{&zoom, 721, 20};
    CTimeValueSeries series{CQMString("Inside"), 0x01000000, 0};
    CDIBDC image{721, 320};
};

TEST_F(TimeCurves, ACurveRunsThroughItsSamplesOverItsTintedArea) {
    Load({40, 60, 40});
    // Value 50 lies at y = 300 - 100 = 200, and x 250 is halfway between the samples at 100 and
    // 400.
    view.DrawValueSeries(&image, series, kLine, 0, 1, 0, 290, 0);
    EXPECT_TRUE(series.GetPositionWindow().IsSame(zoom)) << "positioned for the window";
    EXPECT_EQ(Pixel(250, 200), ToRGB565(kLine));  // value 50 halfway to the second sample
    EXPECT_EQ(Pixel(550, 200), ToRGB565(kLine));
    const std::uint16_t tinted = Pixel(250, 250);
    EXPECT_NE(tinted, ToRGB565(kBack));
    EXPECT_NE(tinted, ToRGB565(kLine));
    EXPECT_EQ(Pixel(250, 195), ToRGB565(kBack)) << "nothing above the curve";
    // At the last sample the curve is at y 220, so y 250 is on the edge that runs down from it to
    // the fill's bottom at 290.
    EXPECT_EQ(Pixel(700, 250), ToRGB565(ScaleColor(0.6, kLine))) << "the closing edge";

    image.FillRect(kBack, 0, 0, 721, 320);
    view.DrawValueSeries(&image, series, kLine, 1, 2, 0, 290, 0);
    EXPECT_EQ(Pixel(250, 250), ToRGB565(kBack)) << "no fill in mode 2";
    // A smoothed line may blend with what lies under it, so the pixel is compared with the
    // background and not with the exact line colour.
    EXPECT_NE(Pixel(250, 200), ToRGB565(kBack)) << "the smooth line";
}

TEST_F(TimeCurves, ValuesAtTheScalesEndsLieOnTheFillBottomAndOneSampleDrawsNothing) {
    Load({100, 100, 40});  // the first two at the maximum: their segment is not drawn
    view.DrawValueSeries(&image, series, kLine, 0, 2, 0, 290, 0);
    EXPECT_EQ(Pixel(250, 290), ToRGB565(kBack));
    // The second sample is drawn at the fill's bottom, y 290, and not at the 100 its value would
    // give; from there the line runs to value 40 at y 220.
    EXPECT_EQ(Pixel(400, 290), ToRGB565(kLine));
    EXPECT_EQ(Pixel(700, 220), ToRGB565(kLine));

    image.FillRect(kBack, 0, 0, 721, 320);
    Load({50});
    view.DrawValueSeries(&image, series, kLine, 0, 1, 0, 290, 0);
    for (int x = 0; x < 721; x += 20)
        for (int y = 0; y < 320; y += 20) ASSERT_EQ(Pixel(x, y), ToRGB565(kBack)) << x << "," << y;
}

}  // namespace
}  // namespace timelinetest

namespace timelinetest {
namespace {

std::u16string TextOf(const CTimeTrack* track) {
    CQMString text = track->GetEntry().GetText();
    return static_cast<const char16_t*>(text);
}

TEST_F(TimeCurves, DutyLabelsGiveTheShareOfTheVisibleWindow) {
    // The window is 6:00 to 12:00, 360 minutes. 30 minutes of the first interval and 60 of the
    // second make 90, a quarter.
    zoom.Set(CTimeZoom::kSixHours, At(2026, 5, 20, 12), -1);
    const struct {
        int decimals;
        const char16_t* text;
    } cases[] = {{0, u"Heat 25%"}, {1, u"Heat 25.0%"}, {2, u"Heat 25.00%"}};
    for (const auto& c : cases) {
        CTimeStateSeries heat(CQMString("Heat"), 0x01FF8000, c.decimals);
        heat.AddInterval(At(2026, 5, 20, 5), At(2026, 5, 20, 6, 30));  // half an hour inside
        heat.AddInterval(At(2026, 5, 20, 8), At(2026, 5, 20, 9));
        view.DrawDutyLabel(heat, {5, 100, 90, 30}, nullptr);
        const CTimeTrack* label = view.GetTrack(view.GetTrackCount() - 1);
        EXPECT_EQ(TextOf(label), c.text);
        EXPECT_EQ(label->GetRect(), CQMRect(5, 102, 90, 26));
        // The colour's low byte is red: 0xFF8000 is red 0, green 0x80 and blue 0xFF.
        EXPECT_EQ(label->GetValueColour(), ScaleColor(1.1, RGB(0x00, 0x80, 0xFF)));
    }
}

TEST_F(TimeCurves, TheValueAxisHasABoxAndALabelAtEachGridValueThatFits) {
    view.SetValueRange(0, 100);
    // Labels go with 20, 40, 60, 80 and 100, whose lines are at y 260, 220, 180, 140 and 100, and
    // start 20 above them; with the box that makes six tracks.
    view.BuildValueAxis(50, 300);  // a step of 20: 0 at y 300 is too low to label
    ASSERT_EQ(view.GetTrackCount(), 6);
    EXPECT_EQ(view.GetTrack(0)->GetKind(), CTimeTrack::kBox);
    EXPECT_EQ(view.GetTrack(1)->GetRect().y, 260 - 20);
    EXPECT_EQ(view.GetTrack(5)->GetRect().y, 100 - 20);
    view.RemoveAllTracks();
    EXPECT_EQ(view.GetTrackCount(), 0);
}

}  // namespace
}  // namespace timelinetest

namespace timelinetest {
namespace {

TEST_F(TimeCurves, AReadoutMovesPastTheCursorWhileItMeetsAnEarlierBoxAndFitsNowhereIsLeftOut) {
    qmtest::TempRoot root;
    TestFont font(root, 24, 8, u"0123456789");
    ASSERT_TRUE(font.loaded);
    Load({40, 60, 40});
    std::vector<CQMRect> boxes;
    // At x 250 the value is 50 at y 200, in the lower half: the box goes 18 up.
    view.DrawReadout(&image, series, kLine, 250, 0, boxes, 30, 300);
    ASSERT_EQ(boxes.size(), 1u);
    // Two glyphs of 8 and 10 of padding make the box 26 wide; it ends 10 left of the cursor and is
    // as high as the font, 24.
    EXPECT_EQ(boxes[0], CQMRect(250 - 10 - 26, 200 - 18, 26, 24));
    EXPECT_EQ(Pixel(214, 182), ToRGB565(kLine)) << "framed in the colour";
    view.DrawReadout(&image, series, kLine, 250, 0, boxes, 30, 300);
    ASSERT_EQ(boxes.size(), 2u);
    // The same place is taken now, so the box goes right by its width and 2 more.
    EXPECT_EQ(boxes[1], CQMRect(214 + 28, 182, 26, 24));

    std::vector<CQMRect> full{{100, 0, 601, 320}};
    view.DrawReadout(&image, series, kLine, 250, 1, full, 30, 300);
    EXPECT_EQ(full.size(), 1u);
    // From y 182 a box 24 high would reach 206, past the limit of 190.
    view.DrawReadout(&image, series, kLine, 250, 1, boxes, 30, 190);
    EXPECT_EQ(boxes.size(), 2u) << "below the bottom limit";
}

}  // namespace
}  // namespace timelinetest

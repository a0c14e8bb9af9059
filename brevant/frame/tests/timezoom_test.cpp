#include "brevant/frame/timezoom.h"

#include <gtest/gtest.h>

#include "brevant/frame/tests/timelinefixture.h"
#include "platform/clock.h"
#include "platform/debugoutput.h"

namespace timelinetest {
namespace {

class TimeZoomTest : public ::testing::Test {
protected:
    void SetUp() override { clock.SetLocalTime(At(2026, 5, 20, 14, 30, 15, 250).GetSystemTime()); }
    void TearDown() override { g_nClockOffset = 0; }

    platform::FakeClock clock;
    platform::DebugCapture debug;
    CTimeZoom zoom;
};

TEST_F(TimeZoomTest, ANewZoomShowsTheDayUpToTheControllersPresentTime) {
    g_nClockOffset = 7;
    CTimeZoom fresh;
    ExpectWindow(fresh, CTimeZoom::kDay, 1440, At(2026, 5, 20, 14, 37, 15, 250));
    CQMTime start;
    EXPECT_TRUE(fresh.GetStart(start) == At(2026, 5, 19, 14, 37, 15, 250));
}

TEST_F(TimeZoomTest, EffectiveLevelSnapsACustomSpanAtItsThresholds) {
    const struct {
        int span, level;
    } cases[] = {{30241, 0}, {30240, 1}, {7201, 1}, {7200, 2}, {1081, 2}, {1080, 3}, {181, 3}, {180, 4}, {5, 4}};
    for (const auto& c : cases) {
        zoom.Set(CTimeZoom::kCustom, At(2026, 5, 1), c.span);
        EXPECT_EQ(zoom.EffectiveLevel(), c.level) << c.span;
    }
    zoom.Set(CTimeZoom::kWeek, At(2026, 5, 1), 30241);
    EXPECT_EQ(zoom.EffectiveLevel(), CTimeZoom::kWeek) << "a ladder level is its own";
}

// Each step finer keeps the centre: the old end less half the old span.
TEST_F(TimeZoomTest, ZoomInStepsDownTheLadderAroundTheCentre) {
    const CQMTime end = At(2026, 5, 10, 12);
    const struct {
        int level, customSpan;
        int newLevel, newSpan;
        int endShift;  // minutes from the old end to the new one
    } cases[] = {
        {CTimeZoom::kMonth, -1, CTimeZoom::kWeek, 10080, -44640 / 2 + 10080 / 2},
        {CTimeZoom::kDay, -1, CTimeZoom::kSixHours, 360, -720 + 180},
        {CTimeZoom::kHour, -1, CTimeZoom::kCustom, 5, -30 + 2},
        {CTimeZoom::kCustom, 5, CTimeZoom::kCustom, 5, -2 + 2},           // the finest stays
        {CTimeZoom::kCustom, 14400, CTimeZoom::kDay, 1440, -7200 + 720},  // 10 days: a week's
        {CTimeZoom::kCustom, 36000, CTimeZoom::kWeek, 10080, -18000 + 5040},  // 25 days: a month's
        {CTimeZoom::kCustom, 90, CTimeZoom::kCustom, 5, -45 + 2},
        {CTimeZoom::kCustom, 4320, CTimeZoom::kSixHours, 360, -2160 + 180},  // 3 days
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " span " << c.customSpan);
        zoom.Set(c.level, end, c.customSpan);
        zoom.ZoomIn();
        CQMTime expected = end;
        expected.AddMinutes(c.endShift);
        ExpectWindow(zoom, c.newLevel, c.newSpan, expected);
    }
}

TEST_F(TimeZoomTest, ZoomInAtCentresTheFinerWindowOnTheGivenTimeWithoutTheHistory) {
    zoom.Set(CTimeZoom::kWeek, At(2026, 5, 10), -1);
    zoom.SaveBeforeZoomOut();
    zoom.Set(CTimeZoom::kDay, At(2026, 5, 12), -1);
    zoom.ZoomInAt(At(2026, 5, 3, 6));
    ExpectWindow(zoom, CTimeZoom::kSixHours, 360, At(2026, 5, 3, 9));
    zoom.ZoomIn();
    ExpectWindow(zoom, CTimeZoom::kWeek, 10080, At(2026, 5, 10));
}

TEST_F(TimeZoomTest, ZoomOutGrowsAroundTheCentreAndStopsAtTheLatestTime) {
    BareView view(&zoom);
    view.latest = At(2026, 5, 10, 12);
    const struct {
        int level, customSpan, endMinutesBeforeLatest;
        int newLevel, newSpan, newEndMinutesBeforeLatest;
    } cases[] = {
        {CTimeZoom::kMonth, -1, 600, CTimeZoom::kMonth, 44640, 600},             // cannot grow
        {CTimeZoom::kCustom, 57600, 600, CTimeZoom::kMonth, 44640, 600},         // 40 days: snaps, same end
        {CTimeZoom::kCustom, 5, 600, CTimeZoom::kSixHours, 360, 600 + 30 - 180},  // via the hour
        {CTimeZoom::kCustom, 5, 100, CTimeZoom::kSixHours, 360, 0},              // clamped
        {CTimeZoom::kWeek, -1, 40000, CTimeZoom::kMonth, 44640, 40000 + 5040 - 22320},
        {CTimeZoom::kDay, -1, 2000, CTimeZoom::kWeek, 10080, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " span " << c.customSpan << " end "
                                        << c.endMinutesBeforeLatest);
        CQMTime end = view.latest;
        end.AddMinutes(-c.endMinutesBeforeLatest);
        zoom.Set(c.level, end, c.customSpan);
        zoom.ZoomOut(view);
        CQMTime expected = view.latest;
        expected.AddMinutes(-c.newEndMinutesBeforeLatest);
        ExpectWindow(zoom, c.newLevel, c.newSpan, expected);
    }
    EXPECT_EQ(view.spans.back(), 10080) << "the latest time is asked for the new span";
}

TEST_F(TimeZoomTest, ZoomInDoesNotStopAtTheLatestTime) {
    BareView view(&zoom);
    view.latest = At(2026, 5, 10, 12);
    zoom.Set(CTimeZoom::kSixHours, At(2026, 5, 10, 12), -1);
    zoom.ZoomIn();
    ExpectWindow(zoom, CTimeZoom::kHour, 60, At(2026, 5, 10, 9, 30));
    zoom.Set(CTimeZoom::kDay, At(2026, 5, 10, 12), -1);
    zoom.ZoomInAt(At(2026, 5, 10, 11));
    ExpectWindow(zoom, CTimeZoom::kSixHours, 360, At(2026, 5, 10, 14));
}

TEST_F(TimeZoomTest, MatchingSavesMakeZoomingInAndOutExactInverses) {
    BareView view(&zoom);
    view.latest = At(2026, 5, 20, 14, 30, 15, 250);
    const CQMTime end = At(2026, 5, 20, 14, 29, 59, 999);  // near the latest: a plain zoom-out would clamp
    zoom.Set(CTimeZoom::kCustom, end, 97);
    for (int i = 0; i < 2; ++i) {
        zoom.SaveBeforeZoomIn();
        zoom.ZoomIn();
    }
    CQMTime finest = end;
    finest.AddMinutes(-97 / 2 + 5 / 2);
    ExpectWindow(zoom, CTimeZoom::kCustom, 5, finest);
    for (int i = 0; i < 2; ++i) {
        zoom.SaveBeforeZoomOut();
        zoom.ZoomOut(view);
    }
    ExpectWindow(zoom, CTimeZoom::kCustom, 97, end);
    // And the other way round, from the month.
    zoom.Set(CTimeZoom::kWeek, end, -1);
    for (int i = 0; i < 2; ++i) {
        zoom.SaveBeforeZoomOut();
        zoom.ZoomOut(view);
    }
    ExpectWindow(zoom, CTimeZoom::kMonth, 44640, view.latest);
    for (int i = 0; i < 2; ++i) {
        zoom.SaveBeforeZoomIn();
        zoom.ZoomIn();
    }
    ExpectWindow(zoom, CTimeZoom::kWeek, 10080, end);
}

TEST_F(TimeZoomTest, ClearingAHistoryEndsTheWayBack) {
    zoom.Set(CTimeZoom::kWeek, At(2026, 5, 10), -1);
    zoom.SaveBeforeZoomOut();
    CTimeZoom::ClearHistory(zoom.ZoomOutHistory());
    zoom.ZoomIn();
    ExpectWindow(zoom, CTimeZoom::kDay, 1440, At(2026, 5, 7, 0));
}

TEST_F(TimeZoomTest, BadLevelsAndSpansAreReportedAndTheZoomGoesOn) {
    zoom.Set(7, At(2026, 5, 10), -1);
    EXPECT_EQ(zoom.SpanMinutes(), 1);
    EXPECT_TRUE(debug.Contains(u"A: timezoom(line 149)"));
    EXPECT_FALSE(debug.Contains(u"A: timezoom(line 166)"));
    zoom.Set(CTimeZoom::kCustom, At(2026, 5, 11), 0);
    EXPECT_TRUE(debug.Contains(u"A: timezoom(line 166)"));
    ExpectWindow(zoom, CTimeZoom::kCustom, 0, At(2026, 5, 11));
}

TEST_F(TimeZoomTest, IsSameComparesTheLevelTheSpanAndEveryFieldOfTheEnd) {
    CTimeZoom other;
    zoom.Set(CTimeZoom::kCustom, At(2026, 5, 10, 1, 2, 3, 4), 30);
    other.Assign(zoom);
    EXPECT_TRUE(zoom.IsSame(other));
    other.Set(CTimeZoom::kCustom, At(2026, 5, 10, 1, 2, 3, 5), 30);
    EXPECT_FALSE(zoom.IsSame(other)) << "the milliseconds count";
    other.Set(CTimeZoom::kCustom, At(2026, 5, 10, 1, 2, 3, 4), 31);
    EXPECT_FALSE(zoom.IsSame(other));
    other.Set(CTimeZoom::kHour, At(2026, 5, 10, 1, 2, 3, 4), 30);
    EXPECT_FALSE(zoom.IsSame(other));
}

}  // namespace
}  // namespace timelinetest

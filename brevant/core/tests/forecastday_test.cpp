#include "brevant/core/forecastday.h"

#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "platform/clock.h"

namespace {

class ForecastDayTest : public ::testing::Test {
protected:
    ForecastDayTest() {
        CQMTime now;
        now.SetRaw(2012, 3, 4, 29, 23, 30, 0, 0);
        m_clock.SetLocalTime(now.GetSystemTime());
        g_nClockOffset = 45;  // the controller is already in the next day
    }
    ~ForecastDayTest() override { g_nClockOffset = 0; }

    static CQMTime Day(int year, int month, int day) {
        CQMTime time;
        time.SetRaw(year, month, 0, 1, 0, 0, 0, 0);
        time.SetDay(day);
        return time;
    }

    platform::FakeClock m_clock;
};

TEST_F(ForecastDayTest, NewDayIsTodayByTheControllersClockWithoutTemperatures) {
    CForecastDay day;
    EXPECT_EQ(day.GetDate().Day(), 30);
    EXPECT_EQ(day.GetDate().Hour(), 0);
    EXPECT_EQ(day.GetDate().Minute(), 15);
    EXPECT_EQ(day.GetHighTemp(), CForecastDay::kNoTemperature);
    EXPECT_EQ(day.GetLowTemp(), CForecastDay::kNoTemperature);
    EXPECT_TRUE(day.GetText().IsEmpty());
}

TEST_F(ForecastDayTest, ReadsTheWholeRecord) {
    CQMMSG record(0, 9000);
    record.PutTime(Day(2012, 4, 2));
    record.PutInt(71);
    record.PutInt(-3);
    record.PutString(CQMString(u"Partly Cloudy"));
    record.ResetRead();
    CForecastDay day;
    ASSERT_EQ(day.Read(record), 1);
    EXPECT_TRUE(day.GetDate() == Day(2012, 4, 2));
    EXPECT_EQ(day.GetDate().DayOfWeek(), 0);
    EXPECT_EQ(day.GetHighTemp(), 71);
    EXPECT_EQ(day.GetLowTemp(), -3);
    EXPECT_TRUE(day.GetText() == "Partly Cloudy");
}

TEST_F(ForecastDayTest, ShortRecordStopsAtTheFirstMissingField) {
    CQMMSG record(0, 9000);
    record.PutTime(Day(2012, 4, 2));
    record.PutInt(71);
    record.ResetRead();
    CForecastDay day;
    EXPECT_EQ(day.Read(record), 0);
    EXPECT_EQ(day.GetDate().Day(), 2);
    EXPECT_EQ(day.GetHighTemp(), 71);
    EXPECT_EQ(day.GetLowTemp(), CForecastDay::kNoTemperature);
    EXPECT_TRUE(day.GetText().IsEmpty());

    CQMMSG empty(0, 9000);
    CForecastDay untouched;
    EXPECT_EQ(untouched.Read(empty), 0);
    EXPECT_EQ(untouched.GetDate().Day(), 30);
}

}  // namespace

#include "common/qmtime.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/qmmsg.h"
#include "common/tests/dictionaryfixture.h"
#include "platform/clock.h"

namespace {

CQMTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(year);
    st.wMonth = static_cast<std::uint16_t>(month);
    st.wDay = static_cast<std::uint16_t>(day);
    CQMTime time(st);
    time.SetDay(day);  // normalises: the day of week follows the date
    time.SetHour(hour);
    time.SetMinute(minute);
    time.SetSecond(second);
    return time;
}

void ExpectDate(const CQMTime& time, int year, int month, int day, int dayOfWeek) {
    EXPECT_EQ(time.Year(), year);
    EXPECT_EQ(time.Month(), month);
    EXPECT_EQ(time.Day(), day);
    EXPECT_EQ(time.DayOfWeek(), dayOfWeek);
}

TEST(QMTime, DayOfWeekCountsFromMondayOutsideTheSystemTime) {
    CQMTime sunday = At(2012, 3, 4);
    EXPECT_EQ(sunday.DayOfWeek(), 6);
    EXPECT_EQ(sunday.GetSystemTime().wDayOfWeek, 0);
    EXPECT_EQ(At(2012, 3, 5).DayOfWeek(), 0);
    sunday.SetDayOfWeek(6);
    EXPECT_EQ(sunday.GetSystemTime().wDayOfWeek, 0);
    sunday.SetDayOfWeek(0);
    EXPECT_EQ(sunday.GetSystemTime().wDayOfWeek, 1);
}

TEST(QMTime, DateSettersNormaliseOrRefuseImpossibleDates) {
    CQMTime time = At(2012, 1, 15);  // a Sunday
    time.SetMonth(3);
    ExpectDate(time, 2012, 3, 15, 3);  // the day of week follows: a Thursday

    CQMTime january31 = At(2012, 1, 31);  // Tuesday
    january31.SetMonth(2);
    ExpectDate(january31, 2012, 2, 31, 1);  // kept as stored, day of week untouched

    CQMTime april30 = At(2012, 4, 30);  // Monday
    april30.SetDay(31);
    ExpectDate(april30, 2012, 4, 31, 0);

    CQMTime leapDay = At(2012, 2, 29);  // Wednesday
    leapDay.SetYear(2013);
    ExpectDate(leapDay, 2013, 2, 29, 2);
    leapDay.SetYear(2016);
    ExpectDate(leapDay, 2016, 2, 29, 0);
}

TEST(QMTime, AddingMovesThroughLeapDaysMonthsAndYears) {
    struct Case {
        CQMTime from;
        int days;
        int hours;
        int minutes;
        CQMTime to;
    };
    const Case cases[] = {
        {At(2012, 3, 1), -1, 0, 0, At(2012, 2, 29)},
        {At(2011, 2, 28), 1, 0, 0, At(2011, 3, 1)},
        {At(2012, 12, 31, 23, 30), 0, 0, 45, At(2013, 1, 1, 0, 15)},
        {At(2012, 3, 1, 0, 30), 0, -1, 0, At(2012, 2, 29, 23, 30)},
        {At(2000, 2, 28), 366, 0, 0, At(2001, 2, 28)},
        {At(2100, 2, 28), 1, 0, 0, At(2100, 3, 1)},
    };
    for (const Case& c : cases) {
        CQMTime time = c.from;
        time.AddDays(c.days);
        time.AddHours(c.hours);
        time.AddMinutes(c.minutes);
        EXPECT_TRUE(time == c.to) << c.to.Year() << "-" << c.to.Month() << "-" << c.to.Day();
    }
    CQMTime seconds = At(2012, 3, 29, 13, 40, 9);
    seconds.AddSeconds(51);
    seconds.AddMilliseconds(1500);
    EXPECT_EQ(seconds.Minute(), 41);
    EXPECT_EQ(seconds.Second(), 1);
    EXPECT_EQ(seconds.MSecond(), 500);
}

TEST(QMTime, AddingToAnImpossibleDateIsReportedAndChangesNothing) {
    CQMTime time = At(2012, 4, 30);
    time.SetDay(31);
    platform::DebugCapture capture;
    time.AddMinutes(0);
    EXPECT_FALSE(Asserted(capture, u"qmtime.cpp"));  // adding 0 does nothing at all
    time.AddDays(1);
    EXPECT_TRUE(Asserted(capture, u"qmtime.cpp"));
    ExpectDate(time, 2012, 4, 31, 0);
}

TEST(QMTime, DifferenceIsASignedSpan) {
    CQMTime early = At(2012, 2, 28, 22);
    CQMTime late = At(2012, 3, 1, 1);
    CQMTimeSpan forward = late - early;
    EXPECT_FALSE(forward.IsNegative());
    EXPECT_EQ(forward.TotalHours(), 27);
    CQMTimeSpan backward = early - late;
    EXPECT_TRUE(backward.IsNegative());
    EXPECT_EQ(backward.TotalHours(), 27);
    EXPECT_TRUE(early < late && early <= late && late > early && late >= early);
}

TEST(QMTime, PresentTimeFollowsTheControllerClockWhenAsked) {
    platform::FakeClock clock;
    clock.SetLocalTime(At(2012, 3, 1, 0, 30).GetSystemTime());
    g_nClockOffset = -45;
    CQMTime adjusted;
    adjusted.GetPresentTime(1);
    CQMTime local;
    g_nClockOffset = 0;
    EXPECT_TRUE(adjusted == At(2012, 2, 29, 23, 45));
    EXPECT_TRUE(local == At(2012, 3, 1, 0, 30));  // the default constructor takes the local clock
}

TEST(QMTime, TwelveHourClockAndItsTexts) {
    struct Case {
        int hour;
        int hour12;
        const char* ampm;
    };
    for (Case c : {Case{0, 12, "AM"}, Case{1, 1, "AM"}, Case{11, 11, "AM"}, Case{12, 12, "PM"}, Case{13, 1, "PM"},
                   Case{23, 11, "PM"}, Case{24, 12, "AM"}}) {
        CQMTime time;
        time.SetRaw(2012, 3, 4, 29, c.hour, 5, 9, 0);
        EXPECT_EQ(time.Hour12(), c.hour12) << c.hour;
        EXPECT_TRUE(time.AMPMText() == c.ampm) << c.hour;
    }
    CQMTime time = At(2012, 3, 29, 13, 5, 9);
    EXPECT_TRUE(time.TimeTextShort() == "1:05 PM");
    EXPECT_TRUE(time.TimeText() == "1:05:09 PM");
}

TEST(QMTime, TimeOfDayFromMinutesAfterMidnight) {
    struct Case {
        int minutes;
        const char* text;
        const char* compact;
    };
    for (Case c : {Case{605, "10:05  AM", "10:05a"}, Case{780, "1:00  PM", "1:00p"}, Case{0, "12:00  AM", "12:00a"},
                   Case{720, "12:00  PM", "12:00p"}, Case{1439, "11:59  PM", "11:59p"}}) {
        EXPECT_TRUE(TimeOfDayText(c.minutes) == c.text) << c.minutes;
        EXPECT_TRUE(TimeOfDayTextCompact(c.minutes) == c.compact) << c.minutes;
    }
}

TEST(QMTime, NamesWithoutDictionaryAreTheKeys) {
    CQMTime time = At(2012, 2, 29);
    EXPECT_TRUE(time.DayOfWeekText() == "Wednesday");
    EXPECT_TRUE(time.DayOfWeekTextShort() == "Wed");
    EXPECT_TRUE(time.MonthText() == "February");
    EXPECT_TRUE(time.MonthTextShort() == "Feb");
    EXPECT_TRUE(DayOfWeekName(0) == "Monday");
    EXPECT_TRUE(DayOfWeekShortName(6) == "Sun");
    EXPECT_TRUE(MonthName(12) == "December");
    EXPECT_TRUE(MonthShortName(1) == "Jan");
}

TEST(QMTime, OutOfRangeNamesAreReportedWithTheirFallbacks) {
    struct Case {
        CQMString (*name)(int);
        int index;
        const char* fallback;
    };
    for (Case c : {Case{DayOfWeekName, 7, ""}, Case{DayOfWeekName, -1, ""}, Case{DayOfWeekShortName, 7, "???"},
                   Case{MonthName, 0, "Unknown"}, Case{MonthName, 13, "Unknown"}, Case{MonthShortName, 13, "???"}}) {
        platform::DebugCapture capture;
        EXPECT_TRUE(c.name(c.index) == c.fallback) << c.fallback << " " << c.index;
        EXPECT_TRUE(Asserted(capture, u"qmtime.cpp"));
    }
    CQMTime broken;
    broken.SetRaw(2012, 13, 9, 1, 0, 0, 0, 0);
    EXPECT_TRUE(broken.DayOfWeekText() == "");
    EXPECT_TRUE(broken.MonthText() == "Unknown");
}

using QMTimeNames = DictionaryTest;

TEST_F(QMTimeNames, NamesComeFromTheirDictionarySections) {
    Install({
        {"Wednesday", "Day", std::string("Mittwoch")},
        {"Wed", "Day", std::string("Mi")},
        {"February", "Month", std::string("Februar")},
        {"Feb", "Month Abbrv", std::u16string(u"Feb.")},
        {"Thursday", "", std::string("Donnerstag")},  // not of section "Day"
        {"Unknown", "", std::string("Unbekannt")},
    });
    CQMTime time = At(2012, 2, 29);
    EXPECT_TRUE(time.DayOfWeekText() == u"Mittwoch");
    EXPECT_TRUE(time.DayOfWeekTextShort() == u"Mi");
    EXPECT_TRUE(time.MonthText() == u"Februar");
    EXPECT_TRUE(time.MonthTextShort() == u"Feb.");
    EXPECT_TRUE(DayOfWeekName(3) == "Thursday");
    EXPECT_TRUE(MonthName(0) == u"Unbekannt");
}

TEST(QMTime, RecordsCarryTheMondayBasedDayOfWeek) {
    CQMTime sunday = At(2012, 3, 4, 13, 40, 9);
    CQMMSG record(0, 8111);
    ASSERT_EQ(record.PutTime(sunday), 1);
    std::int16_t fields[8];
    std::memcpy(fields, record.Data(), sizeof fields);
    EXPECT_EQ(fields[2], 6);
    record.ResetRead();
    CQMTime read;
    ASSERT_EQ(record.GetTime(read), 1);
    EXPECT_TRUE(read == sunday);
}

}  // namespace

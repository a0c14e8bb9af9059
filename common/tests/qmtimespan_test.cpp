/*
 * Builds spans from their parts or from a raw count and checks the numbers and texts they give
 * back. Parts wrap at the next larger unit, while totals run on. The texts are in English until
 * the last test installs a dictionary, from which DurationText then takes its formats.
 */
#include "common/qmtimespan.h"

#include <gtest/gtest.h>

#include "common/tests/dictionaryfixture.h"

namespace {

TEST(QMTimeSpan, PartsStayBelowTheNextUnitTotalsDoNot) {
    CQMTimeSpan tenDays(10, 5, 0, 0, 0);
    EXPECT_EQ(tenDays.Days(), 3);  // days are counted below a week
    EXPECT_EQ(tenDays.TotalDays(), 10);
    EXPECT_EQ(tenDays.Hours(), 5);
    EXPECT_EQ(tenDays.TotalHours(), 245);

    // 7384 s and 1500 ms make 7385.5 s, that is 7200 + 180 + 5.5. The surplus milliseconds carry
    // into the seconds, and the totals drop the fraction.
    CQMTimeSpan span(0, 0, 0, 7384, 1500);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 5);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_EQ(span.TotalMinutes(), 123);
    EXPECT_EQ(span.TotalSeconds(), 7385);
    EXPECT_EQ(span.TotalMilliseconds(), 7385500);
}

TEST(QMTimeSpan, NegativeCountKeepsItsMagnitude) {
    CQMTimeSpan span;
    span.SetCount(-static_cast<std::int64_t>(90 * CQMTimeSpan::kSecond));
    EXPECT_TRUE(span.IsNegative());
    // The total is 90 and not -90: the sign has to be asked for separately.
    EXPECT_EQ(span.TotalSeconds(), 90);
    span.Set(0, 0, 1, 0, 0);
    EXPECT_FALSE(span.IsNegative());
}

TEST(QMTimeSpan, DurationTextPicksItsForm) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Only the leading unit is spelled out and takes a singular; zero seconds still show after a
    // minute.
    for (Case c : {Case{7384, "2 Hours, 3 Min, 4 Sec"}, Case{3725, "1 Hour, 2 Min, 5 Sec"}, Case{125, "2 Minutes, 5 Sec"},
                   Case{60, "1 Minute, 0 Sec"}, Case{59, "59 Seconds"}, Case{1, "1 Second"}, Case{0, "0 Seconds"}}) {
        EXPECT_TRUE(CQMTimeSpan::DurationText(c.seconds) == c.text) << c.seconds;
    }
    EXPECT_TRUE(CQMTimeSpan::DurationText(125, 250) == "2 Minutes, 5 Sec, 250 msec");
}

TEST(QMTimeSpan, ClockTexts) {
    CQMTimeSpan span(0, 0, 0, 7384, 0);
    // Hours are not split off here: 7384 / 60 is 123, remainder 4.
    EXPECT_TRUE(span.ShortText() == "123:04");
    EXPECT_TRUE(span.HourMinuteText() == "2:03");
    EXPECT_TRUE(span.LongText() == "2:03:04");
    EXPECT_TRUE(CQMTimeSpan(0, 0, 0, 5, 0).ShortText() == "0:05");
}

using QMTimeSpanTexts = DictionaryTest;

TEST_F(QMTimeSpanTexts, DurationFormatsAreTranslationsButOnlySafeOnes) {
    Install({
        {"%d Hours, %d Min, %d Sec", "Time", std::string("%d Stunden, %d Min., %d Sek.")},
        {"1 Second", "Time", std::string("1 Sekunde")},
        {"%s, %d msec", "Time", std::u16string(u"%s, %d ms")},
        {"%d Minutes, %d Sec", "Time", std::string("%s Minuten %n")},
    });
    EXPECT_TRUE(CQMTimeSpan::DurationText(7384) == u"2 Stunden, 3 Min., 4 Sek.");
    EXPECT_TRUE(CQMTimeSpan::DurationText(1, 20) == u"1 Sekunde, 20 ms");
    EXPECT_TRUE(CQMTimeSpan::DurationText(125) == u"2 Minutes, 5 Sec");  // the hostile one was refused
}

}  // namespace

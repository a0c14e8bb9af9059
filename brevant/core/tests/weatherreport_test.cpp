#include "brevant/core/weatherreport.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/weatherrecords.h"

namespace {

using namespace weatherrecords;

std::string Text(CQMString text) {
    text.ConvertTochar();
    return static_cast<const char*>(text);
}

CQMMSG Record(const WireRecord& wire) {
    CQMMSG record(wire.senderId, wire.messageId);
    if (!wire.data.empty()) record.PutData(wire.data.data(), static_cast<int>(wire.data.size()));
    record.ResetRead();
    return record;
}

TEST(WeatherReportTest, ReadsTheValuesAndTheForecastDaysThenStopsBeforeSunrise) {
    Report r;
    r.days = Days(3);
    CQMMSG record = Record(ReportRecord(0, r));
    CWeatherReport report;
    ASSERT_TRUE(report.Read(record));
    EXPECT_EQ(Text(report.GetCondition()), "cloudy");
    EXPECT_EQ(Text(report.GetWind()), "nw 5");
    EXPECT_EQ(std::vector<int>({report.GetTemperature(), report.GetHumidity(), report.GetBarometer(),
                                report.GetDewPoint(), report.GetWindChill(), report.GetVisibility()}),
              std::vector<int>({72, 45, 101325, 50, 70, 1000}));
    ASSERT_EQ(report.GetForecastCount(), 3);
    EXPECT_EQ(report.GetForecastDay(2)->GetHighTemp(), 82);
    EXPECT_EQ(Text(report.GetForecastDay(1)->GetText()), "day 1");
    EXPECT_EQ(report.GetForecastDay(3), nullptr);
    EXPECT_EQ(report.GetForecastDay(-1), nullptr);
    std::int32_t sunrise = 0;
    ASSERT_TRUE(record.GetInt(&sunrise));
    EXPECT_EQ(sunrise, r.sunrise);
    // A second read starts from no days.
    record.ResetRead();
    ASSERT_TRUE(report.Read(record));
    EXPECT_EQ(report.GetForecastCount(), 3);
}

// Counts and cuts from outside: a count beyond the record makes no days it does not hold.
TEST(WeatherReportTest, ARecordCutShortOrOverCountedFails) {
    Report r;
    r.days = Days(2);
    const WireRecord whole = ReportRecord(0, r);
    struct Case {
        const char* name;
        WireRecord wire;
        int days;
    };
    Report overCounted = r;
    overCounted.announcedDays = 1 << 30;
    Report negative = r;
    negative.announcedDays = -5;
    const std::vector<Case> cases = {
        {"cut in the values", ReportRecord(0, r, 40), 0},
        {"cut in the second day", ReportRecord(0, r, static_cast<int>(whole.data.size()) - 8 - 10), 1},
        {"a count of a billion", ReportRecord(0, overCounted), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQMMSG record = Record(c.wire);
        CWeatherReport report;
        EXPECT_FALSE(report.Read(record));
        EXPECT_EQ(report.GetForecastCount(), c.days);
    }
    CQMMSG none = Record(ReportRecord(0, negative));
    CWeatherReport report;
    EXPECT_TRUE(report.Read(none));
    EXPECT_EQ(report.GetForecastCount(), 0);
}

TEST(WeatherReportTest, ValuesHaveTheirTextFormsAndADashWhenMissing) {
    EXPECT_EQ(Text(FormatWholeDegrees(72)), "72\xBA");
    EXPECT_EQ(Text(FormatWholeDegrees(-3)), "-3\xBA");
    EXPECT_EQ(Text(FormatWholeDegrees(kNoValue)), "-");
    EXPECT_EQ(Text(FormatWholeNumber(45)), "45");
    EXPECT_EQ(Text(FormatWholeNumber(kNoValue)), "-");
    EXPECT_EQ(Text(FormatHundredths(101325)), "1013.25");
    EXPECT_EQ(Text(FormatHundredths(1000)), "10.00");
    EXPECT_EQ(Text(FormatHundredths(kNoValue)), "-");
}

}  // namespace

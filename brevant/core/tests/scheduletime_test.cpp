#include "brevant/core/scheduletime.h"

#include <gtest/gtest.h>

#include "common/widetext.h"

namespace {

std::u16string Text(const CQMString& text) { return WideText(text); }

class Notified : public CScheduleTime {
public:
    using CScheduleTime::CScheduleTime;
    void OnChanged() override { ++notices; }
    int notices = 0;
};

TEST(ScheduleTime, EffectiveMinutesWrapIntoTheDay) {
    const struct {
        int kind, value, effective;
    } cases[] = {
        {CScheduleTime::kSunset, 30, 20},     // sunset 1430 + 30
        {CScheduleTime::kSunrise, -400, 1400},  // sunrise 360 - 400
        {CScheduleTime::kSunrise, 1080, 1440},  // 1440 itself stays
        {CScheduleTime::kClock, 615, 615},
    };
    for (const auto& c : cases) {
        CScheduleTime time(CQMString("porch"), c.kind, c.value);
        time.ComputeEffective(360, 1430);
        EXPECT_EQ(time.GetEffectiveMinutes(), c.effective) << c.kind << " " << c.value;
    }
}

TEST(ScheduleTime, StepsClampOrWrap) {
    const struct {
        int kind, value, delta, result;
    } cases[] = {
        {CScheduleTime::kClock, 1430, 10, 0},     {CScheduleTime::kClock, 0, -10, 1430},
        {CScheduleTime::kClock, 1435, 10, 10},    {CScheduleTime::kSunrise, 715, 10, 720},
        {CScheduleTime::kSunset, -715, -10, -720}, {CScheduleTime::kSunset, 30, -10, 20},
    };
    for (const auto& c : cases) {
        CScheduleTime time(CQMString(""), c.kind, c.value);
        time.Adjust(c.delta, 0);
        EXPECT_EQ(time.GetValue(), c.result) << c.kind << " " << c.value << " " << c.delta;
    }
}

TEST(ScheduleTime, ANotifiedStepCallsTheOwnerInsteadOfMarking) {
    Notified time(CQMString(""), CScheduleTime::kClock, 600);
    time.ClearChanged();
    time.Adjust(10, 1);
    EXPECT_EQ(time.notices, 1);
    EXPECT_FALSE(time.IsChanged());
    time.Adjust(10, 0);
    EXPECT_EQ(time.notices, 1);
    EXPECT_TRUE(time.IsChanged());
}

TEST(ScheduleTime, OffsetTexts) {
    const struct {
        int kind, value;
        const char16_t* plain;
        const char16_t* named;
    } cases[] = {
        {CScheduleTime::kSunset, -45, u"(-) 0:45", u"SUNSET -45m"},
        {CScheduleTime::kSunrise, 0, u"", u"SUNRISE"},
        {CScheduleTime::kSunrise, 90, u"(+) 1:30", u"SUNRISE +1h 30m"},
        {CScheduleTime::kSunset, -605, u"(-) 10:05", u"SUNSET -10h 5m"},
        {CScheduleTime::kClock, 0, u"12:00  AM", u"12:00  AM"},
        {CScheduleTime::kClock, 810, u"1:30  PM", u"1:30  PM"},
    };
    for (const auto& c : cases) {
        CScheduleTime time(CQMString(""), c.kind, c.value);
        EXPECT_EQ(Text(time.FormatOffset(0)), c.plain);
        EXPECT_EQ(Text(time.FormatOffset(1)), c.named);
    }
    EXPECT_EQ(Text(CScheduleTime::KindName(2)), u"CLOCK");
    EXPECT_EQ(Text(CScheduleTime::KindName(3)), u"ERROR");
}

}  // namespace

#pragma once
// Times and a bare time-line view for the time-line tests.
#include <gtest/gtest.h>

#include "brevant/frame/timeview.h"
#include "brevant/frame/timezoom.h"
#include "common/qmtime.h"

namespace timelinetest {

// A local date-time whose day of week follows its date.
inline CQMTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
    SYSTEMTIME st{};
    st.wYear = static_cast<std::uint16_t>(year);
    st.wMonth = static_cast<std::uint16_t>(month);
    CQMTime time(st);
    time.SetDay(day);
    time.SetHour(hour);
    time.SetMinute(minute);
    time.SetSecond(second);
    time.SetMSecond(ms);
    return time;
}

// Level, span and end of a window, in one line for a failure report.
inline void ExpectWindow(const CTimeZoom& zoom, int level, int span, const CQMTime& end) {
    CQMTime got;
    zoom.GetEnd(got);
    EXPECT_EQ(zoom.GetLevel(), level);
    EXPECT_EQ(zoom.SpanMinutes(), span);
    EXPECT_TRUE(got == end) << "end " << got.Day() << " " << got.Hour() << ":" << got.Minute() << ":"
                            << got.Second() << "." << got.MSecond();
}

// A view outside any window tree whose latest time the test sets.
class BareView : public CTimeView {
public:
    BareView(CTimeZoom* zoom, int width = 700, int rightMargin = 0)
        : CTimeView(nullptr, {0, 0, width, 300}, zoom, rightMargin, 0) {}
    void GetLatestTime(CQMTime& out, std::int32_t span) override {
        out = latest;
        spans.push_back(span);
    }
    int GetLabelColumnWidth() const override { return labelWidth; }

    CQMTime latest = At(2030, 1, 1);
    std::vector<std::int32_t> spans;
    int labelWidth = 100;
};

}  // namespace timelinetest

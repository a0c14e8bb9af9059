#pragma once
// The weather report (9808) and the image replies (9810, 9814) as the controller sends them, for
// the tests of every view that reads them.
#include <cstdint>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "tests/support/wirerecord.h"

namespace weatherrecords {

using qmtest::WireRecord;
inline constexpr std::int32_t kNoValue = 10000;
inline constexpr std::int16_t kMsgReport = 9808;

struct Day {
    int high = 80;
    int low = 60;
    std::string text = "sunny";
    int day = 14;  // of December 2026, a Monday
};

// A report with every value, as the tests change it.
struct Report {
    std::string condition = "cloudy";
    int temperature = 72;
    int humidity = 45;
    std::string wind = "nw 5";
    int barometer = 101325;
    int dewPoint = 50;
    int windChill = 70;
    int visibility = 1000;
    std::vector<Day> days;
    int announcedDays = -1;  // -1: the days'
    int sunrise = 6 * 3600 + 30 * 60;
    int sunset = 19 * 3600;
};

inline Report NoValues() {
    Report r;
    r.condition.clear();
    r.wind.clear();
    r.temperature = r.humidity = r.barometer = r.dewPoint = r.windChill = r.visibility = kNoValue;
    r.sunrise = r.sunset = 0;
    return r;
}

inline std::vector<Day> Days(int n) {
    std::vector<Day> days;
    for (int i = 0; i < n; ++i) days.push_back(Day{80 + i, 60 + i, "day " + std::to_string(i), 14 + i});
    return days;
}

// 9808: the report, sunrise and sunset; cutAfter keeps only that many bytes of data.
inline WireRecord ReportRecord(std::int16_t sink, const Report& r, int cutAfter = -1) {
    CQMMSG record(sink, kMsgReport);
    CQMTime time;
    time.SetRaw(2026, 12, 0, 14, 12, 0, 0, 0);
    record.PutInt(3);
    record.PutString(CQMString("first"));
    record.PutTime(time);
    record.PutTime(time);
    record.PutString(CQMString("second"));
    record.PutString(CQMString(r.condition.c_str()));
    record.PutInt(r.temperature);
    record.PutInt(r.humidity);
    record.PutString(CQMString(r.wind.c_str()));
    for (int v : {r.barometer, r.dewPoint, r.windChill, r.visibility}) record.PutInt(v);
    record.PutInt(r.announcedDays == -1 ? static_cast<int>(r.days.size()) : r.announcedDays);
    for (const Day& d : r.days) {
        CQMTime date;
        date.SetRaw(2026, 12, 0, d.day, 0, 0, 0, 0);
        date.SetDay(d.day);
        record.PutTime(date);
        record.PutInt(d.high);
        record.PutInt(d.low);
        record.PutString(CQMString(d.text.c_str()));
    }
    record.PutInt(r.sunrise);
    record.PutInt(r.sunset);
    WireRecord wire = WireRecord::From(record);
    if (cutAfter >= 0) wire.data.resize(static_cast<std::size_t>(cutAfter));
    return wire;
}

// An image reply (9810, 9814): {type, caption, byte count, bytes}; a count of -1 is the bytes'.
inline WireRecord ImageRecord(std::int16_t sink, std::int16_t id, int type, const char* caption,
                              const std::vector<std::uint8_t>& bytes, int announced = -1) {
    CQMMSG record(sink, id);
    record.PutInt(type);
    record.PutString(CQMString(caption));
    record.PutInt(announced == -1 ? static_cast<int>(bytes.size()) : announced);
    if (!bytes.empty()) record.PutData(bytes.data(), static_cast<int>(bytes.size()));
    return WireRecord::From(record);
}

}  // namespace weatherrecords

#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Which of its two times a zone keeps at the present moment; a zone without daylight time has
// neither.
enum TimeZoneId : int {
    kTimeZoneUnknown = 0,
    kTimeZoneStandard = 1,
    kTimeZoneDaylight = 2,
};

// The local clock's zone, with the bias in minutes as the system counts it (UTC = local + bias).
struct TimeZoneInfo {
    std::int32_t bias = 0;
    std::string standardName;
    std::string daylightName;
};

// The zone of the process (TZ, else the system's zone) at the present moment.
TimeZoneId CurrentTimeZone(TimeZoneInfo& info);

}  // namespace platform

#include "platform/timezone.h"

#include <ctime>

namespace platform {

TimeZoneId CurrentTimeZone(TimeZoneInfo& info) {
    tzset();
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    info.bias = static_cast<std::int32_t>(timezone / 60);
    info.standardName = tzname[0] ? tzname[0] : "";
    info.daylightName = tzname[1] ? tzname[1] : "";
    if (!daylight) return kTimeZoneUnknown;
    return tm.tm_isdst > 0 ? kTimeZoneDaylight : kTimeZoneStandard;
}

}  // namespace platform

#include "varkel/house/suntimes.h"

#include <cmath>
#include <libnova/solar.h>

#include "platform/clock.h"

namespace {

constexpr double kUnixEpochJD = 2440587.5;
constexpr double kMsPerDay = 86400000.0;

// Rounded to the nearest minute, as almanacs give the times.
platform::SystemTime LocalOfJD(double jd) {
    constexpr std::int64_t kHalfMinuteMs = 30000;
    return platform::LocalTimeFromEpochMs(static_cast<std::int64_t>(std::llround((jd - kUnixEpochJD) * kMsPerDay)) + kHalfMinuteMs);
}

bool SameDate(const platform::SystemTime& t, int year, int month, int day) {
    return t.wYear == year && t.wMonth == month && t.wDay == day;
}

// The moment of local noon, found through the zone's offset at noon taken as universal time.
double LocalNoonJD(int year, int month, int day) {
    platform::SystemTime noon;
    noon.wYear = static_cast<std::uint16_t>(year);
    noon.wMonth = static_cast<std::uint16_t>(month);
    noon.wDay = static_cast<std::uint16_t>(day);
    noon.wHour = 12;
    const std::int64_t asUtc = platform::EpochMsFromSystemTime(noon);
    const std::int64_t offset = platform::EpochMsFromSystemTime(platform::LocalTimeFromEpochMs(asUtc)) - asUtc;
    return static_cast<double>(asUtc - offset) / kMsPerDay + kUnixEpochJD;
}

}  // namespace

std::optional<SunTimes> SunTimesOn(double latitude, double longitude, int year, int month, int day) {
    ln_lnlat_posn observer{longitude, latitude};
    const double noon = LocalNoonJD(year, month, day);
    std::optional<int> rise, set;
    // The library answers the events nearest the day it is given, which may lie on the next or
    // previous local date: each is taken from the day that puts it on this one.
    for (double jd : {noon, noon - 1, noon + 1}) {
        ln_rst_time rst{};
        if (ln_get_solar_rst(jd, &observer, &rst) != 0) continue;
        const platform::SystemTime r = LocalOfJD(rst.rise), s = LocalOfJD(rst.set);
        if (!rise && SameDate(r, year, month, day)) rise = r.wHour * 60 + r.wMinute;
        if (!set && SameDate(s, year, month, day)) set = s.wHour * 60 + s.wMinute;
    }
    if (!rise || !set) return std::nullopt;
    return SunTimes{*rise, *set};
}

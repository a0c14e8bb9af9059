#pragma once
#include <optional>

// Sunrise and sunset of one local date at a place of the house, in minutes after local midnight
// (this machine's time zone); none on a day the sun does not rise or set there.
struct SunTimes {
    int sunrise;
    int sunset;
};

std::optional<SunTimes> SunTimesOn(double latitude, double longitude, int year, int month, int day);

#pragma once
#include <cstdint>
#include <optional>

#include "common/qmrect.h"
#include "common/qmstring.h"
#include "varkel/climate/temp.h"

// What the home pages read of the weather, and how a forecast row is laid out, on the remotes and
// the keypads alike.

inline constexpr std::uint32_t kLowColour = 0xFF0000;   // blue
inline constexpr std::uint32_t kHighColour = 0x0000FF;  // red
inline constexpr int kMaxForecastDays = 4;

// Temperatures with one decimal (the house's formats 2 and 3).
bool ShowsDecimals();
// The report gives whole degrees Fahrenheit, or nothing.
CTemp WeatherTemp(std::optional<double> degrees);
// A temperature that fills its box: 80, or 70 with decimals, and 20 less from 100 degrees up.
int LargeTemperatureSize(const CTemp& temperature);

// The outside temperature, today's low and high, the forecast's caption (only with a forecast)
// and the present conditions' picture.
struct CTodayWeather {
    CTemp outside;
    CTemp low;
    CTemp high;
    std::optional<CQMString> caption;
    CQMString picture;
};
CTodayWeather ReadTodayWeather();

// The strip under the outside temperature narrowed to a low, a "/" and a high, centred
// (widths: "000.0" and "/" in the strip's size).
struct CLowHighPlaces {
    CQMRect low;
    CQMRect slash;
    CQMRect high;
};
CLowHighPlaces PlaceLowHigh(CQMRect strip, int temperatureWidth, int slashWidth);

// Today's weather into a home page's texts and picture: the low and the high only when valid,
// the "/" only with both, the caption only with a forecast; marks: the marks' visibility drawn at
// once. True when anything changed.
template <class Text, class Picture>
bool ShowTodayWeather(const CTodayWeather& today, Text& outside, Text& caption, Text& low, Text& slash, Text& high, Picture& picture,
                      bool drawMarks) {
    bool changed = outside.SetTemperature(today.outside, false);
    if (today.low.IsValid()) changed |= low.SetTemperature(today.low, false);
    if (today.high.IsValid()) changed |= high.SetTemperature(today.high, false);
    if (today.caption) changed |= caption.SetText(*today.caption, false);
    changed |= caption.SetVisible(today.caption.has_value(), false);
    changed |= slash.SetVisible(today.low.IsValid() && today.high.IsValid(), drawMarks);
    changed |= low.SetVisible(today.low.IsValid(), drawMarks);
    changed |= high.SetVisible(today.high.IsValid(), drawMarks);
    changed |= picture.SetPicture(today.picture, false);
    return changed;
}

// Row i of days in the window: the row (less its right margin), the day's name and text with
// their sizes, and the low, "/" and high boxes at its right (widths: "000.0" and "/" in the
// temperatures' size). The sizes shrink with a row lower than their sum, to 12 at least.
struct CForecastRow {
    CQMRect row;
    CQMRect dayName;
    CQMRect dayText;
    int daySize;
    int textSize;
    CQMRect low;
    CQMRect slash;
    CQMRect high;
};
CForecastRow PlaceForecastRow(const CQMRect& window, int i, int days, int daySize, int textSize, int temperatureWidth, int slashWidth);

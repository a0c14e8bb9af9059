#pragma once
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/qmstring.h"
#include "drivers/pk7drv/pk7device.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/temp.h"

// What the weather sub-pages share: the colours of a low and a high, the widths their texts are
// given and the weather report's degrees as temperatures.
namespace pk7weather {

inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kLowColor = 0xFF0000;   // blue
inline constexpr std::uint32_t kHighColor = 0x0000FF;  // red

// The widest temperature and the "/" between a low and a high.
inline int TemperatureWidth(CPK7Device* device, int fontSize) { return device ? device->TextExtent(CQMString("000.0"), fontSize).first : 0; }
inline int SlashWidth(CPK7Device* device, int fontSize) { return device ? device->TextExtent(CQMString("/"), fontSize).first : 0; }

// Temperatures with one decimal (the house's formats 2 and 3).
inline bool ShowsDecimals() { return CHVACServer::TemperatureFormat() == 2 || CHVACServer::TemperatureFormat() == 3; }

// The report gives whole degrees Fahrenheit, or nothing.
inline CTemp WeatherTemp(std::optional<double> degrees) {
    return degrees ? CTemp(CTemp::kFahrenheit, static_cast<int>(std::lround(*degrees)), 0) : CTemp();
}

}  // namespace pk7weather

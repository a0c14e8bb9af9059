#include "drivers/devicepages/weatherreadings.h"

#include <algorithm>
#include <cmath>

#include "varkel/climate/hvacserver.h"
#include "varkel/climate/weatherserver.h"

namespace {

constexpr int kRightMargin = 8;
constexpr int kLeastSize = 12;
constexpr int kLargeSize = 80, kLargeDecimalSize = 70, kHundredsDrop = 20;

}  // namespace

bool ShowsDecimals() { return CHVACServer::TemperatureFormat() == 2 || CHVACServer::TemperatureFormat() == 3; }

CTemp WeatherTemp(std::optional<double> degrees) {
    return degrees ? CTemp(CTemp::kFahrenheit, static_cast<int>(std::lround(*degrees)), 0) : CTemp();
}

int LargeTemperatureSize(const CTemp& temperature) {
    const int size = ShowsDecimals() ? kLargeDecimalSize : kLargeSize;
    return temperature.T(CHVACServer::Scale(), 0) < 100 ? size : size - kHundredsDrop;
}

CTodayWeather ReadTodayWeather() {
    CTodayWeather today;
    today.outside = CHVACServer::LastOutsideTemp();
    CWeatherServer* weather = CWeatherServer::Instance();
    const std::optional<CForecast> forecast = weather->CurrentForecast();
    if (const CDayForecast* day = forecast ? forecast->DayForecast(0) : nullptr) {
        today.low = WeatherTemp(day->Low());
        today.high = WeatherTemp(day->High());
    }
    if (forecast) today.caption = forecast->Text();
    today.picture = weather->CurrentConditionsPNG();
    return today;
}

CLowHighPlaces PlaceLowHigh(CQMRect strip, int temperatureWidth, int slashWidth) {
    const int width = slashWidth + 2 * temperatureWidth;
    strip.x += strip.width / 2 - width / 2;
    strip.width = width;
    CLowHighPlaces places;
    places.low = strip.BreakOffLeft(temperatureWidth, 0);
    places.high = strip.BreakOffRight(temperatureWidth, 0);
    places.slash = strip;
    return places;
}

CForecastRow PlaceForecastRow(const CQMRect& window, int i, int days, int daySize, int textSize, int temperatureWidth, int slashWidth) {
    CForecastRow placed;
    placed.row = window.CreateYSection(i, days, 0);
    placed.row.BreakOffRight(kRightMargin, 0);
    const int full = daySize + textSize;
    if (placed.row.height < full) {
        daySize = std::max(kLeastSize, placed.row.height * daySize / full);
        textSize = std::max(kLeastSize, placed.row.height * textSize / full);
    }
    placed.daySize = daySize;
    placed.textSize = textSize;
    CQMRect block = placed.row;
    block.BreakOffLeft(window.width / 4, 0);
    block.CenterDownTo(block.width, (daySize + textSize) * 9 / 10);
    placed.dayText = block.BreakOffBottom(textSize, 0);
    placed.dayName = block;
    CQMRect right = placed.row;
    placed.high = right.BreakOffRight(temperatureWidth, 0);
    placed.slash = right.BreakOffRight(slashWidth, 0);
    placed.low = right.BreakOffRight(temperatureWidth, 0);
    return placed;
}

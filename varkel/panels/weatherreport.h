#pragma once
#include <optional>
#include <string>
#include <vector>

// The weather report as the weather source gives it, one JSON object (every field may be missing;
// fields it does not name are passed over):
//
//   { "units": "F", "location": "Lakeside", "time": "2026-12-17T07:00",
//     "current": { "condition": "Partly cloudy", "icon": "partly-cloudy", "temperature": 41, "humidity": 65,
//                  "wind": "NW 8 mph", "pressure": 1016.2, "dewPoint": 30, "windChill": 37, "visibility": 10 },
//     "forecast": [ { "date": "2026-12-17", "high": 45, "low": 31, "condition": "Rain", "icon": "rain", "caption": "60%" } ] }
//
// "units" ("F" or "C", Fahrenheit when missing) is the scale of every temperature; pressure is in
// millibars, visibility in miles. An icon is one of clear, partly-cloudy, cloudy, rain, showers,
// thunderstorm, snow, sleet, fog, wind: a picture of the icon library's WEATHER folder
// (panel/icons/WEATHER/rain.png); any other name is no icon. Only the first ten days are kept.
struct WeatherDay {
    int year = 0, month = 0, day = 0;
    std::optional<double> high, low;
    std::string condition, icon, caption;
};

struct WeatherReport {
    static constexpr std::size_t kMaxDays = 10;
    bool celsius = false;
    std::string location;
    std::string time;  // as given: "YYYY-MM-DDTHH:MM", or empty
    std::string condition, icon, wind;
    std::optional<double> temperature, humidity, pressure, dewPoint, windChill, visibility;
    std::vector<WeatherDay> forecast;
};

// None, with the reason, for text that is not JSON or not of this form (an object, "units" F or C,
// "current" an object, "forecast" a list of objects, dates as "YYYY-MM-DD").
std::optional<WeatherReport> ReadWeatherReport(const std::string& text, std::string* why);

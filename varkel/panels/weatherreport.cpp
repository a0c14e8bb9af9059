/*
 * Turns the weather source's JSON text into a WeatherReport. Structural mistakes, such as a wrong
 * container type, bad units or a bad date, reject the whole text with a reason, while a single
 * value of the wrong type merely counts as missing. The helpers above the entry point make that
 * second, lenient choice, so the parser itself only checks structure.
 */
#include "varkel/panels/weatherreport.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

constexpr const char* kIcons[] = {"clear", "partly-cloudy", "cloudy", "rain", "showers", "thunderstorm", "snow", "sleet", "fog", "wind"};

std::string Text(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::optional<double> Number(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

// An unlisted name becomes empty here, so the weather service, which builds a picture path from
// the icon, only ever sees names from the list.
std::string Icon(const Json& object) {
    const std::string icon = Text(object, "icon");
    return std::find(std::begin(kIcons), std::end(kIcons), icon) != std::end(kIcons) ? icon : std::string();
}

bool ReadDate(const std::string& text, WeatherDay& day) {
    char end = 0;
    // The trailing %c catches leftovers: "2026-12-17" converts three items, "2026-12-17T07" four
    // and is refused.
    return std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &day.year, &day.month, &day.day, &end) == 3 && day.year >= 1601 &&
           day.year <= 30827 && day.month >= 1 && day.month <= 12 && day.day >= 1 && day.day <= 31;
}

}  // namespace

std::optional<WeatherReport> ReadWeatherReport(const std::string& text, std::string* why) {
    // The false turns exceptions off; bad text yields a discarded value, which must be tested
    // before anything else is asked of root.
    const Json root = Json::parse(text, nullptr, false);
    const auto fail = [&](const char* reason) {
        *why = reason;
        return std::nullopt;
    };
    if (root.is_discarded()) return fail("not JSON");
    if (!root.is_object()) return fail("not an object { ... }");
    WeatherReport report;
    const std::string units = Text(root, "units");
    // Units that are present but not a string read as empty and are refused here; only a missing
    // key falls through to Fahrenheit.
    if (root.contains("units") && units != "F" && units != "C") return fail("\"units\" is neither \"F\" nor \"C\"");
    report.celsius = units == "C";
    report.location = Text(root, "location");
    report.time = Text(root, "time");
    if (root.contains("current")) {
        // The const operator[] requires the key to exist, so the contains test must come first.
        const Json& current = root["current"];
        if (!current.is_object()) return fail("\"current\" is not an object");
        report.condition = Text(current, "condition");
        report.icon = Icon(current);
        report.wind = Text(current, "wind");
        report.temperature = Number(current, "temperature");
        report.humidity = Number(current, "humidity");
        report.pressure = Number(current, "pressure");
        report.dewPoint = Number(current, "dewPoint");
        report.windChill = Number(current, "windChill");
        report.visibility = Number(current, "visibility");
    }
    if (root.contains("forecast")) {
        const Json& forecast = root["forecast"];
        if (!forecast.is_array()) return fail("\"forecast\" is not a list");
        for (const Json& entry : forecast) {
            if (!entry.is_object()) return fail("a forecast day is not an object");
            WeatherDay day;
            if (!ReadDate(Text(entry, "date"), day)) return fail("a forecast day has no \"date\" of the form YYYY-MM-DD");
            day.high = Number(entry, "high");
            day.low = Number(entry, "low");
            day.condition = Text(entry, "condition");
            day.icon = Icon(entry);
            day.caption = Text(entry, "caption");
            // Days past the tenth are still checked, so a bad date in the eleventh rejects the
            // report even though that day would not be kept.
            if (report.forecast.size() < WeatherReport::kMaxDays) report.forecast.push_back(day);
        }
    }
    return report;
}

#include "brevant/pages/weather/weathertexts.h"

#include "brevant/core/weatherreport.h"
#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "common/recordread.h"

namespace {

CQMString Fill(const char16_t* format, CQMString value) {
    CQMString text;
    text.Format(format, static_cast<const char16_t*>(value));
    return text;
}

struct CaptionKey {
    const char* key;
    const char* section;
};
constexpr CaptionKey kCaptions[CWeatherTexts::kCount] = {
    {"Condition", "Weather"}, {"Temperature", "Weather"}, {"Humidity", "Weather"}, {"Dew Point", "Weather"},
    {"Wind Chill", "Weather"}, {"Wind", "Weather"},       {"Barometer", "Weather"}, {"Visibility", "Weather"},
    {"Sunrise", "Info"},       {"Sunset", "Info"},
};

CQMString OrDash(const CQMString& value) { return value.IsEmpty() ? CQMString("-") : value; }

}  // namespace

CQMString CWeatherTexts::Caption(int field) {
    if (field < 0 || field >= kCount) return CQMString();
    return CQMString(kCaptions[field].key, kCaptions[field].section);
}

bool CWeatherTexts::Read(CQMMSG& record) {
    record.ResetRead();
    CWeatherReport report;
    if (!report.Read(record)) return false;
    // Both times or neither: a lone one would show a day without its other end.
    std::int32_t sunrise = 0;
    std::int32_t sunset = 0;
    ReadInt(&record, sunrise);
    ReadInt(&record, sunset);

    text[kCondition] = OrDash(report.GetCondition());
    text[kTemperature] = FormatWholeDegrees(report.GetTemperature());
    text[kHumidity] = Fill(u"%s %%", FormatWholeNumber(report.GetHumidity()));
    text[kDewPoint] = FormatWholeDegrees(report.GetDewPoint());
    text[kWindChill] = FormatWholeDegrees(report.GetWindChill());
    text[kWind] = Fill(u"%s", OrDash(report.GetWind()));
    text[kBarometer] = Fill(u"%s mb", FormatHundredths(report.GetBarometer()));
    text[kVisibility] = Fill(u"%s mi", FormatHundredths(report.GetVisibility()));
    const bool times = sunrise != 0 && sunset != 0;
    text[kSunrise] = times ? Fill(u"%s", TimeOfDayText(sunrise / 60)) : CQMString();
    text[kSunset] = times ? Fill(u"%s", TimeOfDayText(sunset / 60)) : CQMString();
    return true;
}

#include "drivers/deviceimage/windowtexts.h"

#include "varkel/climate/hvacserver.h"
#include "varkel/climate/temp.h"

namespace {
constexpr int kLargestFontSize = 80;
constexpr int kHundredths = 2;
}  // namespace

int NormalisedFontSize(int size) {
    if (size <= kMaxPlainFontSize) return size;
    return size >= kLargestFontSize + 10 ? kLargestFontSize : size / 10 * 10;
}

CQMString TemperatureText(const CTemp& temperature) {
    CQMString text;
    if (!temperature.IsValid()) return text;
    const int format = CHVACServer::TemperatureFormat();
    const double degrees = temperature.T(CHVACServer::Celsius() ? CTemp::kCelsius : CTemp::kFahrenheit, kHundredths) / 100.0;
    text.Format(format == 2 || format == 3 ? u"%.1f\u00B0" : u"%.f\u00B0", degrees);
    return text;
}

/*
 * Paints the forecast straight into the stream, without child windows or stored state. Draw takes
 * the current forecast, measures the temperature and slash widths once for all rows, then places
 * each row and draws its picture, texts and temperatures. Whatever is absent, be it the forecast,
 * a picture or a temperature, is left out without an error.
 */
#include "drivers/pk7drv/pk7homepage2.h"

#include <algorithm>

#include "drivers/deviceimage/windowtexts.h"
#include "drivers/pk7drv/pk7resource.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7stream.h"
#include "drivers/pk7drv/pk7weathertexts.h"
#include "varkel/climate/weatherserver.h"

namespace {

using namespace pk7weather;

constexpr int kSmallWeatherFile = 4;
constexpr int kDaySize = 16;
constexpr int kTextSize = 12;
constexpr int kLeftMiddle = 17;
constexpr int kCentred = 18;
constexpr std::uint32_t kTextColor = 0xC8C8C8;

}  // namespace

void CPK7HomePage2::Draw(CPK7Stream& stream) {
    CWeatherServer* weather = CWeatherServer::Instance();
    const std::optional<CForecast> forecast = weather->CurrentForecast();
    if (!forecast) return;
    CPK7Device* device = Device();
    const CPK7ResourceFile* pictures = device ? device->ResourceFile(kSmallWeatherFile, false) : nullptr;
    const int w0 = TemperatureWidth(device, kDaySize);
    const int ws = SlashWidth(device, kDaySize);
    // A forecast shorter than the limit gives fewer rows; the layout is told the resulting count
    // along with the row's index.
    const int days = std::min(forecast->NDays(), kMaxForecastDays);
    for (int i = 0; i < days; ++i) {
        const CDayForecast* day = forecast->DayForecast(i);
        const CForecastRow row = PlaceForecastRow(Rect(), i, days, kDaySize, kTextSize, w0, ws);
        const CQMString image = weather->ForecastImage(i);
        // Centres the picture on the row's middle: a row at y 40 with height 50 and a picture 30
        // high gives 40 + 25 - 15 = 50, ten above and ten below. With no resource file or no such
        // image, the row keeps its texts.
        if (const CPK7Resource* picture = pictures ? pictures->FindResource(image) : nullptr)
            stream.DrawPictureAt(row.row.x, row.row.y + row.row.height / 2 - picture->Height() / 2, pictures, image);
        stream.DrawText(day->Text(), row.textSize, kTextColor, row.dayText, kLeftMiddle);
        stream.DrawText(day->Time().DayOfWeekText(), row.daySize, kWhite, row.dayName, kLeftMiddle);
        const CTemp low = WeatherTemp(day->Low()), high = WeatherTemp(day->High());
        if (low.IsValid()) stream.DrawText(TemperatureText(low), kDaySize, kLowColour, row.low, kCentred);
        if (high.IsValid()) stream.DrawText(TemperatureText(high), kDaySize, kHighColour, row.high, kCentred);
        // The slash needs both temperatures, so a lone low or high stands without a separator.
        if (low.IsValid() && high.IsValid()) stream.DrawText(CQMString("/"), kDaySize, kWhite, row.slash, kCentred);
    }
}

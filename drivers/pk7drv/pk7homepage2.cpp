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
constexpr int kRightMargin = 8;
constexpr int kDaySize = 16;
constexpr int kTextSize = 12;
constexpr int kFullRow = 28;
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
    const int days = std::min(forecast->NDays(), kMaxDays);
    for (int i = 0; i < days; ++i) {
        const CDayForecast* day = forecast->DayForecast(i);
        CQMRect row = Rect().CreateYSection(i, days, 0);
        row.BreakOffRight(kRightMargin, 0);
        const CQMString image = weather->ForecastImage(i);
        if (const CPK7Resource* picture = pictures ? pictures->FindResource(image) : nullptr)
            stream.DrawPictureAt(row.x, row.y + row.height / 2 - picture->Height() / 2, pictures, image);
        int daySize = kDaySize, textSize = kTextSize;
        if (row.height < kFullRow) {
            daySize = std::max(kTextSize, row.height * kDaySize / kFullRow);
            textSize = std::max(kTextSize, row.height * kTextSize / kFullRow);
        }
        CQMRect block = row;
        block.BreakOffLeft(Rect().width / 4, 0);
        block.CenterDownTo(block.width, (daySize + textSize) * 9 / 10);
        stream.DrawText(day->Text(), textSize, kTextColor, block.BreakOffBottom(textSize, 0), kLeftMiddle);
        stream.DrawText(day->Time().DayOfWeekText(), daySize, kWhite, block, kLeftMiddle);

        const CTemp low = WeatherTemp(day->Low()), high = WeatherTemp(day->High());
        const CQMRect highRect = row.BreakOffRight(w0, 0);
        const CQMRect slashRect = row.BreakOffRight(ws, 0);
        const CQMRect lowRect = row.BreakOffRight(w0, 0);
        if (low.IsValid()) stream.DrawText(TemperatureText(low), kDaySize, kLowColor, lowRect, kCentred);
        if (high.IsValid()) stream.DrawText(TemperatureText(high), kDaySize, kHighColor, highRect, kCentred);
        if (low.IsValid() && high.IsValid()) stream.DrawText(CQMString("/"), kDaySize, kWhite, slashRect, kCentred);
    }
}

#include "drivers/korbixdrv/ukohomepage2.h"

#include <algorithm>

#include "common/localstring.h"
#include "drivers/deviceimage/windowtexts.h"
#include "drivers/devicepages/weatherreadings.h"
#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/rv5resourcefile.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukoqmpage.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/climate/weatherserver.h"

namespace {

constexpr int kFontSet = 1, kForecastSet = 5;
constexpr int kLeftMiddle = 17, kCentred = 18;
constexpr std::uint32_t kWhite = 0xFFFFFF, kTextGrey = 0xC8C8C8, kTitleGrey = 0x969696;

}  // namespace

CUKOHomePage2::CUKOHomePage2(CUKOQMPage& owner, const CQMRect& rect) : CUKOWindow(&owner.Keypad(), rect) {
    CQMString title = LoadLocalString("Forecast", "Weather", 0);
    title.MakeUpper();
    AddTextWindow(CQMRect(0, 0, rect.width, rect.y), owner.Keypad().TextSize(), kTitleGrey, title)->SetFrame(true);
}

void CUKOHomePage2::Draw(CBroadcastMessageSet& set) {
    CWeatherServer* weather = CWeatherServer::Instance();
    const std::optional<CForecast> forecast = weather->CurrentForecast();
    CUKOQM* keypad = Keypad();
    if (!forecast || !keypad) return;
    const int s = keypad->TextSize();
    const CRV5ResourceFile* fonts = keypad->ResourceFile(kFontSet, false);
    const CRV5ResourceFile* pictures = keypad->ResourceFile(kForecastSet, false);
    const int w0 = keypad->TextWidth(s, CQMString("000.0")).first;
    const int ws = keypad->TextWidth(s, CQMString("/")).first;
    const int days = std::min(forecast->NDays(), kMaxForecastDays);
    for (int i = 0; i < days; ++i) {
        const CDayForecast* day = forecast->DayForecast(i);
        const CForecastRow row = PlaceForecastRow(Rect(), i, days, s, s * 75 / 100, w0, ws);
        const CQMString image = weather->ForecastImage(i);
        if (const CFlashChunk* picture = pictures && !image.IsEmpty() ? pictures->FindChunk(image) : nullptr)
            set.DrawPicture(row.row.x, row.row.y + row.row.height / 2 - picture->Height() / 2, pictures->ChunkAddress(picture));
        set.DrawTextLines(fonts, day->Text(), row.textSize, kTextGrey, row.dayText, kLeftMiddle);
        set.DrawTextLines(fonts, day->Time().DayOfWeekText(), row.daySize, kWhite, row.dayName, kLeftMiddle);
        const CTemp low = WeatherTemp(day->Low()), high = WeatherTemp(day->High());
        if (low.IsValid()) set.DrawTextLines(fonts, TemperatureText(low), s, kLowColour, row.low, kCentred);
        if (high.IsValid()) set.DrawTextLines(fonts, TemperatureText(high), s, kHighColour, row.high, kCentred);
        if (low.IsValid() && high.IsValid()) set.DrawTextLines(fonts, CQMString("/"), s, kWhite, row.slash, kCentred);
    }
}

/*
 * Builds and paints one forecast tile, splitting its height into bands for weekday, condition,
 * icon and temperatures. Build creates the labels, registers the tile as a sink and, if there is
 * room, asks for the icon. The reply arrives in OnMessage, which hands it to the icon, invalidates
 * the tile when an image came of it and then ends the registration. Draw paints the condition, the
 * icon and its caption itself; weekday and temperatures are labels.
 */
#include "brevant/pages/weather/forecastdaywnd.h"

#include <algorithm>

#include "brevant/core/forecastday.h"
#include "brevant/core/weatherreport.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/graphics/textfit.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/qmtime.h"

namespace {

constexpr int kTallest = 138;
constexpr int kTall = 114;
constexpr int kMinIconTest = 33;
constexpr int kTextColour = 3;
constexpr int kEmptyColour = 2;
constexpr int kCentred = 0x12;
constexpr int kCaptionFormat = 10;
constexpr int kCaptionPercent = 35;
constexpr int kCaptionMin = 12;
constexpr int kCaptionMax = 20;

int Extent(int size, const char* text) {
    return g_pFontServer ? g_pFontServer->GetTextExtent(size, CQMString(text)).width : 0;
}

CQMString Degrees(int value) {
    // A missing temperature shows as a dash instead of the marker number.
    if (value == CWeatherReport::kNoValue) return CQMString("-");
    CQMString text;
    text.Format(u"%d", value);
    return text;
}

}  // namespace

CForecastDayWnd::CForecastDayWnd(CQMWindow* parent, const CQMRect& rect, const CForecastDay* day, int dayIndex)
    : CQMWindow(parent, rect, kKindPlain) {
    if (day) {
        Build(*day, dayIndex);
        return;
    }
    // An empty tile has no labels, registers no sink and asks for no icon; Draw just fills its
    // inside.
    m_bEmpty = 1;
    if (IsOnScreen() && g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
}

CForecastDayWnd::~CForecastDayWnd() { Unregister(); }

void CForecastDayWnd::Unregister() {
    // The flag lets both OnMessage and the destructor call this: the second call does nothing.
    if (!m_bRegistered) return;
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    m_bRegistered = 0;
}

void CForecastDayWnd::Build(const CForecastDay& day, int dayIndex) {
    int weekdayFont = 26;
    int temperatureFont = 28;
    int conditionBand = 20;
    int t = 60;  // what decides whether an icon fits
    CQMRect client = GetClientRect();
    const int h = client.height;
    if (h > kTallest) {
        // Spare height goes above and below the content. A tile of 150 is inset by 8 at both ends,
        // leaving 134; the bands of 26, 20 and 28 take 74 of it, and the icon gets a side of 60.
        client.Inset(0, (h - kTallest) / 2 + 2);
    } else if (h >= kTall) {
        t = h - 78;
    } else {
        t = h - 73;
        weekdayFont = 24;
        temperatureFont = 27;
        conditionBand = 18;
        // A height of 106 gives t 33 and keeps the icon. At 105 t is 32, so the tile is inset by
        // 18 at both ends, leaving 69, just enough for the bands of 24, 18 and 27. Setting t to 0
        // then stops the icon request below.
        if (t < kMinIconTest) {
            if (t > 0) client.Inset(0, t / 2 + 2);
            t = 0;
        }
    }
    const CQMRect weekdayRect = client.BreakOffTop(weekdayFont, 0);
    m_conditionRect = client.BreakOffTop(conditionBand, 0);
    const CQMRect temperatures = client.BreakOffBottom(temperatureFont, 0);
    // With two bands taken from the top and one from the bottom, the height left over is the side
    // of the icon's square.
    const int side = client.height;

    // Brings the day number into 0 to 6 for the name lookup: 7 becomes 0.
    int weekday = day.GetDate().DayOfWeek();
    while (weekday > 6) weekday -= 7;
    m_pWeekday = CreateLabelAligned(weekdayRect, DayOfWeekName(weekday), weekdayFont, 1);
    m_strCondition = day.GetText();

    // low | "/" | high, centred in the band
    const int number = Extent(temperatureFont, "100") + 2;
    // The cells are sized by fixed sample texts, not by the actual values, so the slash stays in
    // place whatever the temperatures are. Numbers of 40 and a separator of 16 make a group of 96,
    // which starts 12 pixels into a band of 120.
    const int separator = Extent(temperatureFont, "/") + 10;
    const int group = 2 * number + separator;
    CQMRect cells(temperatures.x + (temperatures.width - group) / 2, temperatures.y, group, temperatures.height);
    m_pLow = CreateLabelAligned(cells.BreakOffLeft(number, 0), Degrees(day.GetLowTemp()), temperatureFont, 1);
    m_pLow->SetTextColor(kLowColour);
    CreateLabelAligned(cells.BreakOffLeft(separator, 0), CQMString("/"), temperatureFont, 1);
    m_pHigh = CreateLabelAligned(cells.BreakOffLeft(number, 0), Degrees(day.GetHighTemp()), temperatureFont, 1);
    m_pHigh->SetTextColor(kHighColour);

    // The icon is centred on the temperature group, so both stand on one axis.
    const int centre = temperatures.x + (temperatures.width - group) / 2 + group / 2;
    m_iconRect = CQMRect(centre - side / 2, client.y, side, side);
    // The sink must be in place before the icon is requested, as the reply comes back to ID().
    if (CQMServer* server = GetServer()) {
        server->AddSink(this);
        m_bRegistered = 1;
    }
    if (t > 0 && side > 0) {
        m_pIcon = std::make_unique<CForecastIcon>(side, side);
        m_pIcon->Request(ID(), dayIndex);
    } else {
        m_iconRect = CQMRect();
    }
}

void CForecastDayWnd::OnMessage(CQMMSG* record) {
    if (record->MessageID() != CForecastIcon::kMsgReply) return;
    if (m_pIcon && m_pIcon->OnReply(*record) && IsOnScreen() && g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
    // The first icon reply ends the registration even if it gave no image, so a tile takes one
    // reply at most.
    Unregister();
}

void CForecastDayWnd::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    if (m_bEmpty) {
        dc->FillRect(CTheme::CurrentColour(kEmptyColour), 1, 1, m_width - 2, m_height - 2);
        return;
    }
    const COLORREF text = CTheme::CurrentColour(kTextColour);
    const int size = m_conditionRect.height;
    dc->SelectFont(size);
    dc->SetColor(BlendColor(text, CTheme::CurrentColour(kEmptyColour), 0.2));
    dc->DrawText(FitTextToWidth(size, m_strCondition, m_conditionRect.width), m_conditionRect, kCentred);
    if (!m_pIcon || !m_pIcon->GetImage()) return;
    m_pIcon->Draw(dc, m_iconRect.x, m_iconRect.y);
    if (!m_pIcon->HasAlpha() || m_pIcon->GetCaption().IsEmpty()) return;
    // An icon 40 high gives a caption size of 14; one of 60 gives 21, held to 20, and one of 34
    // gives 11, raised to 12.
    const int captionSize = std::clamp(m_iconRect.height * kCaptionPercent / 100, kCaptionMin, kCaptionMax);
    dc->SelectFont(captionSize);
    dc->SetColor(text);
    dc->DrawText(m_pIcon->GetCaption(),
                 CQMRect(m_iconRect.x, m_iconRect.Bottom() - captionSize + 1, m_iconRect.width, captionSize), kCaptionFormat);
}

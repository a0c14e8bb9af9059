/*
 * Shows the forecast as a list with one row per day. The constructor sets the row height first,
 * then registers and asks for a report; a change message or a connection reaching state 1 asks
 * again. A report goes to Fill, which throws the old rows away and makes new ones, and these
 * request their own icons. DrawItem paints a row from its stored values, placing the temperatures
 * from the right so that the texts get the space left beside the icon.
 */
#include "brevant/pages/weather/forecastlist.h"

#include <algorithm>

#include "brevant/core/temperaturetext.h"
#include "brevant/core/weatherreport.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/graphics/textfit.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/qmtime.h"

namespace {

constexpr int kLargeMetric = 4;
constexpr int kSmallMetric = 7;
constexpr int kTextColour = 3;
constexpr int kDimColour = 2;
constexpr int kTextCentred = 0x12;  // across and down; the list's own kCentred is a style bit
constexpr int kLeft = 0x11;
constexpr int kCaptionLift = 4;
constexpr int kTemperatureRight = 10;
constexpr int kCellExtra = 15;
constexpr int kTextGap = 20;

}  // namespace

CForecastList::CForecastList(CQMWindow* parent, const CQMRect& rect, int maxDays)
    : CWeatherListWnd(parent, rect), m_nMaxDays(maxDays) {
    // The heights are set before any row exists, because a row takes its icon size from the list
    // when it is built.
    SetTextHeight(kRowHeight);
    SetRowHeight(kRowHeight);
    if (CQMServer* server = GetServer()) server->AddSink(this);
    CWeatherReport::Request(ID());
}

CForecastList::~CForecastList() {
    RemoveAll(0);  // the rows leave the connection before the list does
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CForecastList::OnMessage(CQMMSG* record) {
    if (record->MessageID() == CWeatherReport::kMsgChanged) CWeatherReport::Request(ID());
    if (record->MessageID() == CWeatherReport::kMsgReport) Fill(*record);
}

void CForecastList::OnConnectionChanged(int state) {
    // Other states leave the present rows standing.
    if (state == 1) CWeatherReport::Request(ID());
}

void CForecastList::Fill(CQMMSG& record) {
    // The rows go before the read, so a report that cannot be read leaves the list empty.
    RemoveAll(0);
    record.ResetRead();
    CWeatherReport report;
    if (!report.Read(record)) return;
    int n = report.GetForecastCount();
    if (m_nMaxDays > 0) n = std::min(n, m_nMaxDays);
    // A day that comes back null is skipped, but the next row still gets its own index in the
    // report, which is the number its icon request needs.
    for (int i = 0; i < n; ++i)
        if (CForecastDay* day = report.GetForecastDay(i)) AddItem(new CForecastItem(this, *day, i));
}

int CForecastList::Extent(int size, const CQMString& text) const {
    return g_pFontServer ? g_pFontServer->GetTextExtent(size, text).width : 0;
}

void CForecastList::DrawItem(CQMDC* dc, CListItem* listItem, int top, int bottom) {
    auto* item = static_cast<CForecastItem*>(listItem);
    const CForecastIcon& icon = item->GetIcon();
    // A row stays blank until its icon reply has come. A reply without a usable image counts too,
    // and the texts are then drawn without an icon.
    if (!icon.HasArrived()) return;
    const int left = GetCornerRadius() + CTheme::CurrentMetric(kMarginMetric) + 2;
    // The right margin clears the scroll bar when there is one, else it mirrors the left.
    const int right = GetScrollBar() ? CTheme::CurrentMetric(kScrollBarMetric) + 2 : left;
    const CQMRect r(left, top, m_width - left - right, bottom - top + 1);
    if (r.width <= 0 || r.height <= 0) return;
    const int large = CTheme::CurrentMetric(kLargeMetric);
    const int small = CTheme::CurrentMetric(kSmallMetric);
    const COLORREF text = CTheme::CurrentColour(kTextColour);

    icon.Draw(dc, r.x, r.y + (r.height - icon.GetHeight()) / 2);
    if (icon.HasAlpha() && !icon.GetCaption().IsEmpty()) {
        const CQMRect band(r.x, r.Bottom() - kCaptionLift - small + 1, Extent(small, icon.GetCaption()), small);
        dc->SelectFont(small);
        dc->SetColor(text);
        dc->DrawText(icon.GetCaption(), band, kTextCentred);
    }

    // High, "/" and low from the right, in a block as high as the two text lines.
    const int blockTop = r.y + (r.height - (large + small)) / 2;
    // Sized by a fixed text, so the temperature columns line up from row to row whatever the
    // values.
    const int cell = Extent(large, CQMString("100")) + kCellExtra;
    CQMRect cells(r.x, blockTop, r.width - kTemperatureRight, large + small);
    // The order of the cuts sets the places, right to left. In a row 300 wide with cells of 55 and
    // a slash of 8, high starts at 235, slash at 227 and low at 172.
    const CQMRect high = cells.BreakOffRight(cell, 0);
    const CQMRect slash = cells.BreakOffRight(Extent(large, CQMString("/")), 0);
    const CQMRect low = cells.BreakOffRight(cell, 0);
    const bool hasHigh = item->GetHigh() != CWeatherReport::kNoValue;
    const bool hasLow = item->GetLow() != CWeatherReport::kNoValue;
    dc->SelectFont(large);
    // A missing value leaves its cell empty without moving the other, and the slash is drawn just
    // when both are there.
    if (hasHigh) {
        dc->SetColor(kHighColour);
        dc->DrawText(FormatWholeTemperature(item->GetHigh()), high, kTextCentred);
    }
    if (hasLow) {
        dc->SetColor(kLowColour);
        dc->DrawText(FormatWholeTemperature(item->GetLow()), low, kTextCentred);
    }
    if (hasHigh && hasLow) {
        dc->SetColor(text);
        dc->DrawText(CQMString("/"), slash, kTextCentred);
    }

    const int textLeft = r.x + icon.GetWidth() + kTextGap;
    // The texts end where the low cell starts, even if that cell is empty. With low at 172 and an
    // icon of 64 they start at 84 and have 88 pixels.
    const int textWidth = low.x - textLeft;
    // In a narrow row the weekday and condition are dropped; icon and temperatures are already
    // drawn.
    if (textWidth <= 0) return;
    dc->SetColor(text);
    dc->DrawText(FitTextToWidth(large, DayOfWeekName(item->GetWeekday()), textWidth),
                 CQMRect(textLeft, blockTop, textWidth, large), kLeft);
    dc->SelectFont(small);
    dc->SetColor(BlendColor(text, CTheme::CurrentColour(kDimColour), 0.2));
    dc->DrawText(FitTextToWidth(small, item->GetCondition(), textWidth), CQMRect(textLeft, blockTop + large, textWidth, small),
                 kLeft);
}

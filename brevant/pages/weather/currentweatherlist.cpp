/*
 * Keeps a list of caption and value rows in step with the weather report and paints them. The
 * constructor registers with the server and asks for a report; a change message asks again, and a
 * report message goes to Fill. Fill empties the list and adds the rows in kRowOrder. DrawItem
 * works from the texts held in the rows, so painting needs no report at hand.
 */
#include "brevant/pages/weather/currentweatherlist.h"

#include "brevant/core/weatherreport.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/graphics/textfit.h"
#include "brevant/pages/weather/weathertexts.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

// The list's own order, which differs from the wide view's.
constexpr int kRowOrder[] = {CWeatherTexts::kCondition, CWeatherTexts::kTemperature, CWeatherTexts::kWindChill,
                             CWeatherTexts::kHumidity,  CWeatherTexts::kDewPoint,    CWeatherTexts::kBarometer,
                             CWeatherTexts::kVisibility, CWeatherTexts::kWind,       CWeatherTexts::kSunrise,
                             CWeatherTexts::kSunset};

}  // namespace

CCurrentWeatherList::CCurrentWeatherList(CQMWindow* parent, const CQMRect& rect) : CWeatherListWnd(parent, rect) {
    // Registered before the request goes out, so that the answer has a sink to reach.
    if (CQMServer* server = GetServer()) server->AddSink(this);
    CWeatherReport::Request(ID());
}

CCurrentWeatherList::~CCurrentWeatherList() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CCurrentWeatherList::AddRow(const CQMString& caption, const CQMString& value) {
    AddItem(new CWeatherValueItem(GetCount(), caption, value));
}

void CCurrentWeatherList::OnMessage(CQMMSG* record) {
    if (record->MessageID() == CWeatherReport::kMsgChanged) CWeatherReport::Request(ID());
    if (record->MessageID() == CWeatherReport::kMsgReport) Fill(*record);
}

// The rows go first: a report cut short leaves the list empty.
void CCurrentWeatherList::Fill(CQMMSG& record) {
    // Scheduled ahead of the read, so the emptied list is repainted even when the read fails and
    // Fill returns early.
    ScheduleRedraw();
    RemoveAll(0);
    CWeatherTexts texts;
    if (!texts.Read(record)) return;
    for (int field : kRowOrder) AddRow(CWeatherTexts::Caption(field), texts.text[field]);
}

void CCurrentWeatherList::DrawItem(CQMDC* dc, CListItem* listItem, int top, int bottom) {
    // The cast is unchecked: rows must be CWeatherValueItem, as AddRow makes them.
    auto* item = static_cast<CWeatherValueItem*>(listItem);
    const int margin = GetCornerRadius() + CTheme::CurrentMetric(kMarginMetric) + 2;
    // bottom is inclusive: top 10 and bottom 29 give a height of 20.
    CQMRect r(0, top, m_width, bottom - top + 1);
    r.Inset(margin, 0);
    if (r.width <= 0) return;
    const CQMString caption = item->GetText();
    const int captionWidth = g_pFontServer ? g_pFontServer->GetTextExtent(m_nFontSize, caption).width : 0;
    dc->SelectFont(m_nFontSize);
    dc->SetColor(m_textColor);
    dc->DrawText(caption, r, kCaptionFormat);
    // Caption and value share one rectangle, so the value is cut to what the caption leaves, less
    // one pixel: a row of 200 with a caption of 60 leaves 139.
    dc->DrawText(FitTextToWidth(m_nFontSize, item->GetValue(), r.width - captionWidth - 1), r, kValueFormat);
}

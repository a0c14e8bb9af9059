/*
 * Holds one forecast day for a list row and fetches its icon. The constructor copies the day's
 * values, sizes the icon from the list's row height, registers as a sink and sends the request.
 * When the reply makes an image, OnMessage has the owning list redraw; either way the row then
 * unregisters.
 */
#include "brevant/pages/weather/forecastitem.h"

#include <algorithm>

#include "brevant/core/forecastday.h"
#include "brevant/pages/weather/forecastlist.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

int Weekday(const CForecastDay& day) {
    int weekday = day.GetDate().DayOfWeek();
    while (weekday > 6) weekday -= 7;
    return weekday;
}

int IconSide(const CForecastList* owner) {
    // The icon is square and as high as the row, but not below the minimum: a row height of 20
    // still gives 26.
    return std::max(owner->GetItemHeightPlain(), static_cast<int>(CForecastItem::kMinIconSide));
}

}  // namespace

CForecastItem::CForecastItem(CForecastList* owner, const CForecastDay& day, int dayIndex)
    : CListTextItem(dayIndex, nullptr, 0, nullptr),
      m_pOwner(owner),
      m_nHigh(day.GetHighTemp()),
      m_nLow(day.GetLowTemp()),
      m_strCondition(day.GetText()),
      m_nWeekday(Weekday(day)),
      m_icon(IconSide(owner), IconSide(owner)) {
    if (CQMServer* server = GetServer()) {
        server->AddSink(this);
        m_bRegistered = 1;
    }
    m_icon.Request(ID(), dayIndex);
}

CForecastItem::~CForecastItem() { Unregister(); }

void CForecastItem::Unregister() {
    // Harmless to repeat: the destructor calls it again after a reply has already ended the
    // registration.
    if (!m_bRegistered) return;
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    m_bRegistered = 0;
}

// One reply per row: later ones are not for it.
void CForecastItem::OnMessage(CQMMSG* record) {
    if (record->MessageID() != CForecastIcon::kMsgReply) return;
    if (m_icon.OnReply(*record)) m_pOwner->ScheduleRedraw();
    Unregister();
}

/*
 * Keeps a local copy of the monthly percentages in step with the controller. The constructor sends
 * the request, and OnMessage takes both the full reply and later notices about single months, then
 * wakes the watchers through Broadcast. SetPercent asks the controller first and changes the copy
 * after the answer.
 */
#include "brevant/pages/irrigation/seasonalmap.h"

#include <algorithm>
#include <iterator>

#include "brevant/pages/irrigation/irrigationmessages.h"
#include "common/recordread.h"
#include "common/serversend.h"

namespace {

bool IsMonth(int month) { return month >= 1 && month <= CSeasonalMap::kMonths; }

}  // namespace

CSeasonalMap::CSeasonalMap() {
    CQMMSG request(ID(), irrigation::kMsgSeasonalMap);
    SendToServer(request);
}

int CSeasonalMap::GetPercent(int month) const { return IsMonth(month) ? m_percent[month - 1] : 0; }

bool CSeasonalMap::SetPercent(int month, int percent) {
    if (!IsMonth(month)) return false;
    CQMMSG request = IntRecord(0, irrigation::kMsgMonthPercent, {month, percent});
    // A request that fails leaves the old percentage in place, so GetPercent still returns the
    // value held before the call.
    if (!irrigation::Ask(request)) return false;
    m_percent[month - 1] = static_cast<std::uint8_t>(percent);
    return true;
}

void CSeasonalMap::OnMessage(CQMMSG* record) {
    if (record->MessageID() == irrigation::kMsgSeasonalMapReply) {
        // A short reply changes nothing.
        std::uint8_t percent[kMonths] = {};
        for (std::uint8_t& p : percent)
            if (!record->GetBYTE(&p)) return;
        // The bytes go through a temporary array because a reply that ended after five months
        // would otherwise leave new and old values mixed.
        std::copy(std::begin(percent), std::end(percent), m_percent);
        m_bLoaded = 1;
        Broadcast(0, 0);
    } else if (record->MessageID() == irrigation::kMsgMonthPercent) {
        record->ResetRead();  // every sink reads a notification from its start
        int month = 0;
        int percent = 0;
        if (!ReadInt(record, month) || !ReadInt(record, percent) || !IsMonth(month)) return;
        m_percent[month - 1] = static_cast<std::uint8_t>(percent);
        Broadcast(month, 0);
    }
}

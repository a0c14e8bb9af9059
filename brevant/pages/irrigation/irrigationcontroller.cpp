/*
 * Keeps one controller's watering-day code in step with the server: SendWateringDays pushes the
 * local value, and OnMessage takes over a value announced by notification.
 */
#include "brevant/pages/irrigation/irrigationcontroller.h"

#include "brevant/pages/irrigation/irrigationmessages.h"
#include "common/queryitem.h"
#include "common/recordread.h"
#include "common/serversend.h"

CIrrigationController::CIrrigationController(int id, const CQMString& name, int wateringDays)
    : m_nID(id), m_strName(name), m_nWateringDays(wateringDays) {}

// On failure the query cache stays; the local code and the dirty flag are unchanged either way.
bool CIrrigationController::SendWateringDays() {
    CQMMSG request = IntRecord(0, irrigation::kMsgWateringDays, {m_nID, m_nWateringDays});
    if (!irrigation::Ask(request)) return false;
    // Cached replies about the schedule are stale now.
    QueryListClear();
    return true;
}

void CIrrigationController::OnMessage(CQMMSG* record) {
    if (record->MessageID() != irrigation::kMsgWateringDays) return;
    record->ResetRead();  // every sink reads a notification from its start
    int id = 0;
    int code = 0;
    // Reading into locals first means a short record, or one for another id, changes nothing.
    if (!ReadInt(record, id) || !ReadInt(record, code) || id != m_nID) return;
    m_nWateringDays = code;
    Broadcast(m_nID, kChanged);
    QueryListClear();
}

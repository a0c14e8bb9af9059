/*
 * Sends a start time's kind and minutes to the server on Commit, and takes over values from
 * notifications that carry its id, telling the watchers.
 */
#include "brevant/pages/irrigation/irrigationstarttime.h"

#include "brevant/pages/irrigation/irrigationmessages.h"
#include "common/queryitem.h"
#include "common/recordread.h"
#include "common/serversend.h"

CIrrigationStartTime::CIrrigationStartTime(int id, int position, const CQMString& name, int kind, int minutes)
    : CScheduleTime(name, kind, minutes), m_nID(id), m_nPosition(position) {}

// Sends the current fields as they are; true when an answer came.
bool CIrrigationStartTime::Commit() {
    QueryListClear();
    CQMMSG request = IntRecord(0, irrigation::kMsgStartTime, {m_nID, m_nKind, m_nValue});
    return irrigation::Ask(request);
}

void CIrrigationStartTime::OnMessage(CQMMSG* record) {
    if (record->MessageID() != irrigation::kMsgStartTime) return;
    record->ResetRead();  // every sink reads a notification from its start
    int id = 0;
    int kind = 0;
    int minutes = 0;
    // The fields change only after all three values are read and the id matches.
    if (!ReadInt(record, id) || !ReadInt(record, kind) || !ReadInt(record, minutes) || id != m_nID) return;
    m_nKind = kind;
    m_nValue = minutes;
    Broadcast(m_nID, kChanged);
}

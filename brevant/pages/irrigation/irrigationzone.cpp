/*
 * Loads an irrigation controller's zones with their run times, stores edited times and follows
 * notifications that change them. GetRunTime and SetRunTime reach a pair by its place in the list,
 * while OnMessage finds it by start-time id. SetRunTime changes memory only; SendRunTimes then
 * sends the zone's whole set. None of these touches the dirty flag, which is left to the callers.
 */
#include "brevant/pages/irrigation/irrigationzone.h"

#include <climits>

#include "brevant/pages/irrigation/irrigationmessages.h"
#include "common/listitemat.h"
#include "common/qmquery.h"
#include "common/recordread.h"
#include "common/serversend.h"

namespace {

// A start-time id and its seconds, 4 bytes each.
constexpr int kPairBytes = 8;

}  // namespace

CIrrigationZone::CIrrigationZone(int id, const CQMString& name) : m_nID(id), m_strName(name) {}

CIrrigationZone::~CIrrigationZone() { ClearRunTimes(); }

bool CIrrigationZone::LoadZones(int controllerId, int startTimes, CQMObList& zones) {
    CQMQuery query;
    CQMMSG* reply = nullptr;
    if (!query.AskReply(&reply, irrigation::kMsgZones, {controllerId})) return false;
    return ReadZones(reply, startTimes, zones);
}

// A count the bytes cannot hold is cut to what they can: each zone takes its id, its name and
// its pairs.
bool CIrrigationZone::ReadZones(CQMMSG* reply, int startTimes, CQMObList& zones) {
    int count = 0;
    if (!ReadInt(reply, count)) return false;
    if (startTimes < 0) startTimes = 0;
    // With three start times a zone takes at least 4 + kMinStringBytes + 24 bytes. The sum is made
    // in 64 bits because a large startTimes times 8 would overflow an int.
    const long long zoneBytes = 4 + irrigation::kMinStringBytes + static_cast<long long>(startTimes) * kPairBytes;
    const int wanted = count > 0 ? count : 0;
    // A zone size beyond INT_MAX would not survive the cast, so no zone is read then.
    count = zoneBytes > INT_MAX ? 0 : RecordCount(reply, count, static_cast<int>(zoneBytes));
    for (int i = 0; i < count; ++i) {
        int id = 0;
        CQMString name;
        if (!ReadInt(reply, id) || !reply->GetString(name)) return false;
        auto* zone = new CIrrigationZone(id, name);
        // Added before its pairs are read: if one of them fails, the caller's list already owns
        // the zone, which stays there with fewer pairs.
        zones.AddTail(zone);
        for (int s = 0; s < startTimes; ++s) {
            int startTimeId = -1;
            int seconds = 0;
            if (!ReadInt(reply, startTimeId) || !ReadInt(reply, seconds)) return false;
            zone->AddRunTime(startTimeId, seconds);
        }
    }
    // A count that was cut makes the load fail even when each zone that was read is whole.
    return count == wanted;
}

// Pairs are appended, so the order of the calls decides which position a run time answers to.
void CIrrigationZone::AddRunTime(int startTimeId, int seconds) { m_runTimes.AddTail(new CIrrigationRunTime{startTimeId, seconds}); }

int CIrrigationZone::GetRunTime(int position) {
    CIrrigationRunTime* pair = GetListItemAt<CIrrigationRunTime>(m_runTimes, position);
    return pair ? pair->seconds : 0;
}

void CIrrigationZone::SetRunTime(int position, int seconds) {
    if (CIrrigationRunTime* pair = GetListItemAt<CIrrigationRunTime>(m_runTimes, position)) pair->seconds = seconds;
}

void CIrrigationZone::ClearRunTimes() {
    while (!m_runTimes.IsEmpty()) delete static_cast<CIrrigationRunTime*>(m_runTimes.RemoveHead());
}

// Writes the zone id, the number of pairs and then the pairs, the same layout that OnMessage reads
// under this message number.
bool CIrrigationZone::SendRunTimes() {
    CQMMSG request(0, irrigation::kMsgRunTimes);
    request.PutInt(m_nID);
    request.PutInt(m_runTimes.GetCount());
    for (int i = 0; i < m_runTimes.GetCount(); ++i) {
        const CIrrigationRunTime* pair = GetListItemAt<CIrrigationRunTime>(m_runTimes, i);
        request.PutInt(pair->startTimeId);
        request.PutInt(pair->seconds);
    }
    return irrigation::Ask(request);
}

CIrrigationRunTime* CIrrigationZone::FindStartTime(int startTimeId) {
    for (int i = 0; i < m_runTimes.GetCount(); ++i) {
        CIrrigationRunTime* pair = GetListItemAt<CIrrigationRunTime>(m_runTimes, i);
        if (pair->startTimeId == startTimeId) return pair;
    }
    return nullptr;
}

// Pairs read before a failed read keep their new seconds; the watchers hear only of a whole one.
void CIrrigationZone::OnMessage(CQMMSG* record) {
    if (record->MessageID() != irrigation::kMsgRunTimes) return;
    record->ResetRead();  // every sink reads a notification from its start
    int id = 0;
    int count = 0;
    // A notification for another zone ends here.
    if (!ReadInt(record, id) || id != m_nID || !ReadInt(record, count)) return;
    for (int i = 0; i < count; ++i) {
        int startTimeId = 0;
        int seconds = 0;
        if (!ReadInt(record, startTimeId) || !ReadInt(record, seconds)) return;
        // An id this zone has no pair for is skipped; a notification never adds a pair.
        if (CIrrigationRunTime* pair = FindStartTime(startTimeId)) pair->seconds = seconds;
    }
    Broadcast(m_nID, kChanged);
}

/*
 * Turns controller records into the state of one partition and sends its commands. The definition
 * is read once, at construction. The first sink then registers the model at the server and sends a
 * subscription followed by a status request. A change record only triggers another status request,
 * and the reply to that replaces the status, faults and zone states before the sinks are told.
 * When the last sink leaves, or the model is destroyed, the subscription ends.
 */
#include "brevant/pages/security/securitypartition.h"

#include <cstring>

#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "common/recordread.h"

namespace {

// The least a record's entries take: a string is at least its 4-byte length code.
constexpr int kMinModeBytes = 4 + 4;
// Zone id, the name's length code and one int that is read and dropped, 12 bytes in all.
constexpr int kMinZoneBytes = 4 + 4 + 4;
constexpr int kMinFaultBytes = 4;
// Two ints, the zone id and its state.
constexpr int kZoneStateBytes = 8;

// Widens the byte to an int, and leaves the target untouched when the read fails.
bool ReadByte(CQMMSG* record, int& target) {
    std::uint8_t value = 0;
    if (!record->GetBYTE(&value)) return false;
    target = value;
    return true;
}

}  // namespace

CSecurityPartition::CSecurityPartition(CQMMSG* definition) {
    if (definition) ReadDefinition(definition);
}

CSecurityPartition::~CSecurityPartition() { Unsubscribe(); }

// Fields back to back; the first read that fails ends the record, and the counts are held to
// what the bytes left can carry.
void CSecurityPartition::ReadDefinition(CQMMSG* record) {
    int dropped = 0;
    int count = 0;
    // The two dropped ints have to be read all the same, since the fields after them are found
    // only by position.
    if (!record->GetString(m_name) || !ReadInt(record, m_nPartitionID) || !ReadInt(record, m_nSystemID) ||
        !ReadInt(record, dropped) || !ReadInt(record, dropped) || !ReadInt(record, m_nFlags) ||
        !ReadInt(record, count))
        return;
    // A mode takes at least 8 bytes: four single bytes and a name's length code. With 20 bytes
    // left, no more than 2 could follow, whatever the count claims.
    count = RecordCount(record, count, kMinModeBytes);
    for (int i = 0; i < count; ++i) {
        CSecurityMode mode;
        if (!ReadByte(record, mode.modeId) || !ReadByte(record, mode.shown) || !ReadByte(record, mode.codeFree) ||
            !ReadByte(record, mode.codeLength) || !record->GetString(mode.name))
            return;
        // A mode is added only once all its fields are read, so a record cut short keeps the
        // complete ones before the break.
        m_modes.push_back(std::move(mode));
    }
    count = 0;
    if (!ReadInt(record, count)) return;
    count = RecordCount(record, count, kMinZoneBytes);
    for (int i = 0; i < count; ++i) {
        CSecurityZone zone;
        if (!ReadInt(record, zone.zoneId) || !record->GetString(zone.name) || !ReadInt(record, dropped)) return;
        m_zones.push_back(std::move(zone));
    }
}

// -- subscription ----------------------------------------------------------------------------

void CSecurityPartition::AddSink(CObjectSink* sink) {
    CSinkServer::AddSink(sink);
    // The flag stays 0 when there was no server, which is what lets a later sink try again.
    if (!m_bSubscribed) Subscribe();
}

void CSecurityPartition::RemoveSink(CObjectSink* sink) {
    CSinkServer::RemoveSink(sink);
    if (!HasSinks()) Unsubscribe();
}

// Without a connection object there is nothing to subscribe at; the next window tries again.
void CSecurityPartition::Subscribe() {
    CQMServer* server = GetServer();
    if (!server) return;
    // The id is drawn once and kept, so a model that subscribes again does so under the same id.
    if (ID() == kNoID) SetID(server->NextSinkID());
    // Registration comes before the subscription is sent, so that the model can already be found
    // when the replies arrive.
    server->AddSink(this);
    m_bSubscribed = 1;
    SendSubscription();
}

void CSecurityPartition::Unsubscribe() {
    // Both RemoveSink and the destructor come here; the flag makes the second call do nothing.
    if (!m_bSubscribed) return;
    m_bSubscribed = 0;
    CQMMSG request(0, kMsgUnsubscribe);
    request.PutInt(ID());
    SendToServer(request);
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

// Used for the first subscription and again after a reconnect. The status request that follows
// brings the model up to date with anything missed while the link was down.
void CSecurityPartition::SendSubscription() {
    CQMMSG subscribe(0, kMsgSubscribe);
    subscribe.PutInt(ID());
    subscribe.PutInt(m_nPartitionID);
    SendToServer(subscribe);
    RequestStatus();
}

void CSecurityPartition::RequestStatus() {
    // The request carries the model's own id as sender, unlike the subscribe and arm records,
    // which send 0.
    CQMMSG request(ID(), kMsgStatusRequest);
    request.PutInt(m_nPartitionID);
    SendToServer(request);
}

// Only a registered model hears of the link; a lost link keeps the last status.
void CSecurityPartition::OnConnectionChanged(int connected) {
    if (connected && m_bSubscribed) SendSubscription();
}

// -- controller records ----------------------------------------------------------------------

void CSecurityPartition::OnMessage(CQMMSG* record) {
    // The change record is not read for content. Sinks hear nothing until the status reply it
    // leads to has been taken in.
    if (record->MessageID() == kMsgChanged) {
        RequestStatus();
    } else if (record->MessageID() == kMsgStatus) {
        ReadStatus(record);
        Broadcast(m_nPartitionID, -1);
    }
}

// A short reply leaves the later fields as they were.
void CSecurityPartition::ReadStatus(CQMMSG* record) {
    m_faults.clear();
    // States are cleared first because the loop below sets only the zones named in the reply; a
    // zone left out ends up with state 0.
    for (CSecurityZone& zone : m_zones) zone.state = 0;
    int count = 0;
    if (!ReadInt(record, count)) return;
    count = RecordCount(record, count, kMinFaultBytes);
    for (int i = 0; i < count; ++i) {
        CQMString fault;
        if (!record->GetString(fault)) return;
        m_faults.push_back(std::move(fault));
    }
    count = 0;
    if (!ReadInt(record, count)) return;
    count = RecordCount(record, count, kZoneStateBytes);
    for (int i = 0; i < count; ++i) {
        int zoneId = 0;
        int state = 0;
        if (!ReadInt(record, zoneId) || !ReadInt(record, state)) return;
        // An id that matches no zone of the definition is skipped, so a status reply never adds
        // zones.
        for (CSecurityZone& zone : m_zones)
            if (zone.zoneId == zoneId) zone.state = state;
    }
    ReadInt(record, m_nStatus);
}

// -- commands --------------------------------------------------------------------------------

bool CSecurityPartition::SendArmCommand(int index, const CQMString& code) {
    if (index == 0 && code.IsEmpty()) return false;
    const CSecurityMode* mode = GetMode(index);
    // The record makes room for the whole string before copying it, so the code only ever lies
    // in the record's final buffer, which is overwritten once sent.
    CQMMSG record(0, index == 0 ? kMsgDisarm : kMsgArm);
    record.PutInt(m_nPartitionID);
    record.PutInt(index == 0 || !mode ? 0 : mode->modeId);
    record.PutString(code);
    SendToServer(record);
    explicit_bzero(record.Data(), static_cast<std::size_t>(record.DataSize()));
    return true;
}

// -- reading ---------------------------------------------------------------------------------

int CSecurityPartition::GetModeCount() const {
    int count = 0;
    for (const CSecurityMode& mode : m_modes)
        if (mode.shown) ++count;
    return count;
}

// The index counts shown modes only: the && keeps index-- from running for a hidden one. With
// modes shown, hidden, shown and index 1, the first lowers it to 0, the second is passed over and
// the third is returned.
const CSecurityMode* CSecurityPartition::GetMode(int index) const {
    if (index < 0) return nullptr;
    for (const CSecurityMode& mode : m_modes)
        if (mode.shown && index-- == 0) return &mode;
    return nullptr;
}

const CSecurityMode* CSecurityPartition::FindMode(int modeId) const {
    for (const CSecurityMode& mode : m_modes)
        if (mode.modeId == modeId) return &mode;
    return nullptr;
}

// Gives the position among shown modes, the same numbering GetMode takes. The mode id is the upper
// 16 bits of the status word, so 0x00020001 means armed in mode 2. The result is -1 when the
// current mode is hidden or unknown.
int CSecurityPartition::GetCurrentModeIndex() const {
    int index = 0;
    for (const CSecurityMode& mode : m_modes) {
        if (!mode.shown) continue;
        if (mode.modeId == CurrentModeID()) return index;
        ++index;
    }
    return -1;
}

CQMString CSecurityPartition::GetCurrentModeName() const {
    if (const CSecurityMode* mode = FindMode(CurrentModeID())) return mode->name;
    return CQMString("Unknown", nullptr);
}

// Either ready bit is enough, but an armed partition is not ready even if one is set.
bool CSecurityPartition::IsReady() const { return !IsArmed() && (m_nStatus & (kReady | kReadyOther)) != 0; }

CQMString CSecurityPartition::GetFault(int index) const {
    if (index < 0 || index >= GetFaultCount()) return CQMString("");
    return m_faults[static_cast<std::size_t>(index)];
}

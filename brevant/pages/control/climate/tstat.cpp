/*
 * Keeps one thermostat's model in step with the controller. The constructor joins the server's
 * sinks and asks for configuration and status; the replies arrive through OnMessage, which decodes
 * them and, for status and schedules, notifies the registered windows. A configuration builds the
 * set points and schedules that later replies are matched against, so values for anything it did
 * not bring are dropped. Commands sent from here leave the held status alone until a status reply
 * changes it, and edited schedules go back as a whole.
 */
#include "brevant/pages/control/climate/tstat.h"

#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "common/tickdifference.h"

namespace {

constexpr int kMaxSetPoints = 16;
constexpr int kMaxModes = 32;
constexpr int kSaveCapacity = 1024;

}  // namespace

CThermostat::CThermostat(int thermostatId, const CQMString& name)
    : m_nThermostatID(thermostatId), m_strName(name), m_nCommandStamp(platform::TickCount()) {
    // Joins the sinks before the first request, so that a reply finds this object listening.
    if (CQMServer* server = GetServer()) server->AddSink(this);
    Send(kMsgConfigRequest, ID(), {m_nThermostatID});
    Send(kMsgSubscribe, 0, {ID()});
    RequestStatus();
}

CThermostat::~CThermostat() {
    m_schedules.clear();
    // The server holds a plain pointer to this object, which must be gone before the object is.
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CThermostat::Send(std::int16_t messageId, std::int16_t senderId, std::initializer_list<int> ints) const {
    CQMMSG record = IntRecord(senderId, messageId, ints);
    SendToServer(record);
}

void CThermostat::RequestStatus() {
    // Any request also serves one that was waiting, so the idle pass does not send a second.
    m_bRefreshPending = 0;
    Send(kMsgStatusRequest, ID(), {m_nThermostatID});
}

void CThermostat::OnMessage(CQMMSG* record) {
    if (!record) return;
    // Rewinds the record, as it may just have been written or read by someone else.
    record->ResetRead();
    switch (record->MessageID()) {
        case kMsgStatusChanged:
            OnStatusChanged();
            break;
        case kMsgSchedulesChanged:
            if (record->X_GetInt() == m_nThermostatID) RequestSchedules();
            break;
        case kMsgConfigReply:
            // The result is not consulted: a record that ends early still counts as a
            // configuration, and OnConnectionChanged will not ask for another.
            ReadConfig(*record);
            m_bConfigured = 1;
            break;
        case kMsgStatusReply:
            ReadStatus(*record);
            Broadcast(m_nThermostatID, kNotifyStatus);
            break;
        case kMsgScheduleReply:
            ReadScheduleUpdate(*record);
            Broadcast(m_nThermostatID, kNotifySchedules);
            break;
        default:
            break;
    }
}

void CThermostat::OnConnectionChanged(int state) {
    if (!state) return;
    // The subscription and status are renewed on each connection, the configuration only while
    // none has arrived.
    Send(kMsgSubscribe, 0, {ID()});
    RequestStatus();
    if (!m_bConfigured) Send(kMsgConfigRequest, ID(), {m_nThermostatID});
}

// Status requests wait until a second has passed since the last command, so that the controller
// answers with the state the command brought.
void CThermostat::OnStatusChanged() {
    // With a command at 5000 ms, a notice at 5400 only sets the flag, and the first idle pass from
    // 6000 on sends the request. Several notices in that second end in one request.
    if (TicksSince(m_nCommandStamp) > kRefreshGapMs)
        RequestStatus();
    else
        m_bRefreshPending = 1;
}

void CThermostat::OnIdle() {
    if (m_bRefreshPending && TicksSince(m_nCommandStamp) >= kRefreshGapMs) RequestStatus();
}

// Fields are read in record order, and the first one missing ends the decoding with the earlier
// ones already stored.
bool CThermostat::ReadConfig(CQMMSG& record) {
    for (int* field : {&m_nDisplayCode, &m_nReserved, &m_nPageFeatures, &m_nFieldLayout, &m_nPercentFlags})
        if (!record.GetInt(field)) return false;
    if (!record.GetString(m_strFirstLabel) || !record.GetString(m_strSecondLabel)) return false;
    // 182 and 349 are the line numbers shown in the report when a list is over its limit.
    if (!m_setPoints.Read(record, kMaxSetPoints, 182) || !m_modes.Read(record, kMaxModes, 349) ||
        !m_fans.Read(record, kMaxModes, 349) || !m_history.Read(record))
        return false;
    // Pointers handed out by GetSchedule end here.
    m_schedules.clear();
    int count = 0;
    if (!record.GetInt(&count)) return false;
    // One at a time: a count beyond what the record holds ends at its end.
    for (int i = 0; i < count; ++i) {
        // Appended before it is read, so a schedule cut short stays with the days it got.
        m_schedules.push_back(std::make_unique<CHVACSchedule>());
        if (!m_schedules.back()->Read(record)) return false;
    }
    return ReadPulseTrailer(record) && record.GetInt(&m_nStep);
}

// One pulse flag per set-point type, by type id. A trailer of another length is read past.
bool CThermostat::ReadPulseTrailer(CQMMSG& record) {
    int count = 0;
    if (!record.GetInt(&count)) return false;
    const bool matches = count == m_setPoints.GetCount();
    if (!matches) QMAssert("hvacdata", 205, 1);
    for (int i = 0; i < count; ++i) {
        int typeId = 0;
        std::uint8_t pulse = 0;
        if (!record.GetInt(&typeId) || !record.GetBYTE(&pulse)) return false;
        // The pair has been consumed by now, which keeps the step after the trailer in place.
        if (!matches) continue;
        if (CHVACSetPoint* setPoint = m_setPoints.Find(typeId)) setPoint->SetPulse(pulse);
    }
    return true;
}

void CThermostat::ReadStatus(CQMMSG& record) {
    int id = 0;
    if (!record.GetInt(&id) || id != m_nThermostatID) return;
    // Set-point values go to their types; a value for an absent type is read and dropped.
    auto setPoint = [&](int typeId) {
        int value = 0;
        if (!record.GetInt(&value)) return false;
        if (CHVACSetPoint* entry = m_setPoints.Find(typeId)) entry->SetValue(value);
        return true;
    };
    // The chain follows the record's order, with type 2 ahead of type 1, and stops at the first
    // value missing.
    if (!record.GetInt(&m_nHVACMode) || !record.GetInt(&m_nFanMode) || !record.GetInt(&m_nHoldMode) ||
        !record.GetInt(&m_nFirstValue) || !setPoint(2) || !setPoint(1) || !record.GetInt(&m_nActiveBits) ||
        !record.GetInt(&m_nSecondValue) || !setPoint(4) || !setPoint(8) || !record.GetInt(&m_nHoldTime))
        return;
    record.GetString(m_strStatusText);
}

// Schedules and days are matched by position with those held; any beyond them are reported and
// read into scratch objects that are dropped.
void CThermostat::ReadScheduleUpdate(CQMMSG& record) {
    int count = 0;
    if (!record.GetInt(&count)) return;
    for (int p = 0; p < count; ++p) {
        if (p >= GetScheduleCount()) {
            QMAssert("tstat", 739, 1);
            CHVACSchedule scratch;
            if (!scratch.Read(record)) return;
            continue;
        }
        CHVACSchedule& schedule = *m_schedules[static_cast<std::size_t>(p)];
        int entriesPerDay = 0;
        int dayCount = 0;
        // The counts come from the record and not from the held schedule, so the loop consumes
        // exactly what was sent.
        if (!schedule.ReadHead(record, entriesPerDay, dayCount)) return;
        for (int d = 0; d < dayCount; ++d) {
            // A day keeps its entry count; the record holds its own entries per day.
            if (CHVACScheduleDay* day = schedule.GetDay(d)) {
                if (!day->Read(record, entriesPerDay)) return;
                continue;
            }
            QMAssert("tstat", 1229, 1);
            CHVACScheduleDay scratch(entriesPerDay);
            if (!scratch.Read(record, entriesPerDay)) return;
        }
    }
}

CHVACSchedule* CThermostat::GetSchedule(int index) const {
    return index >= 0 && index < GetScheduleCount() ? m_schedules[static_cast<std::size_t>(index)].get() : nullptr;
}

void CThermostat::SendCommand(int messageId, int value) {
    Send(static_cast<std::int16_t>(messageId), 0, {m_nThermostatID, value});
    // Starts the second in which status notices are held back; the hold, mode and fan setters do
    // not.
    m_nCommandStamp = platform::TickCount();
}

void CThermostat::SetHoldTime(int seconds) { Send(kMsgSetHoldTime, ID(), {m_nThermostatID, seconds}); }

void CThermostat::SetHoldMode(int mode) { Send(kMsgSetHoldMode, ID(), {m_nThermostatID, mode}); }

void CThermostat::SetModeByIndex(int index) {
    // The message carries mode and fan together, so the held fan mode goes along unchanged. An
    // index outside the list sends nothing.
    if (const CHVACMode* mode = m_modes.GetAt(index)) Send(kMsgSetMode, ID(), {m_nThermostatID, mode->GetID(), m_nFanMode});
}

void CThermostat::SetFanByIndex(int index) {
    if (const CHVACMode* fan = m_fans.GetAt(index)) Send(kMsgSetMode, 0, {m_nThermostatID, m_nHVACMode, fan->GetID()});
}

void CThermostat::RequestSchedules() { Send(kMsgScheduleRequest, ID(), {m_nThermostatID}); }

bool CThermostat::SaveSchedules() {
    if (!m_bSchedulesChanged) return true;
    if (!WriteSchedules()) return false;
    // Cleared only after the controller answered, so a failed save keeps the edits marked for
    // another try.
    m_bSchedulesChanged = 0;
    return true;
}

bool CThermostat::WriteSchedules() {
    CQMMSG request(0, kMsgScheduleSave, kSaveCapacity);
    request.PutInt(m_nThermostatID);
    request.PutInt(GetScheduleCount());
    for (const auto& schedule : m_schedules) schedule->Write(request);
    CQMQuery query;
    CQMMSG* reply = nullptr;
    return query.Ask(&reply, &request) != 0;
}

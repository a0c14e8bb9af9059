/*
 * Reads the controller's binary records into the pool model and sends the commands that change it.
 * The configuration comes first, from a given reply or a query of the constructor's own, and
 * creates the circuits and colours. Status records then update those circuits by id, so a circuit
 * missing from the configuration is never added later. Records are read strictly in sequence:
 * after a failed read the position is unknown, and reading stops there.
 */
#include "brevant/pages/control/pool/poolsetup.h"

#include "brevant/pages/control/pool/poolmessages.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/recordread.h"
#include "common/serversend.h"

namespace {

// The least each repeated entry takes, so that a count can be held to the bytes there.
constexpr int kMinStringBytes = 4;
// Id, name, eight bytes, the run time and two unused bytes: at least 20 in all.
constexpr int kCircuitBytes = 4 + kMinStringBytes + 8 + 2 + 2;
constexpr int kColourBytes = kMinStringBytes + 3 * 4;
// An index and five values for each body.
constexpr int kBodyInts = 6;
constexpr int kBodyBytes = kBodyInts * 4;
constexpr int kCircuitStateBytes = 2 * 4 + 4;
constexpr int kProgramBytes = 8 * 4;
constexpr int kStatusLine = 583;

// The target is written only after a successful read, so a short record leaves the old value in
// place.
bool ReadByte(CQMMSG* record, std::uint8_t& target) {
    std::uint8_t value = 0;
    if (!record->GetBYTE(&value)) return false;
    target = value;
    return true;
}

// Stops at the first missing byte; targets before it already hold their new values.
bool ReadBytes(CQMMSG* record, std::uint8_t* const* targets, int count) {
    for (int i = 0; i < count; ++i)
        if (!ReadByte(record, *targets[i])) return false;
    return true;
}

}  // namespace

bool CPoolProgramEntry::Read(CQMMSG* record) {
    for (std::int32_t* field : {&m_nNumber, &m_nCircuitID, &m_nStartTime, &m_nStopTime, &m_nDays, &m_nFlags,
                                &m_nHeatCommand, &m_nHeatSetPoint})
        if (!ReadInt(record, *field)) return false;
    return true;
}

// The order must stay the same as in Read, as the record has no field names.
void CPoolProgramEntry::Put(CQMMSG& record) const {
    for (int v : {m_nNumber, m_nCircuitID, m_nStartTime, m_nStopTime, m_nDays, m_nFlags, m_nHeatCommand, m_nHeatSetPoint})
        record.PutInt(v);
}

bool CPoolProgramEntry::ReadList(CQMMSG* reply, std::vector<std::unique_ptr<CPoolProgramEntry>>& programs) {
    std::int32_t count = 0;
    if (!reply->GetInt(&count)) return false;
    const int room = RecordCount(reply, count, kProgramBytes);
    for (int i = 0; i < room; ++i) {
        auto program = std::make_unique<CPoolProgramEntry>();
        // A program cut short is dropped, the whole ones before it are kept and the result is
        // still true. The list is appended to, not cleared.
        if (!program->Read(reply)) break;
        programs.push_back(std::move(program));
    }
    return true;
}

CPoolModel::CPoolModel(int controllerId, CQMMSG* reply)
    : m_nControllerID(controllerId), m_strName("General", "Pool") {
    if (reply) {
        ReadConfiguration(reply);
        return;
    }
    CQMQuery query;
    query.SetTimeout(kConfigurationTimeoutMs);
    CQMMSG* answer = nullptr;
    // Without an answer m_bLoaded stays 0 and the fields keep their initial values.
    if (query.AskReply(&answer, pool::kMsgConfiguration, {m_nControllerID, 0}) == 1 && answer) ReadConfiguration(answer);
}

CPoolModel::~CPoolModel() = default;

// Fields in the controller's order; whatever the record lacks keeps its initial value.
void CPoolModel::ReadConfiguration(CQMMSG* reply) {
    reply->ResetRead();
    // The order is that of the record: lowest and highest set point of the pool, the same for the
    // spa, then four single bytes.
    std::uint8_t* limits[] = {&m_setPointMin[kPool], &m_setPointMax[kPool], &m_setPointMin[kSpa], &m_setPointMax[kSpa],
                              &m_byUnitFlag,          &m_byControllerType,   &m_byModelOptions,    &m_byExpansion};
    std::int32_t equipment = 0;
    // Each step runs only if the one before it succeeded, because a later field can be found only
    // from where the earlier one ended.
    if (ReadInt(reply, m_nConfigValue1) && ReadBytes(reply, limits, 8) && ReadInt(reply, equipment)) {
        m_dwEquipment = static_cast<std::uint32_t>(equipment);
        CQMString name;
        if (reply->GetString(name)) {
            m_strName = name;
            if (ReadCircuits(reply) && ReadColours(reply)) {
                std::uint8_t* slots[kPumpSlots];
                for (int i = 0; i < kPumpSlots; ++i) slots[i] = &m_pumpSlots[i];
                if (ReadBytes(reply, slots, kPumpSlots) && ReadInt(reply, m_nOptions)) ReadInt(reply, m_nAlertsAvailable);
            }
        }
    }
    // Also reached when the record ended early, so m_bLoaded tells that a configuration was read,
    // not that it held every field.
    m_byConnectionState = 1;
    m_bLoaded = 1;
}

// Only whole circuits are made; false when the list ended early.
bool CPoolModel::ReadCircuits(CQMMSG* reply) {
    std::int32_t count = 0;
    if (!ReadInt(reply, count)) return false;
    const int room = RecordCount(reply, count, kCircuitBytes);
    for (int i = 0; i < room; ++i) {
        auto circuit = std::make_unique<CPoolCircuitEntry>();
        circuit->m_pOwner = this;
        std::uint8_t ignored[2];
        std::uint8_t* bytes[] = {&circuit->m_byAttribute, &circuit->m_byFunction, &circuit->m_byGroup,
                                 &circuit->m_byOptions,   &circuit->m_byColour,   &circuit->m_byPosition,
                                 &circuit->m_byDelay,     &circuit->m_byNumber};
        std::int16_t runTime = 0;
        // The entry joins the list only after all its fields are read; on a failure the unique_ptr
        // frees it.
        if (!ReadInt(reply, circuit->m_nID) || !reply->GetString(circuit->m_strName) || !ReadBytes(reply, bytes, 8) ||
            !reply->GetShort(&runTime) || !reply->GetBYTE(&ignored[0]) || !reply->GetBYTE(&ignored[1]))
            return false;
        // Read as a signed short but meant unsigned: -1 in the record becomes 65535.
        circuit->m_wRunTime = static_cast<std::uint16_t>(runTime);
        m_circuits.push_back(std::move(circuit));
    }
    // With fewer entries than announced, false keeps the caller from reading colours at the wrong
    // place.
    return room == count;
}

// Works as ReadCircuits does. The order of the list matters, as GetColour finds a colour by its
// index.
bool CPoolModel::ReadColours(CQMMSG* reply) {
    std::int32_t count = 0;
    if (!ReadInt(reply, count)) return false;
    const int room = RecordCount(reply, count, kColourBytes);
    for (int i = 0; i < room; ++i) {
        CQMString name;
        COLORREF colour = 0;
        if (!reply->GetString(name) || !reply->GetColor(colour)) return false;
        m_colours.push_back(std::make_unique<CTextEntry>(name, static_cast<int>(colour)));
    }
    return room == count;
}

void CPoolModel::ReadStatus(CQMMSG* record) {
    if (record->MessageID() != pool::kMsgStatus && record->MessageID() != pool::kMsgStatusReply) return;
    record->ResetRead();
    std::int32_t state = 0;
    if (!record->GetInt(&state)) {
        // A record without a state leaves 0, for which IsOnline, IsSynchronizing and IsServiceMode
        // are all false.
        m_byConnectionState = 0;
        return;
    }
    m_byConnectionState = static_cast<std::uint8_t>(state);
    std::uint8_t ignored[3];
    std::uint8_t* bytes[] = {&m_byFreezeActive, &m_byRemotesEnabled, &m_byPoolPumpDelay, &m_bySpaPumpDelay,
                             &m_byCleanerDelay, &ignored[0],         &ignored[1],        &ignored[2]};
    // The circuit entries start where the bodies end, so they are read only if ReadBodies got
    // through all of them.
    if (!ReadBytes(record, bytes, 8) || !ReadInt(record, m_nAirTemperature) || !ReadBodies(record)) return;
    ReadCircuitStates(record);
}

// The bodies come in order pool, spa; a third and later ones are reported and passed over, so
// that the circuit entries after them are read where they are.
bool CPoolModel::ReadBodies(CQMMSG* record) {
    std::int32_t count = 0;
    if (!record->GetInt(&count)) return false;
    int extra = 0;
    if (count > kBodies) {
        QMAssert("poolsetup", kStatusLine, 1);
        // With a count of 3, one body is extra and its six ints are skipped after the first two
        // are stored.
        extra = RecordCount(record, count - kBodies, kBodyBytes);
        count = kBodies;
    }
    for (int body = 0; body < count; ++body) {
        // The index is read only to move past it; the place in the list decides which body is
        // filled.
        std::int32_t index = 0;
        std::int32_t* fields[] = {&index, &m_waterTemperature[body], &m_heatStatus[body],
                                  &m_heatSetPoint[body], &m_coolSetPoint[body], &m_heatMode[body]};
        for (std::int32_t* field : fields)
            if (!ReadInt(record, *field)) return false;
    }
    std::int32_t skipped = 0;
    for (int i = 0; i < extra * kBodyInts; ++i)
        if (!record->GetInt(&skipped)) return false;
    return true;
}

void CPoolModel::ReadCircuitStates(CQMMSG* record) {
    std::int32_t count = 0;
    if (!record->GetInt(&count)) return;
    const int room = RecordCount(record, count, kCircuitStateBytes);
    for (int i = 0; i < room; ++i) {
        std::int32_t id = 0;
        std::int32_t state = 0;
        std::uint8_t colour = 0, position = 0, delay = 0, pending = 0;
        std::uint8_t* bytes[] = {&colour, &position, &delay, &pending};
        // Read into locals first, so that an entry cut short leaves its circuit as it was.
        if (!record->GetInt(&id) || !record->GetInt(&state) || !ReadBytes(record, bytes, 4)) return;
        // An unknown id is passed over, its bytes already consumed, and the next entry is still
        // read correctly.
        if (CPoolCircuitEntry* circuit = FindCircuit(id)) {
            circuit->m_nState = state;
            circuit->m_byColour = colour;
            circuit->m_byPosition = position;
            circuit->m_byDelay = delay;
            circuit->m_byPending = pending;
        }
    }
    // The status words come after the last entry and cannot be reached when the list was cut down.
    if (room < count) return;
    for (std::int32_t& word : m_statusWords)
        if (!ReadInt(record, word)) return;
}

void CPoolModel::ReadChemistry(CQMMSG* record) {
    if (record->MessageID() != pool::kMsgChemistry && record->MessageID() != pool::kMsgChemistryReply) return;
    record->ResetRead();
    std::int32_t count = 0;
    // The block has a fixed size, and any other count leaves the old values untouched.
    if (!record->GetInt(&count) || count != kChemistryEntries) return;
    std::uint8_t values[kChemistryEntries];
    // The bytes go through a buffer because m_chemistry holds wider ints, and so a failed read
    // changes none of them.
    if (!record->GetData(values, kChemistryEntries)) return;
    for (int i = 0; i < kChemistryEntries; ++i) m_chemistry[i] = values[i];
}

// The entry stays the model's; an index out of range gives null.
CTextEntry* CPoolModel::GetColour(int index) const {
    return index >= 0 && index < GetColourCount() ? m_colours[index].get() : nullptr;
}

CPoolCircuitEntry* CPoolModel::GetCircuit(int index) const {
    return index >= 0 && index < GetCircuitCount() ? m_circuits[index].get() : nullptr;
}

void CPoolModel::SetCircuitOn(CPoolCircuitEntry* circuit, int on) {
    if (!circuit) return;
    const int level = on ? 1 : 0;
    SendInts(0, pool::kMsgSetCircuit, {m_nControllerID, circuit->m_nID, level});
    // Stored without waiting for an answer; the next status record overwrites it with the
    // controller's own state.
    circuit->m_nState = level;
}

// The message always carries colour, position and delay together, so all three must be current in
// the entry even when one has changed.
void CPoolModel::SendLightSettings(const CPoolCircuitEntry* circuit) {
    if (!circuit) return;
    SendInts(0, pool::kMsgLightSettings,
             {m_nControllerID, circuit->m_nID, circuit->m_byColour, circuit->m_byPosition, circuit->m_byDelay});
}

void CPoolModel::SetLightColour(CPoolCircuitEntry* circuit, int colour) {
    if (!circuit) return;
    // Stored before sending, since SendLightSettings takes the colour from the entry.
    circuit->m_byColour = static_cast<std::uint8_t>(colour);
    SendLightSettings(circuit);
}

void CPoolModel::SetRunTime(CPoolCircuitEntry* circuit, int controllerId, int minutes) {
    // An unchanged time sends nothing, which keeps a repeated call from causing traffic.
    if (!circuit || circuit->m_wRunTime == minutes) return;
    circuit->m_wRunTime = static_cast<std::uint16_t>(minutes);
    if (controllerId != -1) SendInts(0, pool::kMsgSetRunTime, {controllerId, circuit->m_nID, minutes});
}

bool CPoolModel::CancelDelays() {
    CQMQuery query;
    CQMMSG* reply = nullptr;
    // Waits for the reply but does not look into it.
    return query.AskReply(&reply, pool::kMsgCancelDelays, {m_nControllerID}) == 1;
}

// m_byRemotesEnabled is not touched here; it changes with the next status record.
bool CPoolModel::EnableRemotes(int on) {
    CQMQuery query;
    CQMMSG* reply = nullptr;
    return query.AskReply(&reply, pool::kMsgEnableRemotes, {m_nControllerID, on ? 1 : 0}) == 1;
}

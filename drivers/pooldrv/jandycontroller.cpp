/*
 * Talks to the pool adapter one command at a time and keeps the settings that are saved with the
 * house. Control and the query methods only fill m_queues; HasCommand decides when the next entry
 * may go, ProcessCommand writes it, and ProcessIncomingData ends the wait when an answer line
 * arrives. m_bAwaiting, m_replyTimer and m_nReplyMs carry that exchange between them.
 * ProcessStatusQuery adds the periodic questions, steered by flags and timers that the other
 * methods set.
 */
#include "drivers/pooldrv/jandycontroller.h"

#include <algorithm>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/pooldrv/poolnames.h"
#include "platform/clock.h"
#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr int kCheckedCommand = 1699;
constexpr int kPoolFamily = 12;
constexpr int kOptionBits = (1 << 2) | (1 << 15);

CQMString TypeNameOf(CSystemComponentDef* def) { return def ? def->TypeName() : CQMString("Jandy AquaLink RS"); }

void NotifyWrite() {
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

}  // namespace

CJandyController::CJandyController(CSystemComponentDef* def)
    : CPoolController(def), CDeviceInterface(256, 1000, TypeNameOf(def)), m_nFeatures(pool::kJandy) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    SetStatusQueryPeriod(kPollMs);
    // SetHeatSP clamps to these limits, so they need values before the adapter has reported
    // anything.
    RegisterStatus(kPoolSPMin, 35, 0);
    RegisterStatus(kPoolSPMax, 104, 0);
    RegisterStatus(kSpaSPMin, 35, 0);
    RegisterStatus(kSpaSPMax, 104, 0);
    for (int id : {kAirTemp, kPoolTemp, kSpaTemp, kPoolHeatSP, kSpaHeatSP, kPoolCoolSP}) RegisterStatus(id, 0, 0);
    SetOnline(1);
    // Added to the flags the base classes have set, not put in their place.
    SetComponentFlags(ComponentFlags() | kOptionBits);
}

// The job works on this object, so it must have ended before the members go.
CJandyController::~CJandyController() { StopConfiguring(); }

// Reads the fields in exactly the order WriteData puts them. The numbers go into locals first, so
// a read that fails midway leaves the model, the options and the pump setting unchanged; the names
// are read straight into their array.
int CJandyController::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CPoolController::ReadData(file, version)) return 0;
    std::uint32_t features = 0;
    std::int32_t model = 0, spa = 0, solar = 0, cleaner = 0, twoSpeed = 0, waterfall = 0, names = 0;
    if (!file->ReadDWORD(features) || !file->ReadInt(model) || !file->ReadInt(spa) || !file->ReadInt(solar) || !file->ReadInt(cleaner) ||
        !file->ReadInt(twoSpeed) || !file->ReadInt(waterfall) || !file->ReadInt(names))
        return 0;
    // The stored count is brought into the array's range before it drives the loop over
    // m_customNames.
    if (names < 0 || names > jandy::kCircuits) {
        AssertWrap("jandycontroller", __LINE__);
        names = std::clamp(names, 0, jandy::kCircuits);
    }
    for (int i = 0; i < names; ++i)
        if (!file->ReadString(m_customNames[static_cast<std::size_t>(i)])) return 0;
    // Data older than kPumpConfigVersion has no such field and means a single pump.
    std::int32_t pumps = kSinglePump;
    if (version >= kPumpConfigVersion && !file->ReadInt(pumps)) return 0;
    m_nFeatures = features;
    m_nModel = model;
    m_bHasSpa = spa != 0;
    m_bSolar = solar != 0;
    m_bCleaner = cleaner != 0;
    m_bTwoSpeedPump = twoSpeed != 0;
    m_bWaterfall = waterfall != 0;
    // Any value other than kTwoPumps counts as a single pump, as in SetConfigDropList.
    m_nPumpConfig = pumps == kTwoPumps ? kTwoPumps : kSinglePump;
    CEventServer::CheckCommand(ID(), kCheckedCommand, kPoolFamily, 1);
    return 1;
}

int CJandyController::WriteData(CQMFile* file, int version) {
    if (!WriteClientData(file, version) || !CPoolController::WriteData(file, version)) return 0;
    // The && chain stops at the first failed write, and ok carries that through the steps below,
    // so nothing is written after a failure.
    bool ok = file->WriteDWORD(m_nFeatures) && file->WriteInt(m_nModel) && file->WriteInt(m_bHasSpa) && file->WriteInt(m_bSolar) &&
              file->WriteInt(m_bCleaner) && file->WriteInt(m_bTwoSpeedPump) && file->WriteInt(m_bWaterfall) && file->WriteInt(jandy::kCircuits);
    for (const CQMString& name : m_customNames) ok = ok && file->WriteString(name);
    if (version >= kPumpConfigVersion) ok = ok && file->WriteInt(m_nPumpConfig);
    return ok ? 1 : 0;
}

int CJandyController::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    // The list's layout is the current value, the number of entries, then a text and its value for
    // each entry. The 2 must follow the entries when one is added.
    msg->PutInt(m_nPumpConfig);
    msg->PutInt(2);
    msg->PutString(CQMString("Single Pump System"));
    msg->PutInt(kSinglePump);
    msg->PutString(CQMString("Two Pump System (Pool & Spa)"));
    msg->PutInt(kTwoPumps);
    return 1;
}

void CJandyController::SetConfigDropList(int value) {
    m_nPumpConfig = value == kTwoPumps ? kTwoPumps : kSinglePump;
    NotifyWrite();
}

int CJandyController::PoolDelay() {
    const CPoolCircuit* pump = CircuitByDeviceID(jandy::kPump);
    // There may be no such circuit, as before the first installation; the delay is then 0.
    // SpaDelay does the same for a model without a spa.
    return pump ? pump->delay : 0;
}

int CJandyController::SpaDelay() {
    const CPoolCircuit* spa = CircuitByDeviceID(jandy::kSpa);
    return spa ? spa->delay : 0;
}

CQMString CJandyController::CircuitName(CPoolCircuit* circuit) {
    if (!circuit) return CQMString("Unknown");
    const int index = circuit->deviceId;
    // The range is tested before the array is touched, and an empty custom name falls through to
    // the built-in one.
    if (index >= 0 && index < jandy::kCircuits && !m_customNames[static_cast<std::size_t>(index)].IsEmpty())
        return m_customNames[static_cast<std::size_t>(index)];
    return jandy::DisplayName(index);
}

int CJandyController::SetCustomName(int index, const CQMString& name) {
    if (index < 0 || index >= jandy::kCircuits) return 0;
    // An empty name is accepted and brings the default back through CircuitName.
    m_customNames[static_cast<std::size_t>(index)] = name;
    if (CSystem* system = CSystem::Instance()) {
        system->NotifyWrite();
        system->NotifyConfigChanged();
    }
    return 1;
}

int CJandyController::LoadCustomNames(CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(jandy::kCircuits);
    for (const CQMString& name : m_customNames) msg->PutString(name);
    return 1;
}

int CJandyController::GetCircuitNames(CQMMSG* msg, int first, int count) {
    if (!msg) return 0;
    // Cut to what the table still has: 10 names asked from three before its end give 3, and a
    // start beyond the end gives 0.
    const int n = std::clamp(std::min(count, jandy::kCircuits - first), 0, jandy::kCircuits);
    msg->PutInt(n);
    for (int i = 0; i < n; ++i) msg->PutString(jandy::DisplayName(first + i));
    return 1;
}

int CJandyController::HasCircuitType(int type) {
    // Every type is offered except those from kSAM to kColorWheel and kIntelliBrite.
    return !((type >= pool::kSAM && type <= pool::kColorWheel) || type == pool::kIntelliBrite);
}

int CJandyController::RestartCom() {
    Trace(" ");
    Trace("Restart Com ...");
    AssertWrap("jandycontroller", __LINE__);
    // Emptied first, so the reset is not queued behind commands meant for the old session.
    m_queues.Clear();
    Control("RST", kResetMs);
    return 1;
}

void CJandyController::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    if (!connected) return;
    Trace("Jandy Connected ...");
    m_queues.Clear();
    // The reset comes before the two settings, and each has its own time limit. They go out
    // singly, as HasCommand holds the next one back until the last is answered or timed out.
    Control("RST", kResetMs);
    Control("ECHO=OFF", kSetupMs);
    Control("COSMSGS=ON", kSetupMs);
    m_nConnectMask = 3;
}

void CJandyController::Control(const std::string& text, std::uint32_t timeoutMs) { m_queues.Control(CJandyCommand(text, timeoutMs)); }

int CJandyController::HasCommand() {
    if (m_bAwaiting) {
        // A query with kQueryMs blocks the queue for up to 5000 ms; at 5001 it is given up and the
        // next may go. A reset that gets no answer is not traced as a timeout.
        if (m_replyTimer.Elapsed() <= m_nReplyMs) return 0;
        if (m_onWire != "RST") Trace("Command timed out");
        m_bAwaiting = false;
    }
    return m_queues.HasCommand() ? 1 : 0;
}

int CJandyController::ProcessCommand() {
    const std::optional<CJandyCommand> command = m_queues.Take();
    // An empty queue is no error.
    if (!command) return 1;
    m_onWire = command->Text();
    m_nReplyMs = command->timeoutMs;
    m_replyTimer.Restart();
    m_bAwaiting = true;
    // The trace stops at the carriage return to stay on one line; a line without one is shown
    // whole.
    if (TraceOn()) Trace("send Jandy MSG: %s  (%u)", command->line.substr(0, command->line.find('\r')).c_str(), platform::TickCount());
    Write(command->line.data(), static_cast<int>(command->line.size()));
    return 1;
}

int CJandyController::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    m_lines.Append(bytes, n);
    std::string line;
    // The bytes may end in the middle of a line or hold several, so every complete line is taken
    // and m_lines keeps the rest for the next call.
    while (m_lines.NextLine(line)) {
        // A line beginning with J does not count as the answer to the command on the wire, though
        // it does restart the quiet timer.
        if (line[0] != 'J') m_bAwaiting = false;
        m_receiveTimer.Restart();
        HandleLine(line);
        if (!m_bAwaiting) Trace("> ACK");
    }
    return 1;
}

int CJandyController::ProcessStatusQuery() {
    if (m_bRestart && m_restartTimer.Elapsed() > kRestartMs) {
        m_bRestart = false;
        RestartCom();
    }
    if (m_bQueryAll) {
        m_bQueryAll = false;
        QueryMainStatus();
        QueryAuxStatus();
        // The lights are asked through the flag, so this request too waits for the time after a
        // heat change.
        m_bLightsQuery = true;
    }
    // Until that time has passed the flag stays set, so the query is put off and not lost.
    if (m_bLightsQuery && m_heatChange.Elapsed() > kLightsAfterHeatMs) {
        m_bLightsQuery = false;
        Control("LEDS ?");
    }
    // Polls only after 20 seconds without a line. Queries still queued hold back another round, so
    // a silent adapter does not get a new set on every 100 ms poll.
    if (m_receiveTimer.Elapsed() > kQuietMs && m_queues.NControl() == 0 && m_queues.NQueries() == 0) QueryMainStatus();
    return 1;
}

void CJandyController::QueryMainStatus() {
    Trace(" ");
    Trace("QueryAllMainStatus");
    for (const char* query : {"POOLTMP?", "POOLSP?", "SPATMP?", "SPASP?", "AIRTMP?"}) m_queues.Query(CJandyCommand(query, kQueryMs));
    // Solar temperature is asked only where solar was found, making six queries instead of five.
    if (m_bSolar) m_queues.Query(CJandyCommand("SOLTMP?", kQueryMs));
}

void CJandyController::QueryAuxStatus() {
    Trace("QueryAllAuxCircuitStatus");
    // Circuits with a device id below kAux1 are not asked here.
    for (int i = 0; i < NCircuits(); ++i)
        if (const CPoolCircuit* circuit = Circuit(i); circuit && circuit->deviceId >= jandy::kAux1)
            m_queues.Query(CJandyCommand(std::string(jandy::CommandName(circuit->deviceId)) + "?", kQueryMs));
}

/*
 * Runs the request and answer cycle of one bus. Work is queued as commands, sorted and merged, and
 * the answer goes to the state that the sent command chose. SendCommand() keeps a copy of the
 * command, so a timeout or a rejection can repeat it. Link-up queues the configuration writes and
 * then asks for status, and a status query in idle queues the reads. The link lock covers parsing
 * and the timeout check; the queue lock covers the count and the walks that look for status reads.
 */
#include "drivers/carrierdrv/interfaceczii_com.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "drivers/carrierdrv/interfacecziistates.h"
#include "drivers/carrierdrv/thermostatczii.h"
#include "drivers/infrastructure_drv/hexdumptext.h"
#include "platform/clock.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "CZII_Interface_COM";
constexpr int kNoCommThreadLine = 511;
constexpr int kNotBridgeClientLine = 1207;
constexpr int kClimateFamily = 4;
constexpr int kAutoMode = 2;

CInterfaceCZII_COM::Command* EntryOf(void* queued) { return static_cast<CInterfaceCZII_COM::Command*>(queued); }

// The queue's order, highest first: error reads, then writes and the discovery, then status reads.
int QueueClass(const CInterfaceCZII_COM::Command& command) {
    // This test comes first because an error read also targets the status state and would
    // otherwise rank 0. A schedule write ranks 1, a temperature read 0.
    if (command.IsErrorRead()) return 2;
    return command.TargetState() != CInterfaceCZII_COM::kStatusQuery ? 1 : 0;
}

// The master counts days from Sunday (1) to Saturday (7).
int CZIIDayNow(const platform::SystemTime& now) { return now.wDayOfWeek + 1; }

}  // namespace

CInterfaceCZII_COM::CInterfaceCZII_COM(CDeviceInterfaceDef* def) : CInterfaceCZII(def, kReceiveSize, kNetworkParam) {
    // Port mode 2: the bus is RS-485.
    SetDefaultSerial(2, 9600, 0, 0, 8, 1);
    Start();
}

CInterfaceCZII_COM::~CInterfaceCZII_COM() {
    Stop();
    // The interface owns these rows but hands them out as raw pointers, so no thermostat may still
    // be using one here. A row that was never read is null, which delete accepts.
    delete m_pSetpointRow.load();
    delete m_pOperatingRow.load();
    delete m_pHumidityRow.load();
}

void CInterfaceCZII_COM::Build() {
    auto* idle = new CSt_Idle(this);
    AddState(idle);
    AddState(new CSt_StatusQuery(this));
    AddState(new CSt_Config(this));
    AddState(new CSt_DiscoverTStats(this));
    using namespace czii;
    AddTransition(new CTr_IdleStatus(this));
    AddTransition(new CTr_IdleConfig(this));
    AddTransition(new CTr_IdleDiscoverTStats(this));
    AddTransition(new CTr_StatusIdle(this));
    AddTransition(new CTr_ConfigIdle(this));
    AddTransition(new CTr_DiscoverTStatsIdle(this));
    SetInitialState(idle);
}

const char* CInterfaceCZII_COM::InterfaceStateText(int stateId) {
    switch (stateId) {
        // The texts are all padded or cut to seven characters, which keeps the trace columns
        // aligned.
        case kIdle: return "Idle   ";
        case kStatusQuery: return "Status ";
        case kConfig: return "Config ";
        case kDiscoverTStats: return "Discovr";
        default: return "Unknown";
    }
}

// Null when there is no current state or it is of another class, so callers test the result.
CInterfaceCZII_COM::CCZII_Interface_State* CInterfaceCZII_COM::Current() { return dynamic_cast<CCZII_Interface_State*>(CurrentState()); }

int CInterfaceCZII_COM::NQueued() {
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    return m_commandQueue.GetCount();
}

// Null for a zone without a client and also for a client of another class; the zone loops rely on
// this to skip it.
CThermostatCZII* CInterfaceCZII_COM::ThermostatOfZone(int zone) { return dynamic_cast<CThermostatCZII*>(ClientByDeviceNetID(zone)); }

void CInterfaceCZII_COM::OnInterfaceIdle() {
    {
        CQMCriticalLock lock(m_linkLock, kSource, __LINE__);
        CCZII_Interface_State* state = Current();
        // The timeout is checked only outside idle, where a request is outstanding. Going back to
        // idle makes the link ready again, so the next queued command can leave.
        if (state && state->ID() != kIdle && CheckCommandTimeout()) GotoState(kIdle);
    }
    // Runs after the lock is released and after a timed-out state has been left.
    CInterfaceCZII::OnInterfaceIdle();
}

void CInterfaceCZII_COM::SendCommand(CDeviceNetworkCmd* cmd) {
    CInterfaceCZII::SendCommand(cmd);
    if (auto* command = dynamic_cast<Command*>(cmd)) {
        // The copy gives a later retry its frame and target state without depending on how long
        // cmd lives.
        m_pLastCommand = std::make_unique<Command>(*command);
        GotoState(command->TargetState());
    }
}

void CInterfaceCZII_COM::BeginDiscovery() {
    CInterfaceCZII::BeginDiscovery();
    // The zone count in the access row decides which thermostats are made, and the target state
    // routes the answer to the discovery's own reply handler.
    QueueBlockCommand(CMessageCZII::kRead, new CDataBlockCZII_Access(), kDiscoverTStats, 0);
}

void CInterfaceCZII_COM::QueueBlockCommand(int function, CDataBlockCZII* row, int targetState, int atHead) {
    QueueCommand(new Command(function, row, targetState), atHead);
}

void CInterfaceCZII_COM::QueueStatusCycle() {
    for (int zone = 1; zone <= CDataBlockCZII::kZones; ++zone)
        if (CThermostatCZII* thermostat = ThermostatOfZone(zone)) thermostat->TraceStatus();
    const auto read = [this](CDataBlockCZII* row) { QueueBlockCommand(CMessageCZII::kRead, row, kStatusQuery, 0); };
    // With thermostats on zones 1 and 2, a cycle is 1 clock read, 14 schedule reads and 4 further
    // reads, 19 in all. The stable sort in PrioritizeQueue() keeps them in this order.
    read(new CDataBlockCZII_Time());
    for (int zone = 1; zone <= CDataBlockCZII::kZones; ++zone)
        if (ThermostatOfZone(zone))
            for (int day = 1; day <= CDataBlockCZII_Schedule::kDays; ++day) read(new CDataBlockCZII_Schedule(zone, day));
    read(new CDataBlockCZII_Temperature());
    read(new CDataBlockCZII_Operating());
    read(new CDataBlockCZII_Setpoint());
    read(new CDataBlockCZII_Humidity());
}

bool CInterfaceCZII_COM::StatusReadsQueued() {
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    for (CQMPos pos = m_commandQueue.GetHeadPosition(); pos;) {
        const Command* entry = EntryOf(m_commandQueue.GetNext(pos));
        // An error read shares the target state but is no part of a cycle, so one waiting alone
        // does not hold back the next cycle.
        if (entry->TargetState() == kStatusQuery && !entry->IsErrorRead()) return true;
    }
    return false;
}

// Targets the status state because that state's reply handler passes the error row on to
// ReportError().
void CInterfaceCZII_COM::QueueErrorRead() { QueueBlockCommand(CMessageCZII::kRead, new CDataBlockCZII_Error(), kStatusQuery, 1); }

void CInterfaceCZII_COM::RetryLastCommand() {
    if (!m_pLastCommand) return;
    auto* again = new Command(*m_pLastCommand);
    // The kept command's own count stays as it is; the raised count takes its place when
    // SendCommand() stores a copy of the retry.
    again->SetRetryCount(m_pLastCommand->RetryCount() + 1);
    QueueCommand(again, 1);
}

void CInterfaceCZII_COM::PurgeStatusCommands() {
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    for (CQMPos pos = m_commandQueue.GetHeadPosition(); pos;) {
        // GetNext() moves pos on, so the entry's own position is saved first and removing it does
        // not disturb the walk.
        CQMPos at = pos;
        Command* entry = EntryOf(m_commandQueue.GetNext(pos));
        if (entry->TargetState() != kStatusQuery || entry->IsErrorRead()) continue;
        m_commandQueue.RemoveAt(at);
        // The queue holds plain pointers, so an entry taken out here must also be deleted here.
        delete entry;
    }
}

void CInterfaceCZII_COM::WriteClock() {
    // Read once, so that day, hour, minute and second belong to the same moment.
    const platform::SystemTime now = platform::LocalTime();
    QueueBlockCommand(CMessageCZII::kWrite, new CDataBlockCZII_Time(CZIIDayNow(now), now.wHour, now.wMinute, now.wSecond), kConfig, 0);
}

void CInterfaceCZII_COM::ConfigureBus() {
    WriteClock();
    for (int zone = 1; zone <= CDataBlockCZII::kZones; ++zone) {
        CThermostatCZII* thermostat = ThermostatOfZone(zone);
        if (!thermostat) continue;
        // Held for as long as the schedule pointer is in use. The mutex is recursive, so calls
        // made under it may lock it again on this thread.
        std::lock_guard<std::recursive_mutex> lock(thermostat->ScheduleLock());
        if (const CHVACSchedule* schedule = thermostat->ActiveSchedule()) {
            thermostat->WriteSchedule(*schedule);
            thermostat->RegisterProgramState(CHVACState::kFollowSchedule);
        } else {
            Trace("ERROR: Schedule must be enabled");
        }
    }
    auto* operating = new CDataBlockCZII_Operating({kAutoMode, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Queueing passes the row's ownership to the command; a row that is not queued has to be
    // deleted here.
    if (operating->IsValid())
        QueueBlockCommand(CMessageCZII::kWrite, operating, kConfig, 0);
    else
        delete operating;
}

int CInterfaceCZII_COM::AddZoneThermostat(int zone) {
    // A zone number already taken by a client of whatever type is left alone, so a repeated
    // discovery makes no duplicates.
    if (ClientByDeviceNetID(zone)) return 0;
    CSystem* system = CSystem::Instance();
    if (!system) return 0;
    char name[16];
    std::snprintf(name, sizeof name, "Zone %d", zone);
    if (!AttachNewComponent(kClimateFamily, CThermostatCZII::kTypeId, CQMString(name), zone, kSource, kNotBridgeClientLine)) return 0;
    system->NotifyLayoutChanged();
    return 1;
}

void CInterfaceCZII_COM::ReportDiscoveryError(int code, const char* text) {
    SetDiscoverySuccess(0);
    if (TraceOn()) Trace("Discovery ERROR (%d): %s", code, text);
}

void CInterfaceCZII_COM::RegisterModeOnEveryZone(int mode) {
    for (int zone = 1; zone <= CDataBlockCZII::kZones; ++zone)
        if (CThermostatCZII* thermostat = ThermostatOfZone(zone)) thermostat->RegisterMode(mode);
}

void CInterfaceCZII_COM::OnLinkStateChanged(int state) {
    if (state != 0) {
        Trace("CarrierInterfaceCOM CONNECTED.");
        ConfigureBus();
        // Asks at once instead of waiting for the next regular query. It queues a cycle only if
        // the machine is idle and no status read is waiting.
        OnStatusQuery();
        return;
    }
    Trace("CarrierInterfaceCOM DISCONNECTED.");
    RegisterModeOnEveryZone(CThermostatCZII::kNoMode);
}

int CInterfaceCZII_COM::AcceptsClientType(int typeId) { return typeId == CThermostatCZII::kTypeId ? 1 : 0; }

void CInterfaceCZII_COM::OnReset() {
    // Must come before the discovery begins, or the purge would take the access read just queued.
    PurgeCommands();
    BeginDiscovery();
}

int CInterfaceCZII_COM::OnStatusQuery() {
    CCZII_Interface_State* state = Current();
    return state ? state->OnIdle() : 0;
}

void CInterfaceCZII_COM::TraceFrame(const char* direction, const char* stateName, const CMessageCZII& message, const char* tail) {
    const CDataBlockCZII& row = message.Block();
    char text[96];
    std::snprintf(text, sizeof text, "%s: (%s): %s (%2d/%2d) %s%s", direction, stateName, CDataBlockCZII::BlockText(row.Id()), row.Table(), row.Row(),
                  FunctionText(message.Function()), tail);
    // The dump is passed as an argument, so a percent sign in it is not taken for a format.
    Trace("%s", HexDumpText(text, row.Data(), row.Length()).c_str());
}

void CInterfaceCZII_COM::ParseReceiveBuffer() {
    CQMCriticalLock lock(m_linkLock, kSource, __LINE__);
    while (FindFrameStart()) {
        const int end = FrameEndIndex();
        if (end < 1) return;  // the rest of the frame is still on its way
        // A frame that gives no message (its CRC, an unknown row) still costs its bytes.
        if (const std::unique_ptr<CMessageCZII> message = CMessageCZII::Parse(ReceiveBuffer(), end + 1)) {
            CCZII_Interface_State* state = Current();
            if (TraceOn()) TraceFrame("RCVD", InterfaceStateText(state ? state->ID() : -1), *message, "    ");
            if (state) state->OnReply(*message);
        }
        // The end is an index, so the length is one more. With 14 bytes waiting and a frame ending
        // at index 10, 11 bytes go and 3 stay, too few to go on with, and the loop stops until
        // more arrive.
        ConsumeReceived(end + 1);
        if (ReceiveCount() <= 4) return;
    }
}

void CInterfaceCZII_COM::PrioritizeQueue() {
    std::vector<void*> queued;
    while (!m_commandQueue.IsEmpty()) queued.push_back(m_commandQueue.RemoveHead());
    // Stable, so equal classes keep their order and a retry put at the head stays first within its
    // class, though a status retry still falls behind waiting writes. Status A, write B, error
    // read C, status D becomes C, B, A, D.
    std::stable_sort(queued.begin(), queued.end(), [](void* a, void* b) { return QueueClass(*EntryOf(a)) > QueueClass(*EntryOf(b)); });
    for (void* entry : queued) m_commandQueue.AddTail(entry);
}

int CInterfaceCZII_COM::IsSameWrite(const CDeviceNetworkCmd& a, const CDeviceNetworkCmd& b) {
    const auto* first = dynamic_cast<const Command*>(&a);
    const auto* second = dynamic_cast<const Command*>(&b);
    // Reads never match, so only writes can supersede one another.
    if (!first || !second || first->Function() != CMessageCZII::kWrite || second->Function() != CMessageCZII::kWrite) return 0;
    const CDataBlockCZII& x = first->Row();
    const CDataBlockCZII& y = second->Row();
    // Only the row's identity is compared, not its contents: two writes with different values for
    // one row still match.
    return x.Id() == y.Id() && x.Table() == y.Table() && x.Row() == y.Row() ? 1 : 0;
}

void CInterfaceCZII_COM::MergeQueuedCommands() {
    MergeSuperseded([](const CDeviceNetworkCmd& earlier, const CDeviceNetworkCmd& later) { return IsSameWrite(earlier, later) != 0; });
}

void CInterfaceCZII_COM::OnCommandSent(CDeviceNetworkCmd* cmd) {
    const auto* command = dynamic_cast<Command*>(cmd);
    if (!command || !TraceOn()) return;
    char tail[8];
    // The first send is traced as 0, the last permitted retry as 2.
    std::snprintf(tail, sizeof tail, " (%1d)", command->RetryCount());
    TraceFrame("SENT", InterfaceStateText(command->TargetState()), command->CZIIMessage(), tail);
}

void CInterfaceCZII_COM::OnCommandTimeout(int elapsedMs) {
    CBridge* link = CommThread();
    // Without a comm thread only the error count below is skipped; the retry handling still runs.
    if (!link) AssertWrap(kSource, kNoCommThreadLine);
    if (!m_pLastCommand) return;
    const Command& last = *m_pLastCommand;
    if (TraceOn())
        Trace("     TIMEOUT %.1f sec, Command: %s %s", elapsedMs / 1000.0, CDataBlockCZII::BlockText(last.Row().Id()), FunctionText(last.Function()));
    if (link) link->AddNReceiveErrors(1);
    // Counts 0 and 1 lead to a retry, count 2 gives up: three sends at five seconds each, so about
    // 15 seconds pass before a silent master is treated as gone.
    if (last.RetryCount() < kMostRetries) {
        RetryLastCommand();
        return;
    }
    // The waiting status reads go, as each could run through the same timeouts again. Queued
    // writes stay.
    PurgeStatusCommands();
    // An error read that itself went unanswered must not queue another, or the reads would follow
    // each other without end.
    if (!last.IsErrorRead()) QueueErrorRead();
    CCZII_Interface_State* state = Current();
    // Relies on the machine still being in the state that waited, so the move back to idle has to
    // come after this handler.
    if (state && state->ID() == kDiscoverTStats) {
        // Without an end the configuration client would wait for the discovery for ever.
        ReportDiscoveryError(0, "No answer to the access row read");
        EndDiscovery();
    }
    RegisterModeOnEveryZone(CThermostatCZII::kNoMode);
}

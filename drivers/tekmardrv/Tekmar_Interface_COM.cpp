/*
 * Runs the request-and-reply cycle with the gateway. Commands wait in a queue, and SendCommand
 * keeps a copy of the one it sends and enters the state that command names. ParseReceiveBuffer
 * cuts the received bytes into frames and hands each parsed report to the current state, while
 * OnInterfaceIdle goes back to Idle when a reply is overdue. m_linkLock covers both the parsing
 * and that timeout check, so the two cannot act on the state at the same time; m_queueLock guards
 * the walks through the queue.
 */
#include "drivers/tekmardrv/Tekmar_Interface_COM.h"

#include <cstdio>

#include "drivers/infrastructure_drv/hexdumptext.h"
#include "drivers/infrastructure_drv/numberconvert.h"
#include "drivers/tekmardrv/Tekmar_COM_States.h"
#include "drivers/tekmardrv/Tekmar_TStat.h"
#include "drivers/tekmardrv/tekmarnames.h"
#include "varkel/house/numericinput.h"
#include "varkel/io/ioserver.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "Tekmar_Interface_COM";
constexpr int kNoBridgeLine = 466;
constexpr int kNotBridgeClientLine = 676;
constexpr int kStatusQueryParam = 5000;
constexpr int kClimateFamily = 4;
// A kEnd byte directly after kEscape is data and does not close the frame; FindFrameEnd depends on
// this.
constexpr std::uint8_t kStart = 0xCA;
constexpr std::uint8_t kEnd = 0x35;
constexpr std::uint8_t kEscape = 0x2F;

// The cast is unchecked, so every entry of a queue read through it has to be a Command.
CInterfaceTekmar_COM::Command* EntryOf(void* queued) { return static_cast<CInterfaceTekmar_COM::Command*>(queued); }

// The type test matters: Poll queues requests with the same method numbers and a value of 0, and
// these must not count as set point changes.
bool IsSetpointUpdate(const CInterfaceTekmar_COM::Command& command) {
    const int number = command.Method().Number();
    return command.Type() == kTekmarUpdate && (number == CTekmarMethod_HeatSetpoint::kNumber || number == CTekmarMethod_CoolSetpoint::kNumber ||
                                               number == CTekmarMethod_SlabSetpoint::kNumber);
}

}  // namespace

CInterfaceTekmar_COM::Command::Command(int type, CTekmarMethod* method, int targetState)
    : CDeviceNetworkCmd(new CMessageTekmar(type, method), targetState) {}

CInterfaceTekmar_COM::CInterfaceTekmar_COM(CDeviceInterfaceDef* def) : CInterfaceTekmar(def, kReceiveSize, kStatusQueryParam) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    // Started last, so that the serial defaults are already in place.
    Start();
}

// Stopped here, while m_pLastCommand and this class's overrides still exist; after this body they
// are gone.
CInterfaceTekmar_COM::~CInterfaceTekmar_COM() { Stop(); }

void CInterfaceTekmar_COM::Build() {
    auto* idle = new CSt_Idle(this);
    AddState(idle);
    AddState(new CSt_StatusQuery(this));
    AddState(new CSt_ConfigureNode(this));
    AddState(new CSt_DiscoverTStats(this));
    using namespace tekmar;
    AddTransition(new CTr_IdleStatus(this));
    AddTransition(new CTr_IdleConfig(this));
    AddTransition(new CTr_IdleDiscoverTStats(this));
    AddTransition(new CTr_StatusIdle(this));
    AddTransition(new CTr_ConfigIdle(this));
    AddTransition(new CTr_DiscoverTStatsIdle(this));
    // Idle has to be the first state, because commands may leave in no other.
    SetInitialState(idle);
}

// The names are all seven characters wide to keep the trace columns aligned. ParseReceiveBuffer
// passes -1 when there is no state, which gives "Unknown".
const char* CInterfaceTekmar_COM::StateName(int stateId) {
    switch (stateId) {
        case kIdle: return "Idle   ";
        case kStatusQuery: return "Status ";
        case kConfigureNode: return "Config ";
        case kDiscoverTStats: return "Discovr";
        default: return "Unknown";
    }
}

// Null when there is no current state or it is of another class, so callers test the result.
CInterfaceTekmar_COM::CTekmar_Interface_State* CInterfaceTekmar_COM::Current() {
    return dynamic_cast<CTekmar_Interface_State*>(CurrentState());
}

int CInterfaceTekmar_COM::NQueued() {
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    return m_commandQueue.GetCount();
}

void CInterfaceTekmar_COM::OnInterfaceIdle() {
    {
        // Held over both the check and the move, so that no reply is parsed between them, and
        // released before the base class does its idle work.
        CQMCriticalLock lock(m_linkLock, kSource, __LINE__);
        CTekmar_Interface_State* state = Current();
        // The move to Idle follows the check because OnCommandTimeout compares the current state
        // with kDiscoverTStats.
        if (state && state->ID() != kIdle && CheckCommandTimeout()) GotoState(kIdle);
    }
    CInterfaceTekmar::OnInterfaceIdle();
}

void CInterfaceTekmar_COM::SendCommand(CDeviceNetworkCmd* cmd) {
    CInterfaceTekmar::SendCommand(cmd);
    if (auto* command = dynamic_cast<Command*>(cmd)) {
        // A copy, so that OnCommandTimeout can still read the address and method whatever has
        // become of cmd by then.
        m_pLastCommand = std::make_unique<Command>(*command);
        // Entering a state other than Idle clears the ready flag, which holds back the next
        // command until the reply or the timeout.
        GotoState(command->TargetState());
    }
}

void CInterfaceTekmar_COM::BeginDiscovery() {
    CInterfaceTekmar::BeginDiscovery();
    QueueNewCommand(kTekmarRequest, new CTekmarMethod_DeviceInventory(0), kDiscoverTStats, 0);
}

void CInterfaceTekmar_COM::QueueNewCommand(int type, CTekmarMethod* method, int targetState, int atHead) {
    QueueCommand(new Command(type, method, targetState), atHead);
}

template <typename Drop>
void CInterfaceTekmar_COM::RemoveQueued(Drop drop) {
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    for (CQMPos pos = m_commandQueue.GetHeadPosition(); pos;) {
        CQMPos at = pos;
        // GetNext moves pos on before the entry is removed, so RemoveAt cannot invalidate the
        // position the loop continues from.
        Command* entry = EntryOf(m_commandQueue.GetNext(pos));
        if (!drop(*entry)) continue;
        m_commandQueue.RemoveAt(at);
        delete entry;
    }
}

void CInterfaceTekmar_COM::RemoveCommandsForAddress(int address) {
    RemoveQueued([address](const Command& entry) { return entry.Method().Address() == address; });
}

void CInterfaceTekmar_COM::RemoveStatusQueries() {
    RemoveQueued([](const Command& entry) {
        // The network-error query has the same target state as the status queries, so only its
        // method number spares it.
        return entry.TargetState() == kStatusQuery && entry.Method().Number() != CTekmarMethod_NetworkError::kNumber;
    });
}

void CInterfaceTekmar_COM::PollNext() {
    if (auto* thermostat = dynamic_cast<CThermostatTekmar*>(NextPollClient())) thermostat->Poll();
    // Queued even when there is no thermostat to poll.
    QueueNewCommand(kTekmarRequest, new CTekmarMethod_OutdoorTemperature(0), kStatusQuery, 0);
}

CThermostatTekmar* CInterfaceTekmar_COM::ThermostatByAddress(int address) {
    return dynamic_cast<CThermostatTekmar*>(ClientByDeviceNetID(address));
}

int CInterfaceTekmar_COM::AddThermostat(int address) {
    // A client that already has the address is left as it is, so an inventory that repeats an
    // address makes no duplicate.
    if (ClientByDeviceNetID(address)) return 0;
    CSystem* system = CSystem::Instance();
    if (!system) return 0;
    if (system->NHVAC() == 0) system->NotifyLayoutChanged();
    char name[32];
    // Address 7 gives "Tekmar #0007".
    std::snprintf(name, sizeof name, "Tekmar #%04d", address);
    return AttachNewComponent(kClimateFamily, CThermostatTekmar::kTypeId, CQMString(name), address, kSource, kNotBridgeClientLine) ? 1 : 0;
}

void CInterfaceTekmar_COM::OnOutdoorTemperature(int raw) {
    CNumericInput* input = InputByUserData(kOutdoorInput);
    if (!input) return;
    // Whole degrees, halves away from zero.
    if (input->Set(RoundToInt((raw - 850) * 0.1))) CIOServer::RegisterNumericChange(input->ID());
}

void CInterfaceTekmar_COM::OnLinkStateChanged(int state) {
    if (state != 0) {
        Trace("TekmarInterfaceCOM CONNECTED.");
        QueueNewCommand(kTekmarUpdate, new CTekmarMethod_SetbackEnable(0), kStatusQuery, 0);
        return;
    }
    Trace("TekmarInterfaceCOM DISCONNECTED.");
    // Each thermostat stays lost until a mode report arrives while it has no timeout mark.
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* thermostat = dynamic_cast<CThermostatTekmar*>(Client(i))) thermostat->RegisterHVACState(CHVACSystem::kLost);
}

int CInterfaceTekmar_COM::AcceptsClientType(int typeId) { return typeId == CThermostatTekmar::kTypeId ? 1 : 0; }

void CInterfaceTekmar_COM::OnReset() {
    // Purging comes first; the other way round it would throw away the inventory request that
    // BeginDiscovery queues.
    PurgeCommands();
    BeginDiscovery();
}

int CInterfaceTekmar_COM::OnStatusQuery() {
    CTekmar_Interface_State* state = Current();
    return state ? state->OnIdle() : 0;
}

void CInterfaceTekmar_COM::FindFrameStart() {
    // Dropping stops at a start byte, or right after a dropped 2F.
    int skip = 0;
    while (skip < ReceiveCount() && ReceiveBuffer()[skip] != kStart)
        if (ReceiveBuffer()[skip++] == kEscape) break;
    // With neither a start byte nor a 2F in the buffer, everything is dropped and the caller finds
    // it empty.
    ConsumeReceived(skip);
}

// Starts at index 1 so that the byte before is always there to test. In CA 02 2F 35 07 35 the 35
// at index 3 follows a 2F and is passed over, and the result is 5.
int CInterfaceTekmar_COM::FindFrameEnd() {
    const std::uint8_t* bytes = ReceiveBuffer();
    for (int i = 1; i < ReceiveCount(); ++i)
        if (bytes[i] == kEnd && bytes[i - 1] != kEscape) return i;
    return -1;
}

void CInterfaceTekmar_COM::TraceFrame(const char* direction, const char* stateName, int type, const CTekmarMethod& method) {
    char text[96];
    std::snprintf(text, sizeof text, "%s: (%s): %04d %s %s", direction, stateName, method.Address(), MessageTypeName(type), MethodName(method.Number()));
    // The text goes through "%s" so that a percent sign in the dump is not read as a format.
    Trace("%s", HexDumpText(text, method.Data(), method.Length()).c_str());
}

void CInterfaceTekmar_COM::ParseReceiveBuffer() {
    CQMCriticalLock lock(m_linkLock, kSource, __LINE__);
    do {
        FindFrameStart();
        if (ReceiveCount() == 0) return;
        const int end = FindFrameEnd();
        if (end < 0) return;  // the rest of the frame is still on its way
        if (const std::unique_ptr<CTekmarReport> report = ParseFrame(ReceiveBuffer(), end + 1)) {
            CTekmar_Interface_State* state = Current();
            if (TraceOn()) TraceFrame("RCVD", StateName(state ? state->ID() : -1), report->Type(), report->Method());
            if (state) state->OnReply(*report);
        }
        // Consumed whether or not the frame parsed, so a bad frame cannot block those behind it.
        // Such a frame reaches no state, and the command goes on waiting.
        ConsumeReceived(end + 1);
    } while (ReceiveCount() > 2);
}

// Configuration and discovery ahead of the status queries.
void CInterfaceTekmar_COM::PrioritizeQueue() { PutStatusQueriesLast(kStatusQuery); }

// The newest set point per method and address goes out, at the place of the oldest.
void CInterfaceTekmar_COM::MergeQueuedCommands() {
    MergeSuperseded([](const CDeviceNetworkCmd& earlier, const CDeviceNetworkCmd& later) {
        const auto* kept = dynamic_cast<const Command*>(&earlier);
        const auto* newer = dynamic_cast<const Command*>(&later);
        // Method and address must both match, so a heat and a cool change for one thermostat both
        // stay queued.
        return kept && newer && IsSetpointUpdate(*kept) && IsSetpointUpdate(*newer) && newer->Method().Number() == kept->Method().Number() &&
               newer->Method().Address() == kept->Method().Address();
    });
}

void CInterfaceTekmar_COM::OnCommandSent(CDeviceNetworkCmd* cmd) {
    const auto* command = dynamic_cast<Command*>(cmd);
    // Shows the state the command leads to, which need not be the current one.
    if (command && TraceOn()) TraceFrame("SENT", StateName(command->TargetState()), command->Type(), command->Method());
}

void CInterfaceTekmar_COM::OnCommandTimeout(int elapsedMs) {
    CBridge* link = CommThread();
    if (!link) AssertWrap(kSource, kNoBridgeLine);
    // Nothing has been sent yet, so there is no command to blame.
    if (!m_pLastCommand) return;
    const Command& last = *m_pLastCommand;
    const CTekmarMethod& method = last.Method();
    const int address = method.Address();
    if (TraceOn())
        Trace("     TIMEOUT %.1f sec, Command: #%04d %s %s", elapsedMs / 1000.0, address, MessageTypeName(last.Type()), MethodName(method.Number()));
    if (link) link->AddNReceiveErrors(1);
    // A network-error query that itself times out does not queue another, which would otherwise
    // repeat for as long as the gateway is silent.
    if (method.Number() != CTekmarMethod_NetworkError::kNumber) {
        // Address 0 is used by requests such as the inventory and the outdoor temperature, so
        // those are kept. For a thermostat, waiting updates are dropped along with its queries.
        if (address != 0) RemoveCommandsForAddress(address);
        QueueNewCommand(kTekmarRequest, new CTekmarMethod_NetworkError(0), kStatusQuery, 1);
    }
    CTekmar_Interface_State* state = Current();
    if (state && state->ID() == kDiscoverTStats) {
        SetDiscoverySuccess(0);
        // Without an end the configuration client would wait for the discovery for ever.
        EndDiscovery();
    }
    if (address == 0) return;
    CThermostatTekmar* thermostat = ThermostatByAddress(address);
    if (!thermostat) return;
    // A thermostat is lost at the second timeout of the same method with no report of that method
    // in between. The first one only sets the mark, which ProcessReport clears.
    if (thermostat->IsTimeoutMarked(method.Number())) {
        thermostat->RegisterHVACState(CHVACSystem::kLost);
        RemoveStatusQueries();
    } else {
        thermostat->MarkTimeout(method.Number());
    }
}

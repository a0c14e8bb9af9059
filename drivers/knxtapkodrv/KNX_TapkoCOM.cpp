/*
 * Runs the line protocol of the KNX interface as a queue of commands and a small set of states.
 * Reads, writes and configuration become Command entries, each naming the state that will handle
 * its reply. SendCommand keeps a copy of the entry and enters that state, ParseReceiveBuffer cuts
 * the received bytes into lines for it, and OnInterfaceIdle goes back to idle. A command that
 * times out is retried once, after which its thermostat is marked lost. The queue holds raw
 * pointers guarded by m_queueLock, and whoever removes an entry here also deletes it.
 */
#include "drivers/knxtapkodrv/KNX_TapkoCOM.h"

#include <cstring>
#include <vector>

#include "drivers/knxtapkodrv/KNX_Device.h"
#include "drivers/knxtapkodrv/KNX_TStat.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM_Message.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM_States.h"
#include "drivers/knxtapkodrv/datapointknx.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/links/bridge.h"

namespace {

// As in the thermostat's code, the numbers below go to AssertWrap as fixed report numbers.
constexpr const char* kSource = "KNX_TapkoCOM";
constexpr int kNoStateLine = 302;
constexpr int kNoCommThreadLine = 453;
constexpr int kNullClientLine = 717;
// The module's line ends: LF CR, or blank LF CR.
constexpr std::uint8_t kLF = 0x0A;
constexpr std::uint8_t kCR = 0x0D;

// Component types the interface carries: the lighting controller, the thermostat, the output and
// input controllers.
constexpr int kClientTypes[] = {3040, 2014, 16201, 17007};

// The cast has no run-time check, so nothing but Command objects may be put in the queue.
CKNXTapkoCOM::Command* EntryOf(void* queued) { return static_cast<CKNXTapkoCOM::Command*>(queued); }

// Entries without a KNX command share one static empty string, so the returned reference stays
// valid for them too. For the others it lives only as long as the entry.
const std::string& AddressOf(void* queued) {
    static const std::string none;
    const CKNX_TapkoCOM_Command* command = EntryOf(queued)->KNXCommand();
    return command ? command->AddressText() : none;
}

}  // namespace

CKNXTapkoCOM::Command::Command(std::unique_ptr<CKNX_TapkoCOM_Command> command, int targetState, int key)
    : CDeviceNetworkCmd(new CKNX_TapkoCOM_Message(std::move(command)), targetState) {
    SetKey(key);
}

CKNX_TapkoCOM_Command* CKNXTapkoCOM::Command::KNXCommand() const {
    const auto* message = dynamic_cast<const CKNX_TapkoCOM_Message*>(Message());
    return message ? message->Command() : nullptr;
}

std::string CKNXTapkoCOM::Command::CommandText() const {
    const CKNX_TapkoCOM_Command* command = KNXCommand();
    // Strips the line end so that the command fits on one trace line.
    std::string text = command ? command->Line() : std::string();
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

CKNXTapkoCOM::CKNXTapkoCOM(CDeviceInterfaceDef* def) : CInterfaceKNX(def, kReceiveSize, kCommandTimeoutMs) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    // Comes last, once the serial defaults are set.
    Start();
}

// Stopping here, not in a base destructor, matters because virtual calls from there would no
// longer reach this class's overrides.
CKNXTapkoCOM::~CKNXTapkoCOM() { Stop(); }

void CKNXTapkoCOM::Build() {
    auto* idle = new CSt_Idle(this);
    AddState(idle);
    AddState(new CSt_StatusQuery(this));
    AddState(new CSt_Config(this));
    AddState(new CSt_DiscoverLights(this));
    AddState(new CSt_DiscoverTStats(this));
    using namespace knxtapko;
    AddTransition(new CTr_IdleStatus(this));
    AddTransition(new CTr_IdleConfig(this));
    AddTransition(new CTr_IdleDiscoverLights(this));
    AddTransition(new CTr_IdleDiscoverTStats(this));
    AddTransition(new CTr_StatusIdle(this));
    AddTransition(new CTr_ConfigIdle(this));
    AddTransition(new CTr_DiscoverLightsIdle(this));
    AddTransition(new CTr_DiscoverTStatsIdle(this));
    SetInitialState(idle);
}

// The static cast relies on Build adding only states derived from CKNX_Interface_State. The result
// can be null, which callers test.
CKNXTapkoCOM::CKNX_Interface_State* CKNXTapkoCOM::Current() { return static_cast<CKNX_Interface_State*>(CurrentState()); }

int CKNXTapkoCOM::NQueued() {
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    return m_commandQueue.GetCount();
}

// Ends a wait for a reply. A command that expects none releases its state at once, any other only
// when CheckCommandTimeout says so. The link lock is released before the base method runs.
void CKNXTapkoCOM::OnInterfaceIdle() {
    {
        CQMCriticalLock lock(m_linkLock, kSource, __LINE__);
        CKNX_Interface_State* state = Current();
        if (state && state->ID() != kIdle) {
            const bool noReply = !m_pLastCommand || !m_pLastCommand->KNXCommand() || !m_pLastCommand->KNXCommand()->ExpectsReply();
            if (noReply || CheckCommandTimeout()) GotoState(kIdle);
        }
    }
    CInterfaceKNX::OnInterfaceIdle();
}

void CKNXTapkoCOM::SendCommand(CDeviceNetworkCmd* cmd) {
    CInterfaceKNX::SendCommand(cmd);
    // Timeout and retry handling need the command after it was sent. A copy frees them from the
    // lifetime of the queued entry.
    if (auto* entry = dynamic_cast<Command*>(cmd)) m_pLastCommand = std::make_unique<Command>(*entry);
    GotoState(cmd->TargetState());
}

void CKNXTapkoCOM::QueueKNXCommand(int type, const KNXCommandParameter& parameter, int targetState, int key) {
    std::unique_ptr<CKNX_TapkoCOM_Command> command = CreateCommand(type, parameter);
    // If no command could be created, nothing is queued and the caller is not told.
    if (command) QueueCommand(new Command(std::move(command), targetState, key), 0);
}

void CKNXTapkoCOM::QueueWrite(const CDataPointKNX& datapoint, const KNXValue& value, int key) {
    KNXCommandParameter parameter;
    parameter.write.addressText = GroupAddressText(datapoint.GroupAddress());
    parameter.write.dptIndex = datapoint.DptIndex();
    parameter.write.value = value;
    // Writes share the target state kConfig with configuration commands. PrioritizeQueue and
    // MergeQueuedCommands tell writes from reads by that state alone.
    QueueKNXCommand(CKNX_TapkoCOM_Command::kTDS, parameter, kConfig, key);
}

void CKNXTapkoCOM::QueueRead(const CDataPointKNX& datapoint) {
    KNXCommandParameter parameter;
    parameter.addressText = GroupAddressText(datapoint.GroupAddress());
    QueueKNXCommand(CKNX_TapkoCOM_Command::kTRS, parameter, kStatusQuery);
}

void CKNXTapkoCOM::QueueConfiguration() {
    KNXCommandParameter settings;
    const int values[5] = {1, 1, 1, 0, 0};
    // Copies raw bytes, so settings must be an int array with room for at least these five values.
    std::memcpy(settings.settings, values, sizeof values);
    QueueKNXCommand(CKNX_TapkoCOM_Command::kDR, {}, kConfig);
    QueueKNXCommand(CKNX_TapkoCOM_Command::kDTS, settings, kConfig);
    QueueKNXCommand(CKNX_TapkoCOM_Command::kDSG, {}, kConfig);
    QueueKNXCommand(CKNX_TapkoCOM_Command::kDVG, {}, kConfig);
}

// Queues a fresh copy with a retry count one higher, leaving m_pLastCommand itself unchanged until
// the copy is sent. OnCommandTimeout uses that count to decide when to give up.
void CKNXTapkoCOM::RequeueLastCommand() {
    if (!m_pLastCommand) return;
    auto* again = new Command(*m_pLastCommand);
    again->SetRetryCount(m_pLastCommand->RetryCount() + 1);
    QueueCommand(again, 1);
}

void CKNXTapkoCOM::RemoveCommandsOf(CDeviceKNX* client) {
    if (!client) {
        AssertWrap(kSource, kNullClientLine);
        return;
    }
    RemoveQueued([&](void* queued) { return client->HasAddress(AddressOf(queued)); });
}

void CKNXTapkoCOM::RemoveStatusReads(const std::string& addressText) {
    RemoveQueued([&](void* queued) { return EntryOf(queued)->TargetState() == kStatusQuery && AddressOf(queued) == addressText; });
}

// The callback runs with the queue lock held, so match should be short.
void CKNXTapkoCOM::RemoveQueued(const std::function<bool(void*)>& match) {
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    for (CQMPos pos = m_commandQueue.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the entry goes, so the walk continues from a position that
        // is still in the list.
        CQMPos at = pos;
        void* queued = m_commandQueue.GetNext(pos);
        if (!match(queued)) continue;
        m_commandQueue.RemoveAt(at);
        delete EntryOf(queued);
    }
}

// Returns the first match, although several clients may have the same group address.
// BroadcastIndication reaches all of them instead.
CDeviceKNX* CKNXTapkoCOM::ClientByAddress(const std::string& addressText) {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* device = dynamic_cast<CDeviceKNX*>(Client(i)); device && device->HasAddress(addressText)) return device;
    return nullptr;
}

void CKNXTapkoCOM::BroadcastIndication(const CKNX_TapkoCOM_Command_Indication& indication) {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* device = dynamic_cast<CDeviceKNX*>(Client(i))) device->OnIndication(indication);
}

void CKNXTapkoCOM::OnLinkStateChanged(int connected) {
    if (!connected) {
        Trace("KNXTapkoCOM DISCONNECTED.");
        // Marking the thermostats lost also makes their next Poll read every addressed datapoint,
        // which refreshes their state after a reconnection.
        for (int i = 0, n = NClients(); i < n; ++i)
            if (auto* thermostat = dynamic_cast<CThermostatKNX*>(Client(i))) thermostat->RegisterHVACState(CHVACSystem::kLost);
        return;
    }
    Trace("KNXTapkoCOM CONNECTED.");
    // Commands left from before the break go first, so that the configuration is not queued behind
    // them. Idle is entered before the status query because OnStatusQuery acts on the current
    // state.
    PurgeCommands();
    GotoState(kIdle);
    QueueConfiguration();
    OnStatusQuery();
}

// The 2014 in kClientTypes has to equal CThermostatKNX::kTypeId, or thermostats are turned away.
int CKNXTapkoCOM::AcceptsClientType(int typeId) {
    for (int type : kClientTypes)
        if (type == typeId) return 1;
    return 0;
}

void CKNXTapkoCOM::OnReset() {
    PurgeCommands();
    BeginDiscovery();
}

int CKNXTapkoCOM::OnStatusQuery() {
    CKNX_Interface_State* state = Current();
    return state ? state->OnIdle() : 1;
}

void CKNXTapkoCOM::ParseReceiveBuffer() {
    // The shortest line is one character and its two-byte end. Buffer and count are fetched anew
    // each time round, because ConsumeReceived changes them.
    while (ReceiveCount() >= 3) {
        const auto* bytes = ReceiveBuffer();
        const int n = ReceiveCount();
        int length = -1, terminator = 0;
        // The blank form is found first because the scan reaches the blank before the LF. For
        // "ab", blank, LF, CR it stops at i = 2: length 2, terminator 3, so 5 bytes are consumed
        // and the text has no trailing blank.
        for (int i = 1; i < n - 1 && length < 0; ++i) {
            if (bytes[i] == kLF && bytes[i + 1] == kCR) {
                length = i;
                terminator = 2;
            } else if (i + 2 < n && bytes[i] == ' ' && bytes[i + 1] == kLF && bytes[i + 2] == kCR) {
                length = i;
                terminator = 3;
            }
        }
        if (length < 0) return;  // the rest of the line is still on its way
        // A NUL inside the line ends its text, as on the module's own side.
        const std::string line(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)));
        // The line is already copied, so its bytes can go. Consuming them before the state check
        // also keeps the loop moving when there is no state.
        ConsumeReceived(length + terminator);
        CKNX_Interface_State* state = Current();
        Trace("RCVD: (%s): %s", state ? state->Label() : "", line.c_str());
        if (!state) {
            AssertWrap(kSource, kNoStateLine);
            continue;
        }
        state->OnReply(line);
    }
}

// Writes and configuration before reads.
void CKNXTapkoCOM::PrioritizeQueue() { PutStatusQueriesLast(kStatusQuery); }

// Gathers the written addresses first and removes afterwards, since removing entries during this
// walk could invalidate its position. One write and two reads of 1/2/3 leave just the write.
// Configuration commands without an address are passed over.
void CKNXTapkoCOM::MergeQueuedCommands() {
    // A read of an address is moot once a write to it is queued.
    std::vector<std::string> written;
    for (CQMPos pos = m_commandQueue.GetHeadPosition(); pos;) {
        void* queued = m_commandQueue.GetNext(pos);
        if (EntryOf(queued)->TargetState() == kConfig && !AddressOf(queued).empty()) written.push_back(AddressOf(queued));
    }
    for (const std::string& address : written) RemoveStatusReads(address);
}

void CKNXTapkoCOM::OnCommandSent(CDeviceNetworkCmd* cmd) {
    if (!TraceOn()) return;
    const auto* entry = dynamic_cast<Command*>(cmd);
    Trace("SENT: \"%s\"  (%d)", entry ? entry->CommandText().c_str() : "", cmd->RetryCount());
}

void CKNXTapkoCOM::OnCommandTimeout(int elapsedMs) {
    CBridge* thread = CommThread();
    // A missing thread is reported but does not stop the handling; only the error count is
    // skipped.
    if (!thread) AssertWrap(kSource, kNoCommThreadLine);
    Trace("TIMEOUT %.1f sec, Command = \"%s\"", elapsedMs / 1000.0, m_pLastCommand ? m_pLastCommand->CommandText().c_str() : "");
    if (thread) thread->AddNReceiveErrors(1);
    if (!m_pLastCommand) return;
    // The first timeout finds a count of 0 and queues a copy with 1. The second finds 1 and gives
    // up.
    if (m_pLastCommand->RetryCount() < 1) {
        RequeueLastCommand();
        return;
    }
    CKNX_Interface_State* state = Current();
    // During discovery, silence is a result of the search and not the loss of a known device.
    if (state && (state->ID() == kDiscoverLights || state->ID() == kDiscoverTStats)) {
        SetDiscoverySuccess(0);
        return;
    }
    const CKNX_TapkoCOM_Command* command = m_pLastCommand->KNXCommand();
    // Commands without a group address belong to no client, so nobody is marked lost for them.
    if (!command || command->AddressText().empty()) return;
    CDeviceKNX* client = ClientByAddress(command->AddressText());
    if (auto* thermostat = dynamic_cast<CThermostatKNX*>(client)) thermostat->RegisterHVACState(CHVACSystem::kLost);
    // RemoveQueued takes this lock again, so it must be one that the same thread can enter twice.
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    // When no client has the address, client is null: the cast above yields null as well, and
    // RemoveCommandsOf reports it and returns.
    RemoveCommandsOf(client);
}

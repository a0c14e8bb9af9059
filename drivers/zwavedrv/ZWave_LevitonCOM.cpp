#include "drivers/zwavedrv/ZWave_LevitonCOM.h"

#include <cstdio>

#include "drivers/infrastructure_drv/devicenetworkbridgeclient.h"
#include "drivers/zwavedrv/ZWave_LevitonCOM_States.h"
#include "drivers/zwavedrv/zwavenodeclients.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/links/bridge.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "ZWave_LevitonCOM";
constexpr int kNoStateLine = 276;
constexpr int kUnknownStateLine = 294;
constexpr int kNoLinkLine = 444;
constexpr int kNotBridgeClientLine = 790;
constexpr int kClassIndexLine = 928;
constexpr std::uint8_t kCR = 0x0D;
constexpr std::uint8_t kLF = 0x0A;
constexpr int kLightControllerType = 3035;
constexpr int kThermostatType = 2011;
constexpr int kClimateFamily = 4;
constexpr int kSetpointClass = 67;
constexpr int kSetpointSet = 1;
constexpr int kDiscoveryClasses[] = {CZWaveLevitonCOM::kSwitch, CZWaveLevitonCOM::kDimmer, CZWaveLevitonCOM::kController};
constexpr int kNDiscoveryClasses = 3;

CZWaveLevitonCOM::Command* EntryOf(void* queued) { return static_cast<CZWaveLevitonCOM::Command*>(queued); }

bool IsSetpointSet(const CMessageZWave& message) {
    return message.CommandClass() == kSetpointClass && message.Command() == kSetpointSet;
}

std::string Formatted(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

CZWaveLevitonCOM::Command::Command() : CDeviceNetworkCmd(new CMessageZWave(), 0) {}

CZWaveLevitonCOM::Command::Command(const std::string& text, int targetState) : CDeviceNetworkCmd(new CMessageZWave(text), targetState) {}

const CMessageZWave& CZWaveLevitonCOM::Command::ZWaveMessage() const { return *static_cast<const CMessageZWave*>(Message()); }

CZWaveLevitonCOM::CZWaveLevitonCOM(CDeviceInterfaceDef* def)
    : CInterfaceZWave(def, kReceiveSize, kCommandTimeoutMs), m_pLastCommand(std::make_unique<Command>()) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    Start();
}

CZWaveLevitonCOM::~CZWaveLevitonCOM() { Stop(); }

void CZWaveLevitonCOM::Build() {
    auto* idle = new CSt_Idle(this);
    AddState(idle);
    AddState(new CSt_StatusQuery(this));
    AddState(new CSt_ConfigureNode(this));
    AddState(new CSt_DiscoverLights(this));
    AddState(new CSt_DiscoverTStats(this));
    AddState(new CSt_ResetController(this));
    using namespace zwave;
    AddTransition(new CTr_IdleStatus(this));
    AddTransition(new CTr_IdleConfig(this));
    AddTransition(new CTr_IdleDiscoverLights(this));
    AddTransition(new CTr_IdleDiscoverTStats(this));
    AddTransition(new CTr_IdleResetController(this));
    AddTransition(new CTr_StatusIdle(this));
    AddTransition(new CTr_ConfigIdle(this));
    AddTransition(new CTr_DiscoverLightsIdle(this));
    AddTransition(new CTr_DiscoverTStatsIdle(this));
    AddTransition(new CTr_ResetControllerIdle(this));
    SetInitialState(idle);
}

CZWaveLevitonCOM::CZWave_Interface_State* CZWaveLevitonCOM::Current() {
    return dynamic_cast<CZWave_Interface_State*>(CurrentState());
}

int CZWaveLevitonCOM::NQueued() {
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    return m_commandQueue.GetCount();
}

const CZWaveLevitonCOM::Command& CZWaveLevitonCOM::LastCommand() const { return *m_pLastCommand; }

void CZWaveLevitonCOM::OnInterfaceIdle() {
    {
        CQMCriticalLock lock(m_linkLock, kSource, __LINE__);
        CZWave_Interface_State* state = Current();
        if (state && state->ID() != kIdle && CheckCommandTimeout()) GotoState(kIdle);
    }
    CInterfaceZWave::OnInterfaceIdle();
}

void CZWaveLevitonCOM::SendCommand(CDeviceNetworkCmd* cmd) {
    CInterfaceZWave::SendCommand(cmd);
    if (auto* entry = dynamic_cast<Command*>(cmd)) m_pLastCommand = std::make_unique<Command>(*entry);
    GotoState(cmd->TargetState());
}

void CZWaveLevitonCOM::BeginDiscovery() {
    CInterfaceZWave::BeginDiscovery();
    m_nThermostatInstance = 0;
    SearchNextThermostat();
}

void CZWaveLevitonCOM::BeginSubDeviceDiscovery() {
    m_nDiscoveryClassIndex = -1;
    NextDiscoveryClass();
}

void CZWaveLevitonCOM::QueueTextCommand(const std::string& text, int targetState, int atHead) {
    QueueCommand(new Command(text, targetState), atHead);
}

void CZWaveLevitonCOM::QueueNodeCommand(int node, const std::string& suffix, int targetState) {
    QueueTextCommand(">N" + std::to_string(node) + suffix, targetState, 0);
}

void CZWaveLevitonCOM::QueueControllerReset() { QueueTextCommand(">DE", kResetController, 1); }

void CZWaveLevitonCOM::ResendLastCommand() {
    auto* again = new Command(*m_pLastCommand);
    again->SetRetryCount(m_pLastCommand->RetryCount() + 1);
    QueueCommand(again, 1);
}

void CZWaveLevitonCOM::RemoveStatusQueries(int node) { RemoveQueued(node, true); }

void CZWaveLevitonCOM::RemoveNodeCommands(int node) { RemoveQueued(node, false); }

void CZWaveLevitonCOM::RemoveQueued(int node, bool statusOnly) {
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    for (CQMPos pos = m_commandQueue.GetHeadPosition(); pos;) {
        CQMPos at = pos;
        Command* entry = EntryOf(m_commandQueue.GetNext(pos));
        if (entry->ZWaveMessage().Node() != node || (statusOnly && entry->TargetState() != kStatusQuery)) continue;
        m_commandQueue.RemoveAt(at);
        delete entry;
    }
}

bool CZWaveLevitonCOM::HeadIsSetpointFor(int node, int type) {
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    if (m_commandQueue.IsEmpty()) return false;
    const CMessageZWave& head = EntryOf(m_commandQueue.GetHead())->ZWaveMessage();
    return IsSetpointSet(head) && head.Node() == node && head.Parameter() == type;
}

CZWaveLightClient* CZWaveLevitonCOM::LightController() {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* lights = dynamic_cast<CZWaveLightClient*>(Client(i))) return lights;
    return nullptr;
}

CZWaveThermostatClient* CZWaveLevitonCOM::ThermostatByNode(int node) {
    return dynamic_cast<CZWaveThermostatClient*>(ClientByDeviceNetID(node));
}

void CZWaveLevitonCOM::OnSceneReport(int node, int scene, int level) {
    if (CZWaveLightClient* lights = LightController()) lights->OnSceneReport(node, scene, level);
}

void CZWaveLevitonCOM::OnButtonReport(int node, int button, int event) {
    if (CZWaveLightClient* lights = LightController()) lights->OnButtonReport(node, button, event);
}

void CZWaveLevitonCOM::SearchNextThermostat() {
    if (++m_nThermostatInstance > kMaxInstance) {
        // Every instance asked: end here, or the configuration client waits for ever.
        SetDiscoverySuccess(0);
        FinishThermostatDiscovery();
        return;
    }
    if (TraceOn()) Trace("  Searching for %s instance %d", DeviceClassName(kThermostat), m_nThermostatInstance);
    QueueTextCommand(Formatted(">?FI0,%d,0,%d", kThermostat, m_nThermostatInstance), kDiscoverTStats, 0);
}

int CZWaveLevitonCOM::AddThermostatNode(int node) {
    if (ClientByDeviceNetID(node)) return 0;
    char name[48];
    std::snprintf(name, sizeof name, "Z-Wave Thermostat #%d", node);
    return AttachNewComponent(kClimateFamily, kThermostatType, CQMString(name), node, kSource, kNotBridgeClientLine) ? 1 : 0;
}

void CZWaveLevitonCOM::FinishThermostatDiscovery() {
    EndDiscovery();
    if (CZWaveLightClient* lights = LightController()) lights->ResetLights();
}

void CZWaveLevitonCOM::StartLightDiscovery(CZWaveLightClient* lights) {
    // The core's reset of the light controller comes from outside the comm thread.
    CQMCriticalLock lock(m_linkLock, kSource, __LINE__);
    m_pLightController = lights;
    PurgeCommands();
    QueueControllerReset();
    BeginSubDeviceDiscovery();
}

void CZWaveLevitonCOM::NextDiscoveryClass() {
    if (++m_nDiscoveryClassIndex >= kNDiscoveryClasses) {
        EndDiscovery();
        return;
    }
    const std::string text = std::string("Device class to discover: ") + DeviceClassName(DiscoveryClass());
    Trace("%s", text.c_str());
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(0, CQMString(text.c_str()), 0);
    m_nLightInstance = 0;
    SearchNextLightInstance();
}

void CZWaveLevitonCOM::SearchNextLightInstance() {
    if (++m_nLightInstance > kMaxInstance) {
        // No instance left in this class: on to the next, so the discovery ends.
        SetDiscoverySuccess(0);
        NextDiscoveryClass();
        return;
    }
    const int deviceClass = DiscoveryClass();
    if (TraceOn()) Trace("  Searching for %s instance %d", DeviceClassName(deviceClass), m_nLightInstance);
    QueueTextCommand(Formatted(">?FI0,%d,0,%d", deviceClass, m_nLightInstance), kDiscoverLights, 0);
}

int CZWaveLevitonCOM::AddLightNode(int node, const std::string&) {
    CZWaveLightClient* lights = m_pLightController ? m_pLightController : LightController();
    if (!lights) return 0;
    const int deviceClass = DiscoveryClass();
    char name[48];
    std::snprintf(name, sizeof name, "%s #%d", DeviceClassName(deviceClass), node);
    return lights->AddDiscoveredNode(deviceClass, node, name);
}

int CZWaveLevitonCOM::DiscoveryClass() {
    if (m_nDiscoveryClassIndex >= kNDiscoveryClasses) AssertWrap(kSource, kClassIndexLine);
    const int index = m_nDiscoveryClassIndex < 0 ? 0 : m_nDiscoveryClassIndex >= kNDiscoveryClasses ? kNDiscoveryClasses - 1 : m_nDiscoveryClassIndex;
    return kDiscoveryClasses[index];
}

const char* CZWaveLevitonCOM::DeviceClassName(int deviceClass) {
    switch (deviceClass) {
        case kController: return "Controller";
        case kThermostat: return "Thermostat";
        case kSwitch: return "Switch";
        case kDimmer: return "Dimmer";
        default: return "Unknown";
    }
}

void CZWaveLevitonCOM::OnLinkStateChanged(int state) {
    if (state != 0) return;
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* thermostat = dynamic_cast<CZWaveThermostatClient*>(Client(i))) thermostat->OnNodeLost();
}

int CZWaveLevitonCOM::AcceptsClientType(int typeId) { return typeId == kLightControllerType || typeId == kThermostatType; }

void CZWaveLevitonCOM::OnReset() {
    PurgeCommands();
    QueueControllerReset();
    BeginDiscovery();
}

int CZWaveLevitonCOM::OnStatusQuery() {
    CZWave_Interface_State* state = Current();
    return state ? state->OnIdle() : 0;
}

void CZWaveLevitonCOM::ParseReceiveBuffer() {
    CQMCriticalLock lock(m_linkLock, kSource, __LINE__);
    do {
        CZWave_Interface_State* state = Current();
        if (!state) {
            AssertWrap(kSource, kNoStateLine);
            return;
        }
        if (state->ID() < kIdle || state->ID() > kResetController) {
            AssertWrap(kSource, kUnknownStateLine);
            return;
        }
        const std::uint8_t start = state->ID() == kResetController ? '$' : '<';
        int skip = 0;
        while (skip < ReceiveCount() && ReceiveBuffer()[skip] != start) ++skip;
        ConsumeReceived(skip);
        const std::uint8_t* bytes = ReceiveBuffer();
        const int n = ReceiveCount();
        if (n == 0) return;
        int cr = -1;
        for (int i = 1; i <= n - 2 && cr < 0; ++i)
            if (bytes[i] == kCR && bytes[i + 1] == kLF) cr = i;
        if (cr < 0) return;  // the rest of the line is still on its way
        const std::string line(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(cr));
        if (TraceOn()) Trace("RCVD: %s", line.c_str());
        state->OnReply(line);
        ConsumeReceived(cr + 2);
    } while (ReceiveCount() > 2);
}

// Control and discovery ahead of the status queries.
void CZWaveLevitonCOM::PrioritizeQueue() { PutStatusQueriesLast(kStatusQuery); }

// The newest set point per node and type goes out, at the place of the oldest.
void CZWaveLevitonCOM::MergeQueuedCommands() {
    MergeSuperseded([](const CDeviceNetworkCmd& earlier, const CDeviceNetworkCmd& later) {
        const auto* kept = dynamic_cast<const Command*>(&earlier);
        const auto* newer = dynamic_cast<const Command*>(&later);
        return kept && newer && IsSetpointSet(kept->ZWaveMessage()) && IsSetpointSet(newer->ZWaveMessage()) &&
               newer->ZWaveMessage().Node() == kept->ZWaveMessage().Node() &&
               newer->ZWaveMessage().Parameter() == kept->ZWaveMessage().Parameter();
    });
}

void CZWaveLevitonCOM::OnCommandSent(CDeviceNetworkCmd* cmd) {
    if (!TraceOn()) return;
    const auto* entry = dynamic_cast<Command*>(cmd);
    Trace("SENT: %s  (%d)", entry ? entry->Text().c_str() : "", cmd->RetryCount());
}

void CZWaveLevitonCOM::OnCommandTimeout(int elapsedMs) {
    CBridge* link = CommThread();
    if (!link) AssertWrap(kSource, kNoLinkLine);
    const Command& last = *m_pLastCommand;
    if (TraceOn()) Trace("TIMEOUT %.1f sec, Command = \"%s\"", elapsedMs * 0.001, last.Text().c_str());
    if (link) link->AddNReceiveErrors(1);
    const bool controllerReset = last.Text() == ">DE";
    const bool nodeInformation = last.Text().find("?NN") != std::string::npos;
    CZWave_Interface_State* state = Current();
    const int stateId = state ? state->ID() : -1;
    const int node = last.ZWaveMessage().Node();
    if (stateId == kDiscoverLights && DiscoveryClass() == kController && nodeInformation) {
        if (TraceOn()) Trace("Node #%d must be the primary controller. Ignored.", node);
        SearchNextLightInstance();
    }
    if (last.RetryCount() < 2) {
        if (!controllerReset && !nodeInformation) ResendLastCommand();
        return;
    }
    if (stateId == kDiscoverLights || stateId == kDiscoverTStats) {
        SetDiscoverySuccess(0);
        return;
    }
    if (node <= 0) return;
    if (CZWaveThermostatClient* thermostat = ThermostatByNode(node)) thermostat->OnNodeLost();
    RemoveNodeCommands(node);
}

#include "drivers/marantzdrv/marantzi.h"

#include "drivers/marantzdrv/marantzport.h"
#include "drivers/marantzdrv/marantzreplysink.h"
#include "drivers/marantzdrv/marantztypes.h"
#include "varkel/links/bridge.h"

namespace {

constexpr const char* kSource = "marantzi";

}  // namespace

CMarantzInterface::CMarantzInterface(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, 512, 500),
      m_queue(*this, ""),
      m_cutter([this](char* frame, int length) { DispatchReply(frame, length); }) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

CMarantzInterface::~CMarantzInterface() { ClearQueue(); }

void CMarantzInterface::AddCommand(CMarantzCommand* command) { m_queue.Add(std::unique_ptr<CMarantzCommand>(command)); }

int CMarantzInterface::NQueuedCommands() { return m_queue.Count(); }

void CMarantzInterface::RemoveVolumeCommands(int key) {
    m_queue.RemoveIf([key](const CMarantzCommand& command) { return command.Key() == key; });
}

void CMarantzInterface::ClearQueue() { m_queue.Clear(); }

int CMarantzInterface::CanAccept(int typeId) {
    return marantz::IsReceiverType(typeId) || marantz::IsTunerType(typeId) ? 1 : 0;
}

// Commands queued while the line was down are stale by the time it comes back.
void CMarantzInterface::Connected(int connected) {
    if (connected) {
        Trace("> Connected, MarantzInterface %d", BridgeID());
        ClearQueue();
    }
    CDeviceNetwork::Connected(connected);
}

int CMarantzInterface::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_queue.PollSendState() == CPacedQueue<CMarantzCommand>::kHolding) return 0;
    return m_queue.Count() > 0 ? 1 : 0;
}

int CMarantzInterface::ProcessCommand() { return marantz::SendHead(m_queue, *this, kSource); }

int CMarantzInterface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    m_receiveTimer.Restart();
    if (CBridge* bridge = CommThread(); bridge && bridge->ConnectionState() != CBridge::kConnected) {
        bridge->SetConnectionState(CBridge::kConnected);
        bridge->AddNConnectionAttempts();
        Connected(1);
    }
    return m_cutter.Take(bytes, n);
}

void CMarantzInterface::DispatchReply(char* frame, int length) {
    if (!marantz::SettleFrame(m_queue, *this, frame, length, kSource)) return;
    for (int i = 0, n = NClients(); i < n; ++i) {
        if (auto* sink = dynamic_cast<CMarantzReplySink*>(Client(i))) sink->ProcessReply(frame + 1, length - 1);
    }
}

void CMarantzInterface::OnInterfaceIdle() {
    if (m_receiveTimer.Elapsed() > kPingMs && m_keepAliveTimer.Elapsed() > kPingMs) {
        Trace("> Ping");
        m_keepAliveTimer.Restart();
        AddCommand(new CMarantzCommand("AST:?"));
    }
    if (m_receiveTimer.Elapsed() >= kSilenceMs) {
        Trace("> Not Responding");
        m_receiveTimer.Restart();
        if (CBridge* bridge = CommThread()) {
            bridge->SetConnectionState(CBridge::kNotResponding);
            bridge->AddNConnectionAttempts();
            bridge->AddNConnectionFailures();
        }
    }
}

CMarantzInterface* MarantzLinkOf(const CBridgeClient* client) {
    CBridge* bridge = client ? client->Bridge() : nullptr;
    return bridge ? dynamic_cast<CMarantzInterface*>(bridge->DeviceInterface()) : nullptr;
}

int QueueOn(CMarantzInterface* link, CMarantzCommand* command) {
    if (!link) {
        delete command;
        return 0;
    }
    link->AddCommand(command);
    return 1;
}

#include "drivers/marantzdrv/marantzi.h"

#include <algorithm>

#include "drivers/marantzdrv/marantzsr.h"
#include "drivers/marantzdrv/marantztypes.h"
#include "varkel/bridge.h"

namespace {

constexpr const char* kSource = "marantzi";
constexpr int kMaxTracedCommand = 43;
constexpr char kAck = 0x06;
constexpr char kNak = 0x15;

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

int CMarantzInterface::ProcessCommand() {
    std::unique_ptr<CMarantzCommand> command;
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        command = m_queue.Take();
        if (!command) return 1;
        // The wait ends as the time-out is reached, not a tick after it.
        const int timeout = std::max(command->ReplyTimeout() - 1, 0);
        if (!CommThread()) {
            m_queue.NoteSent(static_cast<std::uint32_t>(command->HoldOff()), 0);
            return 1;
        }
        Trace("send Marantz MSG:  %.*s", std::min(command->TextLength(), kMaxTracedCommand), command->Frame() + 1);
        m_queue.SetTimeoutTrace(std::string("Command timed out ") + command->Frame()[2] + command->Frame()[3]);
        m_queue.NoteSent(static_cast<std::uint32_t>(command->HoldOff()), static_cast<std::uint32_t>(timeout),
                         command->ReplyKey());
    }
    return Write(command->Frame(), command->Length());
}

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
    frame[length - 1] = '\0';
    Trace("receive Marantz MSG: %s", frame);
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        const int key = length >= 5 ? CMarantzCommand::PackKey(frame + 2) : 0;
        if (key != 0 && m_queue.Release(key)) {
            Trace(" CTS");
        } else if (length < 3 || frame[1] == kNak || frame[1] == kAck) {
            m_queue.EndWait();
            return;
        }
    }
    for (int i = 0, n = NClients(); i < n; ++i) {
        if (auto* receiver = dynamic_cast<CMarantzSR*>(Client(i))) receiver->ProcessReply(frame + 1, length - 1);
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

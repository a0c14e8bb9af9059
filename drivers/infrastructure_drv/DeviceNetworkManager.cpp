#include "drivers/infrastructure_drv/DeviceNetworkManager.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "drivers/infrastructure_drv/devicenetworkbridgeclient.h"
#include "drivers/infrastructure_drv/devicenetworkcmd.h"
#include "drivers/infrastructure_drv/devicenetworkmsg.h"
#include "varkel/house/idserver.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/house/systemfamily.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "DeviceNetworkManager";
// The lines that the lock and assertion reports of the drivers' logs know.
constexpr int kTakeCommandLine = 87;
constexpr int kSendCommandLine = 95;
constexpr int kOverflowLine = 194;
constexpr int kParseLine = 203;
// The delayed broadcast that tells the configuration clients the discovery's results are in.
constexpr std::uint32_t kDiscoveryBroadcastDelayMs = 5000;

}  // namespace

CDeviceNetworkManager::CDeviceNetworkManager(CDeviceInterfaceDef* def, int receiveSize, unsigned long param)
    : CDeviceNetwork(def, receiveSize, static_cast<int>(param)),
      m_pReceiveBuffer(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(std::max(receiveSize, 0)) + 1)),
      m_nReceiveCapacity(std::max(receiveSize, 0)) {}

CDeviceNetworkManager::~CDeviceNetworkManager() { PurgeCommands(); }

void CDeviceNetworkManager::Reset() {
    CQMCriticalLock lock(m_linkLock, kSource, __LINE__);
    OnReset();
}

int CDeviceNetworkManager::CanAccept(int typeId) {
    CQMCriticalLock lock(m_linkLock, kSource, __LINE__);
    return AcceptsClientType(typeId);
}

void CDeviceNetworkManager::OnInterfaceIdle() {
    if (m_nDiscoveryBroadcastPending.load() && m_nDiscoverySuccess.load() == 1 &&
        m_discoveryTimer.QMTickCount() > kDiscoveryBroadcastDelayMs) {
        m_nDiscoveryBroadcastPending.store(0);
        if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(100, CQMString(""), 0);
    }
}

int CDeviceNetworkManager::ProcessStatusQuery() {
    CQMCriticalLock lock(m_linkLock, kSource, __LINE__);
    return OnStatusQuery();
}

int CDeviceNetworkManager::HasCommand() {
    if (!m_nReady.load()) return 0;
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    return m_commandQueue.IsEmpty() ? 0 : 1;
}

int CDeviceNetworkManager::ProcessCommand() {
    if (!m_nReady.load()) return 1;
    CDeviceNetworkCmd* cmd;
    {
        CQMCriticalLock lock(m_queueLock, kSource, kTakeCommandLine);
        cmd = DequeueCommand();
    }
    if (!cmd) return 1;
    if (!TransmitCommand(cmd)) {
        delete cmd;
        return 0;
    }
    {
        CQMCriticalLock lock(m_linkLock, kSource, kSendCommandLine);
        SendCommand(cmd);
    }
    delete cmd;
    return 1;
}

int CDeviceNetworkManager::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    if (static_cast<long long>(m_nReceiveCount) + count > m_nReceiveCapacity) {
        // The parser lost its way; start clean and let it find the next reply's start.
        AssertWrap(kSource, kOverflowLine);
        m_nReceiveCount = 0;
        m_pReceiveBuffer[0] = 0;
        return 1;
    }
    std::memcpy(m_pReceiveBuffer.get() + m_nReceiveCount, bytes, static_cast<std::size_t>(count));
    m_nReceiveCount += count;
    m_pReceiveBuffer[static_cast<std::size_t>(m_nReceiveCount)] = 0;
    CQMCriticalLock lock(m_linkLock, kSource, kParseLine);
    ParseReceiveBuffer();
    return 1;
}

void CDeviceNetworkManager::Connected(int state) {
    CQMCriticalLock lock(m_linkLock, kSource, __LINE__);
    if (state == 0) PurgeCommands();
    OnLinkStateChanged(state);
}

void CDeviceNetworkManager::SendCommand(CDeviceNetworkCmd* cmd) {
    m_commandTimer.Restart();
    OnCommandSent(cmd);
}

int CDeviceNetworkManager::CheckCommandTimeout() {
    const std::uint32_t elapsed = m_commandTimer.QMTickCount();
    if (static_cast<long long>(CommandTimeout()) >= elapsed) return 0;
    OnCommandTimeout(static_cast<int>(elapsed));
    return 1;
}

void CDeviceNetworkManager::BeginDiscovery() {
    m_nDiscoveryBroadcastPending.store(0);
    m_nDiscoverySuccess.store(1);
}

void CDeviceNetworkManager::EndDiscovery() {
    const bool success = m_nDiscoverySuccess.load() == 1;
    const CQMString text(success ? "Discovery completed successfully!" : "Discovery completed with ERRORS! Please repeat...");
    Trace(text);
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(success ? 0 : 99, text, 0);
    m_discoveryTimer.Restart();
    m_nDiscoveryBroadcastPending.store(1);
}

CDeviceNetworkBridgeClient* CDeviceNetworkManager::NextPollClient() {
    if (CDeviceNetworkBridgeClient* forced = m_pForcedNextPollClient) {
        m_pForcedNextPollClient = nullptr;
        m_pLastPollClient = forced;
        return forced;
    }
    const int n = NClients();
    if (n == 0) {
        m_pLastPollClient = nullptr;
        return nullptr;
    }
    int start = 0;
    if (m_pLastPollClient)
        for (int i = 0; i < n; ++i)
            if (dynamic_cast<CDeviceNetworkBridgeClient*>(Client(i)) == m_pLastPollClient) {
                start = (i + 1) % n;
                break;
            }
    CDeviceNetworkBridgeClient* next = nullptr;
    for (int step = 0; step < n && !next; ++step) next = dynamic_cast<CDeviceNetworkBridgeClient*>(Client((start + step) % n));
    m_pLastPollClient = next;
    return next;
}

void CDeviceNetworkManager::QueueCommand(CDeviceNetworkCmd* cmd, int atHead) {
    if (!cmd) return;
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    if (atHead)
        m_commandQueue.AddHead(cmd);
    else
        m_commandQueue.AddTail(cmd);
}

CDeviceNetworkCmd* CDeviceNetworkManager::DequeueCommand() {
    PrioritizeQueue();
    MergeQueuedCommands();
    return m_commandQueue.IsEmpty() ? nullptr : static_cast<CDeviceNetworkCmd*>(m_commandQueue.RemoveHead());
}

int CDeviceNetworkManager::TransmitCommand(CDeviceNetworkCmd* cmd) {
    int count = 0;
    const std::uint8_t* bytes = cmd->Message() ? cmd->Message()->GetData(&count) : nullptr;
    if (!bytes || count <= 0) return 1;
    return Write(bytes, count);
}

CBridgeClient* CDeviceNetworkManager::ClientByDeviceNetID(int id) {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (CBridgeClient* client = Client(i); client && client->DeviceNetID() == id) return client;
    return nullptr;
}

CBridgeClient* CDeviceNetworkManager::AttachNewComponent(int category, int typeId, const CQMString& name, int address, const char* source,
                                                        int line) {
    CSystem* system = CSystem::Instance();
    CSystemFamily* family = system ? system->FamilyByFamily(category) : nullptr;
    if (!family) return nullptr;
    // The family installs what it adds; only the id is left to give.
    CSystemComponent* component = family->AddNewComponent(typeId, name, 1);
    if (!component) return nullptr;
    if (component->ID() == 0) component->SetID(CIDServer::NewID());
    auto* client = dynamic_cast<CBridgeClient*>(component);
    if (!client) {
        AssertWrap(source, line);
        return nullptr;
    }
    client->SetDeviceNetID(address);
    client->SetBridge(CommThread());
    AddClient(client);
    system->NotifyConfigChanged();
    system->NotifyWrite();
    return client;
}

void CDeviceNetworkManager::PutStatusQueriesLast(int statusState) {
    std::vector<void*> queries, others;
    while (!m_commandQueue.IsEmpty()) {
        void* queued = m_commandQueue.RemoveHead();
        (static_cast<CDeviceNetworkCmd*>(queued)->TargetState() == statusState ? queries : others).push_back(queued);
    }
    for (void* queued : others) m_commandQueue.AddTail(queued);
    for (void* queued : queries) m_commandQueue.AddTail(queued);
}

void CDeviceNetworkManager::MergeSuperseded(const std::function<bool(const CDeviceNetworkCmd&, const CDeviceNetworkCmd&)>& supersedes) {
    std::vector<CDeviceNetworkCmd*> queue;
    while (!m_commandQueue.IsEmpty()) queue.push_back(static_cast<CDeviceNetworkCmd*>(m_commandQueue.RemoveHead()));
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (std::size_t j = i + 1; j < queue.size();) {
            if (!supersedes(*queue[i], *queue[j])) {
                ++j;
                continue;
            }
            delete queue[i];
            queue[i] = queue[j];
            queue.erase(queue.begin() + static_cast<long>(j));
        }
    }
    for (CDeviceNetworkCmd* cmd : queue) m_commandQueue.AddTail(cmd);
}

void CDeviceNetworkManager::PurgeCommands() {
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    while (!m_commandQueue.IsEmpty()) delete static_cast<CDeviceNetworkCmd*>(m_commandQueue.RemoveHead());
}

void CDeviceNetworkManager::RemoveCommandsByKey(int key) {
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    for (CQMPos pos = m_commandQueue.GetHeadPosition(); pos;) {
        CQMPos at = pos;
        auto* cmd = static_cast<CDeviceNetworkCmd*>(m_commandQueue.GetNext(pos));
        if (cmd->Key() != key) continue;
        m_commandQueue.RemoveAt(at);
        delete cmd;
    }
}

void CDeviceNetworkManager::Trace(const CQMString& text) {
    CQMString narrow(text);
    narrow.ConvertTochar();
    CTraceProducer::Trace("%s", static_cast<const char*>(narrow));
}

void CDeviceNetworkManager::ConsumeReceived(int n) {
    n = std::clamp(n, 0, m_nReceiveCount);
    std::memmove(m_pReceiveBuffer.get(), m_pReceiveBuffer.get() + n, static_cast<std::size_t>(m_nReceiveCount - n));
    m_nReceiveCount -= n;
    m_pReceiveBuffer[static_cast<std::size_t>(m_nReceiveCount)] = 0;
}

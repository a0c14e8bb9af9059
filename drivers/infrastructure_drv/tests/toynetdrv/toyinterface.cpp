#include "toyinterface.h"

#include <cstring>
#include <vector>

#include "toymsg.h"
#include "toysensor.h"
#include "toystates.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/calllog.h"

namespace {
constexpr const char* kSource = "toyinterface";
constexpr std::uint8_t kStartMark = '>';
constexpr std::uint8_t kEndMark = '\r';

CToyMsg* ToyMsgOf(void* queued) { return static_cast<CToyMsg*>(static_cast<CDeviceNetworkCmd*>(queued)->Message()); }
}  // namespace

CToyInterface::CToyInterface(CDeviceInterfaceDef* def) : CDeviceNetworkManager(def, kReceiveSize, 0) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    Start();
}

CToyInterface::~CToyInterface() { Stop(); }

void CToyInterface::Build() {
    auto* idle = new CToyIdleState(this);
    auto* query = new CToyQueryState(this);
    auto* set = new CToySetState(this);
    AddState(idle);
    AddState(query);
    AddState(set);
    // A star: idle to each working state and back.
    AddTransition(new CToyTransition(1, idle, query));
    AddTransition(new CToyTransition(2, query, idle));
    AddTransition(new CToyTransition(3, idle, set));
    AddTransition(new CToyTransition(4, set, idle));
    SetInitialState(idle);
}

CToyState* CToyInterface::Current() { return static_cast<CToyState*>(CurrentState()); }

void CToyInterface::SendCommand(CDeviceNetworkCmd* cmd) {
    CDeviceNetworkManager::SendCommand(cmd);
    m_pLastCommand = std::make_unique<CDeviceNetworkCmd>(*cmd);
    GotoState(cmd->TargetState());
}

void CToyInterface::OnInterfaceIdle() {
    CDeviceNetworkManager::OnInterfaceIdle();
    CQMCriticalLock lock(m_linkLock, kSource, __LINE__);
    CToyState* state = Current();
    if (state && state->ID() != CToyState::kIdle) CheckCommandTimeout();
}

void CToyInterface::QueueGet(int address) {
    auto* cmd = new CDeviceNetworkCmd(new CToyMsg(CToyMsg::kGet, address), CToyState::kQuery);
    cmd->SetKey(address);
    QueueCommand(cmd, 0);
}

void CToyInterface::QueueSet(int address, int value) {
    QueueCommand(new CDeviceNetworkCmd(new CToyMsg(CToyMsg::kSet, address, value), CToyState::kSet), 0);
}

int CToyInterface::NQueued() {
    CQMCriticalLock lock(m_queueLock, kSource, __LINE__);
    return m_commandQueue.GetCount();
}

void CToyInterface::CheckLockOrder(const char* where) {
    if (m_queueLock.HeldByCurrentThread()) CCallLog::Record("Toy.LockOrder(%s after the queue lock)", where);
}

void CToyInterface::OnLinkStateChanged(int state) {
    CheckLockOrder("link");
    CCallLog::Record("Toy.LinkState(%d, queued %d)", state, NQueued());
    if (state == 0) GotoState(CToyState::kIdle);
}

int CToyInterface::AcceptsClientType(int typeId) {
    return typeId == CToySensor::kType || typeId == CToyPlainClient::kType;
}

void CToyInterface::OnReset() {
    CheckLockOrder("link");
    BeginDiscovery();
    QueueCommand(new CDeviceNetworkCmd(new CToyMsg(CToyMsg::kScan, 0), CToyState::kQuery), 0);
}

int CToyInterface::OnStatusQuery() {
    CheckLockOrder("link");
    CToyState* state = Current();
    return state ? state->OnIdle() : 1;
}

void CToyInterface::ParseReceiveBuffer() {
    CheckLockOrder("link");
    while (ReceiveCount() > 0) {
        const auto* bytes = ReceiveBuffer();
        const auto* start = static_cast<const std::uint8_t*>(std::memchr(bytes, kStartMark, static_cast<std::size_t>(ReceiveCount())));
        // Noise before a reply (or without one) is dropped and counted.
        const int skip = start ? static_cast<int>(start - bytes) : ReceiveCount();
        if (skip > 0) {
            ConsumeReceived(skip);
            if (CBridge* bridge = CommThread()) bridge->AddNReceiveErrors(1);
            continue;
        }
        const auto* end = static_cast<const std::uint8_t*>(std::memchr(bytes, kEndMark, static_cast<std::size_t>(ReceiveCount())));
        if (!end) return;  // the rest of the reply is still on its way
        const std::string line(reinterpret_cast<const char*>(bytes) + 1, static_cast<std::size_t>(end - bytes - 1));
        ConsumeReceived(static_cast<int>(end - bytes) + 1);
        CCallLog::Record("Toy.Reply(%s)", line.c_str());
        if (CToyState* state = Current()) state->OnReply(line);
    }
}

void CToyInterface::PrioritizeQueue() {
    if (m_linkLock.HeldByCurrentThread()) CCallLog::Record("Toy.LockOrder(queue hook under the link lock)");
    // Sets go first, each group in its own order.
    std::vector<void*> sets, others;
    while (!m_commandQueue.IsEmpty()) {
        void* queued = m_commandQueue.RemoveHead();
        (ToyMsgOf(queued)->MsgKind() == CToyMsg::kSet ? sets : others).push_back(queued);
    }
    for (void* queued : sets) m_commandQueue.AddTail(queued);
    for (void* queued : others) m_commandQueue.AddTail(queued);
}

void CToyInterface::MergeQueuedCommands() {
    // A set is superseded by a later set to the same address.
    for (CQMPos pos = m_commandQueue.GetHeadPosition(); pos;) {
        CQMPos at = pos;
        CToyMsg* msg = ToyMsgOf(m_commandQueue.GetNext(pos));
        if (msg->MsgKind() != CToyMsg::kSet) continue;
        bool superseded = false;
        for (CQMPos later = pos; later && !superseded;) {
            CToyMsg* next = ToyMsgOf(m_commandQueue.GetNext(later));
            superseded = next->MsgKind() == CToyMsg::kSet && next->Address() == msg->Address();
        }
        if (!superseded) continue;
        delete static_cast<CDeviceNetworkCmd*>(m_commandQueue.GetAt(at));
        m_commandQueue.RemoveAt(at);
    }
}

void CToyInterface::OnCommandSent(CDeviceNetworkCmd* cmd) {
    CheckLockOrder("link");
    CCallLog::Record("Toy.Sent(%s)", static_cast<CToyMsg*>(cmd->Message())->Text().c_str());
}

void CToyInterface::OnCommandTimeout(int elapsedMs) {
    CCallLog::Record("Toy.Timeout(%d)", elapsedMs);
    if (m_pLastCommand && m_pLastCommand->RetryCount() < 1) {
        auto* again = new CDeviceNetworkCmd(*m_pLastCommand);
        again->SetRetryCount(m_pLastCommand->RetryCount() + 1);
        m_pLastCommand.reset();
        QueueCommand(again, 1);
    }
    GotoState(CToyState::kIdle);
}

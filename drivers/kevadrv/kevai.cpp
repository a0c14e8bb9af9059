#include "drivers/kevadrv/kevai.h"

#include "drivers/kevadrv/kevacommand.h"
#include "drivers/kevadrv/kevar47.h"
#include "drivers/kevadrv/kevalink.h"
#include "drivers/kevadrv/kevatext.h"
#include "drivers/kevadrv/kevatypes.h"
#include "drivers/kevadrv/r47proc.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridge.h"
#include "varkel/system/system.h"

namespace {

template <typename T>
void FreeAll(CTSObList& list) {
    while (T* item = static_cast<T*>(list.RemoveHead())) delete item;
}

}  // namespace

CKEVAInterface::CKEVAInterface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, kBufferSize, kBufferSize) {
    SetDefaultSerial(0, 19200, 0, 0, 8, 1);
}

CKEVAInterface::~CKEVAInterface() {
    ClearQueues();
    FreeAll<CKEVACommand>(m_replies);
    FreeAll<CKEVACommand>(m_peers);
    FreeAll<CR47Proc>(m_procs);
    FreeAll<CR47Proc>(m_finishedProcs);
}

CKEVAInterface* CKEVAInterface::Of(const CBridgeClient& client) { return KevaLinkOf<CKEVAInterface>(client); }

int CKEVAInterface::CanAccept(int typeId) { return IsKEVAR47Type(typeId) || IsK917Type(typeId) ? 1 : 0; }

// A link carries at most one zone controller: the first one already on this bridge decides.
int CKEVAInterface::CanAccept(int typeId, int componentId) {
    if (!CanAccept(typeId)) return 0;
    if (IsK917Type(typeId)) return 1;
    CSystem* system = CSystem::Instance();
    for (int i = 0, n = system ? system->NAudioZoneCtlr() : 0; i < n; ++i) {
        CAudioZoneCtlr* controller = system->AudioZoneCtlr(i);
        auto* client = dynamic_cast<CBridgeClient*>(controller);
        if (controller && client && IsKEVAR47Type(controller->ComponentType()) && client->BridgeID() == BridgeID())
            return controller->ID() == componentId ? 1 : 0;
    }
    return 1;
}

void CKEVAInterface::Connected(int connected) {
    CDeviceNetwork::Connected(connected);
    if (connected) ClearQueues();
}

void CKEVAInterface::AddCommand(CKEVACommand* command) {
    if (!command) return;
    if (m_normal.LockedCount() > kMaxNormalCommands) {
        delete command;
        return;
    }
    m_normal.AddTail(command);
}

void CKEVAInterface::AddPriorityCommand(CKEVACommand* command) {
    if (!command) return;
    if (m_priority.LockedCount() > kMaxPriorityCommands) {
        AssertWrap("kevai", 270);
        ClearQueues();
    }
    m_priority.AddTail(command);
}

void CKEVAInterface::AddProc(CR47Proc* proc) {
    if (!proc) return;
    if (m_procs.LockedCount() > kMaxProcs) FreeAll<CR47Proc>(m_procs);
    m_procs.AddTail(proc);
}

void CKEVAInterface::RemovePriorityCommands(int key) {
    std::lock_guard<std::recursive_mutex> lock(m_priority.Lock());
    for (CQMPos pos = m_priority.LockedHeadPosition(); pos;) {
        CQMPos at = pos;
        auto* command = static_cast<CKEVACommand*>(m_priority.LockedGetNext(pos));
        if (command->m_nKey != key) continue;
        m_priority.RemoveAtWithLock(at);
        delete command;
    }
}

void CKEVAInterface::ClearQueues() {
    FreeAll<CKEVACommand>(m_priority);
    FreeAll<CKEVACommand>(m_normal);
}

int CKEVAInterface::AwaitingReply() {
    CQMCriticalLock lock(*this, "kevai", __LINE__);
    return m_bAwaitingReply;
}

CQMString CKEVAInterface::ExpectedReplyKey() {
    CQMCriticalLock lock(*this, "kevai", __LINE__);
    return m_expectedKey;
}

void CKEVAInterface::ClearReplyWait() {
    CQMCriticalLock lock(*this, "kevai", __LINE__);
    m_bAwaitingReply = 0;
}

// A priority command waits for "ACK"; a normal one for the text between its first two commas
// ("&R47,QRY,1?" waits for "QRY"), or for any reply when it has no such text.
void CKEVAInterface::StartReplyWait(const CKEVACommand& command, bool priority) {
    CQMCriticalLock lock(*this, "kevai", __LINE__);
    m_expectedKey = CQMString(CQMSTRING_CHAR);
    if (!command.m_bExpectsReply) return;
    if (priority) {
        m_expectedKey = "ACK";
    } else {
        const std::string text = KevaBytes(command.m_text);
        const std::size_t first = text.find(',');
        const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
        if (text.size() <= kMaxKeyLength && second != std::string::npos)
            m_expectedKey = KevaText(text.substr(first + 1, second - first - 1));
    }
    m_bAwaitingReply = 1;
    m_replyTimer.Restart();
}

bool CKEVAInterface::MatchReply(const CKEVACommand& record) {
    CQMCriticalLock lock(*this, "kevai", __LINE__);
    if (!m_bAwaitingReply || !KevaContains(record.m_text, m_expectedKey)) return false;
    m_bAwaitingReply = 0;
    return true;
}

int CKEVAInterface::HasCommand() {
    {
        CQMCriticalLock lock(*this, "kevai", __LINE__);
        if (m_bAwaitingReply) return 0;
    }
    if (m_gapTimer.Elapsed() < m_nCurrentGap) return 0;
    return !m_priority.IsEmpty() || !m_normal.IsEmpty() || !m_procs.IsEmpty() ? 1 : 0;
}

int CKEVAInterface::ProcessCommand() {
    auto* command = static_cast<CKEVACommand*>(m_priority.RemoveHead());
    const bool priority = command != nullptr;
    if (priority) {
        m_gapTimer.Restart();
    } else if (!m_procs.IsEmpty()) {
        return RunProc();
    } else {
        command = static_cast<CKEVACommand*>(m_normal.RemoveHead());
        if (!command) return 1;
    }
    const int written = PortOpen() ? WriteCommand(*command) : 1;
    StartReplyWait(*command, priority);
    m_nCurrentGap = static_cast<std::uint32_t>(command->m_nGap > 0 ? command->m_nGap : 0);
    delete command;
    return written;
}

// Raw bytes go out unchanged; a text gets one CR, even when it ends in one already.
int CKEVAInterface::WriteCommand(const CKEVACommand& command) {
    if (command.m_bHasRaw) return Write(command.m_raw.data(), command.m_nRawLength);
    std::string line = KevaBytes(command.m_text);
    Trace("Keva SEND: %s", line.c_str());
    line.push_back('\r');
    return Write(line.data(), static_cast<int>(line.size())) ? 1 : 0;
}

// A procedure has the port to itself: the reply wait of an earlier command ends here.
int CKEVAInterface::RunProc() {
    ClearReplyWait();
    auto* proc = static_cast<CR47Proc*>(m_procs.RemoveHead());
    if (!proc) return 1;
    if (proc->Perform(this))
        m_finishedProcs.AddTail(proc);
    else
        delete proc;
    return 1;
}

void CKEVAInterface::OnInterfaceIdle() {
    {
        CQMCriticalLock lock(*this, "kevai", __LINE__);
        if (m_bAwaitingReply && m_replyTimer.Elapsed() > kReplyTimeoutMs) {
            Trace("WARNING: Timeout waiting for response");
            m_bAwaitingReply = 0;
            m_bDiscardInput = true;
        }
    }
    ProcessReplies();
    ProcessPeers();
    CompleteProcs();
}

// Replies wait while procedures are queued: a procedure reads the device's answers itself.
void CKEVAInterface::ProcessReplies() {
    if (m_procs.IsEmpty()) {
        while (auto* record = static_cast<CKEVACommand*>(m_replies.RemoveHead())) {
            MatchReply(*record);
            DispatchReply(record->m_text);
            delete record;
        }
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_replies.Lock());
    for (CQMPos pos = m_replies.LockedHeadPosition(); pos;)
        if (MatchReply(*static_cast<CKEVACommand*>(m_replies.LockedGetNext(pos)))) break;
}

void CKEVAInterface::ProcessPeers() {
    while (auto* record = static_cast<CKEVACommand*>(m_peers.RemoveHead())) {
        DispatchPeer(record->m_text);
        delete record;
    }
}

void CKEVAInterface::CompleteProcs() {
    while (auto* proc = static_cast<CR47Proc*>(m_finishedProcs.RemoveHead())) {
        proc->Complete();
        delete proc;
    }
}

void CKEVAInterface::DispatchReply(const CQMString& line) {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* controller = dynamic_cast<CKEVAR47*>(Client(i))) controller->ProcessReply(line);
}

void CKEVAInterface::DispatchPeer(const CQMString& line) {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* controller = dynamic_cast<CKEVAR47*>(Client(i))) controller->ProcessPeerLine(line);
}

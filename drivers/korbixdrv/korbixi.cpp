#include "drivers/korbixdrv/korbixi.h"

#include <algorithm>
#include <cstdio>

#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/n4.h"
#include "drivers/korbixdrv/w3434f.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/deviceimage/firmwarefiles.h"
#include "varkel/house/idserver.h"
#include "varkel/house/systemfamily.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "korbixi";
constexpr int kNoFreeAddressLine = 611;
constexpr int kNotBridgeClientLine = 688;
// The numbers the core's network takes (their meaning is the core's).
constexpr int kNetworkParam = 1024;
constexpr int kChunk = 5000;
constexpr int kFactoryMode = 1;

std::string Hex(const std::uint8_t* bytes, int n) { return NarrowText(CTraceServer::HEXString(bytes, n)); }

// Room for one more entry within the limit: the oldest go.
template <typename T>
void Trim(std::deque<T>& queue, std::size_t limit) {
    while (queue.size() >= limit) queue.pop_front();
}

}  // namespace

CKorbixI::CKorbixI(CDeviceInterfaceDef* def) : CDeviceNetwork(def, kNetworkParam, kNetworkParam) {}

CKorbixI::~CKorbixI() { ClearQueues(); }

void CKorbixI::ClearQueues() {
    m_receiver.Clear();
    {
        CQMCriticalLock lock(m_packetLock, kSource, __LINE__);
        m_packets.clear();
    }
    {
        CQMCriticalLock lock(m_procedureLock, kSource, __LINE__);
        m_procedures.clear();
    }
    {
        CQMCriticalLock lock(m_startedLock, kSource, __LINE__);
        m_started.clear();
    }
    CQMCriticalLock lock(m_receivedLock, kSource, __LINE__);
    m_received.clear();
}

int CKorbixI::CanAccept(int typeId) {
    switch (typeId) {
        case 10121: case 10122: case 10123: case 10124: case 10147: case 10148: case 14003: case 15002: case kKeypadType:
            return 1;
        default:
            return 0;
    }
}

void CKorbixI::Connected(int connected) {
    SetOutstanding(0);
    if (connected) m_nKeypadFirmwareVersion = NewestFirmwareVersion(std::u16string(kFirmwareFolder) + u"RV5*.BIN");
    CDeviceNetwork::Connected(connected);
}

// ---- queues

void CKorbixI::QueuePacket(std::unique_ptr<CKorbixPacket> packet) {
    if (!packet) return;
    CQMCriticalLock lock(m_packetLock, kSource, __LINE__);
    Trim(m_packets, kQueueLimit);
    m_packets.push_back(std::move(packet));
}

void CKorbixI::RemoveQueuedPackets(int key1, int key2) {
    CQMCriticalLock lock(m_packetLock, kSource, __LINE__);
    std::erase_if(m_packets, [&](const auto& packet) { return packet->key1 == key1 && packet->key2 == key2; });
}

bool CKorbixI::IsPacketQueued(std::uint8_t destination, std::uint8_t subAddress) {
    CQMCriticalLock lock(m_packetLock, kSource, __LINE__);
    return std::any_of(m_packets.begin(), m_packets.end(),
                       [&](const auto& packet) { return packet->destination == destination && packet->subAddress == subAddress; });
}

bool CKorbixI::IsSubAddressQueued(std::uint8_t subAddress) {
    CQMCriticalLock lock(m_packetLock, kSource, __LINE__);
    return std::any_of(m_packets.begin(), m_packets.end(), [&](const auto& packet) { return packet->subAddress == subAddress; });
}

std::unique_ptr<CKorbixPacket> CKorbixI::TakePacket() {
    CQMCriticalLock lock(m_packetLock, kSource, __LINE__);
    if (m_packets.empty()) return nullptr;
    std::unique_ptr<CKorbixPacket> packet = std::move(m_packets.front());
    m_packets.pop_front();
    return packet;
}

void CKorbixI::QueueProcedure(std::unique_ptr<CKORBIXProc> procedure) {
    if (!procedure) return;
    CQMCriticalLock lock(m_procedureLock, kSource, __LINE__);
    Trim(m_procedures, kQueueLimit);
    m_procedures.push_back(std::move(procedure));
}

bool CKorbixI::IsProcedureQueuedFor(CSystemComponent* component) {
    CQMCriticalLock lock(m_procedureLock, kSource, __LINE__);
    return std::any_of(m_procedures.begin(), m_procedures.end(), [&](const auto& procedure) { return procedure->IsFor(component); });
}

bool CKorbixI::VisitQueuedProcedures(const std::function<bool(CKORBIXProc&)>& visit) {
    CQMCriticalLock lock(m_procedureLock, kSource, __LINE__);
    return std::any_of(m_procedures.begin(), m_procedures.end(), [&](const auto& procedure) { return visit(*procedure); });
}

void CKorbixI::QueueReceived(std::unique_ptr<CKorbixMsg> message) {
    if (!message) return;
    CQMCriticalLock lock(m_receivedLock, kSource, __LINE__);
    m_received.push_back(std::move(message));
}

int CKorbixI::QueuedPackets() {
    CQMCriticalLock lock(m_packetLock, kSource, __LINE__);
    return static_cast<int>(m_packets.size());
}

int CKorbixI::QueuedProcedures() {
    CQMCriticalLock lock(m_procedureLock, kSource, __LINE__);
    return static_cast<int>(m_procedures.size());
}

int CKorbixI::ReceivedMessages() {
    CQMCriticalLock lock(m_receivedLock, kSource, __LINE__);
    return static_cast<int>(m_received.size());
}

// ---- sending

int CKorbixI::Outstanding() {
    CQMCriticalLock lock(m_sendLock, kSource, __LINE__);
    return m_nOutstanding;
}

void CKorbixI::SetOutstanding(int n) {
    CQMCriticalLock lock(m_sendLock, kSource, __LINE__);
    m_nOutstanding = n;
}

void CKorbixI::CommandDone() {
    CQMCriticalLock lock(m_sendLock, kSource, __LINE__);
    m_nOutstanding = std::max(m_nOutstanding - 1, 0);
    m_sendTimer.Restart();
}

bool CKorbixI::IsSendPending() {
    CQMCriticalLock lock(m_sendLock, kSource, __LINE__);
    if (m_nOutstanding <= 0) return false;
    if (m_sendTimer.Elapsed() <= kSendPendingMs) return true;
    m_nOutstanding = 0;
    return false;
}

void CKorbixI::QueueMessageSet(CBroadcastMessageSet& set) {
    for (auto& packet : set.TakePackets()) QueuePacket(std::move(packet));
}

bool CKorbixI::SendPacket(std::unique_ptr<CKorbixPacket> packet) {
    {
        CQMCriticalLock lock(m_sendLock, kSource, __LINE__);
        if (m_nOutstanding == 0) m_sendTimer.Restart();
    }
    Trace("PRQLBroadcast");
    return SendToken(packet->destination, packet->subAddress, packet->payload, 0);
}

bool CKorbixI::SendToken(std::uint8_t destination, std::uint8_t subAddress, const CKorbixBytes& payload, int flag) {
    {
        CQMCriticalLock lock(m_sendLock, kSource, __LINE__);
        ++m_nOutstanding;
    }
    CKorbixMsg message(m_types.token);
    message.SetLengthByte(static_cast<std::uint8_t>(payload.Length() + 3));
    message.Append(&destination, 1);
    message.Append(&subAddress, 1);
    CKorbixBytes extra = payload;
    message.SetExtra(&extra);
    return SendMessage(message, flag);
}

bool CKorbixI::WriteRaw(const std::uint8_t* bytes, int n) { return PortOpen() && Write(bytes, n); }

bool CKorbixI::SendEscaped(const std::uint8_t* data, int n) {
    if (TraceOn()) Trace("sendEsc: %s", Hex(data, n).c_str());
    for (int done = 0; done < n; done += kChunk) {
        CBridge* bridge = CommThread();
        if (bridge && bridge->ShutDownFlag()) return false;
        const std::vector<std::uint8_t> escaped = KorbixFrame::Escape(data + done, std::min(kChunk, n - done));
        const int size = static_cast<int>(escaped.size());
        if (TraceOn()) Trace(". send:  %s", Hex(escaped.data(), size).c_str());
        if (!WriteRaw(escaped.data(), size)) return false;
    }
    return true;
}

bool CKorbixI::SendRawByte(std::uint8_t byte) {
    Trace("sendRaw: %02X", byte);
    return WriteRaw(&byte, 1);
}

bool CKorbixI::SendRaw(const std::uint8_t* bytes, int n) {
    if (TraceOn()) Trace("sendRaw: %s", Hex(bytes, n).c_str());
    return WriteRaw(bytes, n);
}

// ---- the comm thread and the idle pass

int CKorbixI::HasCommand() {
    if (QueuedPackets() > 0) return 1;
    return QueuedProcedures() > 0 ? 1 : 0;
}

int CKorbixI::ProcessCommand() {
    if (std::unique_ptr<CKorbixPacket> packet = TakePacket()) {
        SendPacket(std::move(packet));
        return 1;
    }
    std::unique_ptr<CKORBIXProc> procedure;
    {
        CQMCriticalLock lock(m_procedureLock, kSource, __LINE__);
        if (m_procedures.empty()) return 1;
        procedure = std::move(m_procedures.front());
        m_procedures.pop_front();
    }
    if (procedure->Start(this)) {
        CQMCriticalLock lock(m_startedLock, kSource, __LINE__);
        m_started.push_back(std::move(procedure));
    }
    if (QueuedProcedures() == 0) {
        SetBusMode(-1);
        ResumeBus();
    }
    m_bProcessed = true;
    return 1;
}

void CKorbixI::OnInterfaceIdle() {
    for (;;) {
        std::unique_ptr<CKORBIXProc> procedure;
        {
            CQMCriticalLock lock(m_startedLock, kSource, __LINE__);
            if (m_started.empty()) break;
            procedure = std::move(m_started.front());
            m_started.pop_front();
        }
        procedure->Tick(this);
    }
    for (;;) {
        std::unique_ptr<CKorbixMsg> message;
        {
            CQMCriticalLock lock(m_receivedLock, kSource, __LINE__);
            if (m_received.empty()) break;
            message = std::move(m_received.front());
            m_received.pop_front();
        }
        HandleMessage(*message, false);
    }
    // After a procedure the keypads' resource sets without users give up their data; a busy
    // lock waits for the next pass.
    if (m_bProcessed && m_resourceLock.QMLockSilent(kSource, __LINE__)) {
        m_bProcessed = false;
        ReleaseUnusedSets();
        m_resourceLock.QMUnlock();
    }
}

// ---- received messages

void CKorbixI::TraceReceived(const CKorbixMsg& m) {
    if (!TraceOn()) return;
    switch (m.Type()) {
        case 0:
            Trace("RECV: E2H_NACK MSG:%d (size) %02X%02X comp CS:%02X rcv CS:%02X", m.Get(1), m.Get(2), m.Get(3), m.Get(4), m.Get(5));
            return;
        case 2:
            Trace("RECV: E2H_STATUS_REPORT IRF:%d EngineAddr: %d MasterAddr: %d", m.Get(1), m.Get(5), m.Get(6));
            return;
        case 9:
            return;
        case 11: {
            const int n = std::max(m.Count() - 1, 0);
            Trace("RECV: E2H_KORBIX_SMALL_RTKN: (%03d) %s", n, Hex(m.Bytes() + 1, n).c_str());
            return;
        }
        case 14:
            Trace("RECV: E2H_CHECKSUM_MISMATCH TYPE:%d LEN%d", m.Get(1), m.Get(2));
            return;
        case 15:
            Trace("RECV: E2H_INVALID_COMMAND TYPE:%d", m.Get(1));
            return;
        default:
            break;
    }
    static const char* const kNames[] = {nullptr, "E2H_INIT_STATUS", nullptr, "E2H_KEVA_IR_RX", "E2H_RAW_IR_RX",
                                         "E2H_IR_FLOOD_DETECT", "E2H_IR_FLOOD_CLEAR", "E2H_KORBIX_STATUS",
                                         "E2H_KORBIX_BCAST_CMD", nullptr, "E2H_KORBIX_SMALL_CTKN", nullptr,
                                         "E2H_KORBIX_LARGE_CTKN", "E2H_KORBIX_LARGE_RTKN"};
    const char* name = m.Type() < std::size(kNames) ? kNames[m.Type()] : nullptr;
    Trace("RECV: %s", name ? name : "**** Unknown MSG ****");
}

void CKorbixI::HandleMessage(const CKorbixMsg& message, bool queued) {
    TraceReceived(message);
    if (message.Type() == 2) CommandDone();
    if (message.Type() != m_types.busMessage) return;
    const std::uint8_t src = message.Get(1), sub = message.Get(2);
    if (src == kKeypads) HandleKeypadMessage(message, queued);
    else if (src == kAmplifier) ToAmplifier(message, queued);
    else if (src == 0 && (sub & kMatrixBit)) ToMatrix(message, -1);
    else if (src & kMatrixBit) ToMatrix(message, src - kMatrixBit);
}

void CKorbixI::ToMatrix(const CKorbixMsg& message, int unit) {
    if (unit >= 0 && TraceOn()) Trace("rx W3434: (%02X)%s", message.Type(), Hex(message.Bytes(), message.Count()).c_str());
    CW3434F* matrix = FindMatrix();
    if (!matrix || message.Count() < 4) return;
    if (unit < 0) matrix->HandleCounters(message.Get(2) - kMatrixBit, message.Bytes() + 3, message.Count() - 4);
    else matrix->HandleStatus(unit, message.Get(2), message.Bytes() + 3, message.Count() - 4);
}

CW3434F* CKorbixI::FindMatrix() {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* matrix = dynamic_cast<CW3434F*>(Client(i))) return matrix;
    return nullptr;
}

void CKorbixI::HandleKeypadMessage(const CKorbixMsg& message, bool queued) {
    const int address = message.Get(2) - kKeypadSubBase;
    const std::uint8_t code = message.Get(4);
    if (code == kUniqueId && address == kAddressRequestSub) {
        AssignAddress(message);
        return;
    }
    if (queued) {
        // Keypads are handled on the idle pass, where their pages are.
        QueueReceived(std::unique_ptr<CKorbixMsg>(message.Clone()));
        return;
    }
    if (code == kDeviceConfig && message.Count() >= 10) {
        const int configuration = message.Get(5), width = message.Get(6), height = message.Get(8);
        if (configuration == 0 || width < 100 || height < 100) return;
        ForwardKeypadReport(address, width, height, configuration);
    }
    if (CUKOQM* keypad = FindKeypad(address)) ToKeypad(keypad, message);
}

void CKorbixI::ToAmplifier(const CKorbixMsg& message, bool queued) {
    const int chassis = message.Get(2);
    CN4* amplifier = FindAmplifier(chassis);
    if (!amplifier || message.Count() < 4) return;
    amplifier->HandleBusMessage(message.Bytes() + 3, message.Count() - 4, queued, chassis - 1);
}

CN4* CKorbixI::FindAmplifier(int byte) {
    if (byte < 1 || byte > 8) return nullptr;
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* amplifier = dynamic_cast<CN4*>(Client(i))) return amplifier;
    return nullptr;
}

void CKorbixI::ToKeypad(CUKOQM* keypad, const CKorbixMsg& message) {
    if (message.Count() < 4) return;
    keypad->ProcessMessage(message.Bytes() + 3, message.Count() - 4);
}

void CKorbixI::AssignAddress(const CKorbixMsg& message) {
    for (int n = kHighestKeypad; n >= kLowestKeypad; --n) {
        if (FindKeypad(n)) continue;
        CKorbixBytes payload;
        for (std::uint8_t byte : {0, 9, 0, 1}) payload.Push(byte);
        payload.Push(static_cast<std::uint8_t>(n));
        SendToken(kKeypads, kAddressRequestSub, payload, 0);
        std::uint8_t identity[kIdentityBytes];
        for (int i = 0; i < kIdentityBytes; ++i) identity[i] = message.Get(7 + i);
        AddNewKeypad(n, identity);
        if (CSystem* system = CSystem::Instance()) system->NotifyConfigChanged();
        return;
    }
    AssertWrap(kSource, kNoFreeAddressLine);
}

CUKOQM* CKorbixI::FindKeypad(int address) {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* keypad = dynamic_cast<CUKOQM*>(Client(i)); keypad && keypad->DeviceNetID() == address) return keypad;
    return nullptr;
}

void CKorbixI::ForwardKeypadReport(int address, int width, int height, int configuration) {
    if (CUKOQM* keypad = FindKeypad(address)) keypad->Configure(width, height, configuration);
}

CUKOQM* CKorbixI::AddNewKeypad(int address, const std::uint8_t* identity) {
    CSystem* system = CSystem::Instance();
    CSystemFamily* family = system ? system->FamilyByFamily(kUIFamily) : nullptr;
    if (!family) return nullptr;
    char name[32];
    std::snprintf(name, sizeof name, "RV5 Korbix %d", address);
    CSystemComponent* component = family->AddNewComponent(kKeypadType, CQMString(name), kFactoryMode);
    if (!component) return nullptr;
    if (component->ID() == 0) component->SetID(CIDServer::NewID());
    auto* client = dynamic_cast<CBridgeClient*>(component);
    if (!client) {
        AssertWrap(kSource, kNotBridgeClientLine);
        return nullptr;
    }
    client->SetBridge(CommThread());
    client->SetDeviceNetID(address);
    AddClient(client);
    auto* keypad = dynamic_cast<CUKOQM*>(component);
    if (keypad) {
        keypad->UpdateTraceName();
        keypad->SetIdentity(identity);
    }
    system->NotifyWrite();
    return keypad;
}

#include "drivers/russounddrv/cav66i.h"

#include <algorithm>

#include "drivers/russounddrv/cav66.h"
#include "drivers/russounddrv/rnetclient.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"
#include "varkel/links/bridge.h"

namespace {

constexpr const char* kSource = "cav66i";
// A message shorter than this has no room for an address, a type and a body.
constexpr int kShortest = 10;

bool Accepted(int typeId) {
    constexpr int kTypes[] = {10001, 10083, 10114, 11001, 11002, 11012, 11013, 11016, 11019, 13001};
    return std::find(std::begin(kTypes), std::end(kTypes), typeId) != std::end(kTypes);
}

}  // namespace

CCAV66Interface::CCAV66Interface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, 1024, 1024), m_queue(*this, "") {
    SetDefaultSerial(0, 19200, 0, 0, 8, 1);
}

CCAV66Interface::~CCAV66Interface() { FlushQueues(); }

void CCAV66Interface::PostCommandFirst(std::unique_ptr<CCAV66Command> command) { m_queue.AddFront(std::move(command)); }
void CCAV66Interface::PostCommand(std::unique_ptr<CCAV66Command> command) { m_queue.Add(std::move(command)); }
void CCAV66Interface::PostText(std::unique_ptr<CCAV66Command> command) { m_queue.AddSecond(std::move(command)); }

void CCAV66Interface::PostStatus(std::unique_ptr<CCAV66Command> command) {
    if (!command) return;
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    m_status.push_back(std::move(command));
}

int CCAV66Interface::CommandCount() { return m_queue.CountFirst(); }

int CCAV66Interface::StatusCount() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    return static_cast<int>(m_status.size());
}

int CCAV66Interface::TextCount() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    return m_queue.Count() - m_queue.CountFirst();
}

void CCAV66Interface::FlushQueues() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    m_queue.Clear();
    m_status.clear();
}

void CCAV66Interface::ClearWait() { m_queue.NoteSent(0, 0); }

// Messages queued while the device was silent are stale by the time it answers again.
void CCAV66Interface::Connected(int connected) {
    if (connected) {
        Trace(" ");
        Trace("> CCAV66Interface::Connected");
        FlushQueues();
    }
    CDeviceNetwork::Connected(connected);
}

int CCAV66Interface::CanAccept(int typeId) { return Accepted(typeId) ? 1 : 0; }

int CCAV66Interface::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_queue.PollSendState() == CPacedQueue<CCAV66Command>::kHolding) return 0;
    return m_queue.Count() > 0 || !m_status.empty() ? 1 : 0;
}

std::unique_ptr<CCAV66Command> CCAV66Interface::TakeNext() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_queue.CountFirst() > 0) {
        m_commandTimer.Restart();
        return m_queue.Take();
    }
    if (!m_status.empty() && m_commandTimer.Elapsed() > kStatusAfterCommandMs) {
        std::unique_ptr<CCAV66Command> status = std::move(m_status.front());
        m_status.pop_front();
        return status;
    }
    return m_queue.Take();
}

int CCAV66Interface::ProcessCommand() {
    std::unique_ptr<CCAV66Command> command = TakeNext();
    if (!command) return 1;
    int result = 1;
    if (CommThread()) {
        if (TraceOn()) Trace("SEND: %s", rnet::TraceForm(command->Bytes(), command->Length()).c_str());
        if (!Write(command->Bytes(), command->Length())) result = 0;
    }
    if (command->m_nZoneID != -1) EndSourceChange(command->m_nZoneID);
    m_queue.NoteSent(static_cast<std::uint32_t>(std::max(0, command->m_nWait)), 0);
    return result;
}

// The zone's source change is over once its last queued source select went.
void CCAV66Interface::EndSourceChange(int zoneId) {
    CAudioZone* zone = CAudioServer::Instance()->ZoneByID(zoneId);
    if (!zone) return;
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    const int pending = m_queue.CountFirstIf([zoneId](const CCAV66Command& c) { return c.m_nZoneID == zoneId; });
    if (pending == 0) zone->SourceChangeBusy(0);
}

int CCAV66Interface::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        m_receiveTimer.Restart();
    }
    if (CBridge* bridge = CommThread(); bridge && bridge->ConnectionState() != CBridge::kConnected) {
        bridge->SetConnectionState(CBridge::kConnected);
        bridge->AddNConnectionAttempts(1);
        Connected(1);
    }
    if (count > kBufferBytes - 1) {
        AssertWrap(kSource, 652);
        return 0;
    }
    if (!bytes || count <= 0) return 1;
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_buffer.Size() + count > kBufferBytes - 1) {
        AssertWrap(kSource, 658);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, count);
    CutMessages();
    return 1;
}

// Each message runs from an F0 through the next F7; bytes before an F0 are noise and go. What
// follows the last F7 waits for the next read.
void CCAV66Interface::CutMessages() {
    for (;;) {
        int start = 0;
        while (start < m_buffer.Size() && m_buffer[start] != CCAV66Command::kStart) ++start;
        m_buffer.DropFront(start);
        int end = 1;
        while (end < m_buffer.Size() && m_buffer[end] != CCAV66Command::kEnd) ++end;
        if (end >= m_buffer.Size()) return;
        std::uint8_t message[kBufferBytes];
        std::copy(m_buffer.Data(), m_buffer.Data() + end + 1, message);
        const int length = rnet::Unescape(message, end + 1);
        m_received.push_back(std::make_unique<CCAV66Message>(message, length));
        m_buffer.DropFront(end + 1);
    }
}

// The receive timer, which the comm thread restarts.
std::uint32_t CCAV66Interface::Silence() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    return m_receiveTimer.Elapsed();
}

void CCAV66Interface::OnInterfaceIdle() {
    if (Silence() > kPingMs && m_pingTimer.Elapsed() > kPingMs) {
        Trace("> Ping");
        m_pingTimer.Restart();
        for (int i = 0, n = NClients(); i < n; ++i) {
            auto* controller = dynamic_cast<CCAV66*>(Client(i));
            if (controller && controller->ComponentType() == CCAV66::kACAE5) {
                controller->ActivateZone(0);
                break;
            }
        }
    }
    if (Silence() > kSilenceMs) {
        Trace("> Not Responding");
        {
            CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
            m_receiveTimer.Restart();
        }
        if (CBridge* bridge = CommThread()) {
            bridge->SetConnectionState(CBridge::kNotResponding);
            bridge->AddNConnectionAttempts(1);
            bridge->AddNConnectionFailures(1);
        }
    }
    for (;;) {
        std::unique_ptr<CCAV66Message> message;
        {
            CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
            if (m_received.empty()) break;
            message = std::move(m_received.front());
            m_received.pop_front();
        }
        Dispatch(*message);
    }
}

void CCAV66Interface::Dispatch(const CCAV66Message& message) {
    if (TraceOn()) Trace(" RECV: %s", rnet::TraceForm(message.Bytes(), message.Length()).c_str());
    const char* handled = nullptr;
    for (int i = 0, n = NClients(); i < n; ++i) {
        auto* client = dynamic_cast<CRNETClient*>(Client(i));
        if (client && client->ProcessMessage(message.Bytes(), message.Length())) handled = client->HandledLabel();
    }
    if (message.Length() < kShortest) {
        AssertWrap(kSource, 831);
        return;
    }
    if (!TraceOn()) return;
    if (handled)
        Trace(" HANDLED(%s)", handled);
    else
        Trace(" UNHANDLED");
}

CCAV66Interface* RNETPortOf(const CBridgeClient* client) {
    CBridge* bridge = client ? client->Bridge() : nullptr;
    return bridge ? dynamic_cast<CCAV66Interface*>(bridge->DeviceInterface()) : nullptr;
}

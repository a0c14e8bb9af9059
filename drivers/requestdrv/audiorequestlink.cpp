// The Fusion, Nitro and Tera server's link side: the thread body, the roll call that finds the
// server (one component of this kind at a time), the connection with its greeting, and the
// service step that reads the server's frames and sends the queued commands.
#include <cstdlib>

#include "common/networkutilities.h"
#include "common/qmtime.h"
#include "drivers/requestdrv/audiorequest.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/requestrollcall.h"
#include "drivers/requestdrv/requestzonereport.h"
#include "platform/socket.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

// The time left of a track, from times the device reports as any 32-bit values.
long long Remaining(int length, int elapsed) { return static_cast<long long>(length) - elapsed; }

constexpr const char* kSource = "audiorequestlink";

// A port as the roll call announces it: decimal digits, 1 to 65535; 0 for anything else.
int AnnouncedPort(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int port = std::atoi(text.c_str());
    return port >= 1 && port <= 65535 ? port : 0;
}

}  // namespace

int CAudioRequest::Run() {
    while (!ShutDownFlag()) Pass();
    SetConnectionState(kClosed);
    Disconnect();
    return 0;
}

void CAudioRequest::Pass() {
    if (m_bConnected) {
        ServiceStep();
        return;
    }
    bool idle = false;
    // Their roll calls share the reply port: one component of this kind asks at a time.
    if (!s_discovering.compare_exchange_strong(idle, true)) {
        QMSleep(kRetryMs);
        return;
    }
    const int found = Discover();
    s_discovering = false;
    if (found) ConnectServer();
    if (!m_bConnected) QMSleep(kRetryMs);
}

int CAudioRequest::Discover() {
    Trace("Looking For Player...");
    const int found = RunRollCall(CAudioSystem::Settings(), [this](const CRollCallReply& reply, std::uint32_t sender,
                                                                   const std::string& text) {
        return TakeReply(reply, sender, text);
    });
    if (found != 1) Trace("TIMEOUT LOOKING FOR PLAYER");
    return found == 1 ? 1 : 0;
}

bool CAudioRequest::AcceptedSender(std::uint32_t sender) const {
    const std::uint32_t network = AddressFromText(CAudioSystem::Settings().Text("ServerNetwork").c_str());
    const std::uint32_t mask = AddressFromText(CAudioSystem::Settings().Text("ServerMask").c_str());
    return (sender & mask) == (network & mask);
}

bool CAudioRequest::AddressInUse(const std::string& address) {
    CSystem* system = CSystem::Instance();
    if (!system) return false;
    for (CSystemComponent* component : system->Components()) {
        auto* other = dynamic_cast<CAudioRequest*>(component);
        if (other && other != this && other->ServerAddress() == address) return true;
    }
    return false;
}

// A reply names the server, its address (the sender's) and its control port. Only a server of
// the controller's network with a plain name and a real port is taken, and one another component
// of this kind uses is left to it.
bool CAudioRequest::TakeReply(const CRollCallReply& reply, std::uint32_t sender, const std::string& text) {
    const bool plainName = IsServerName(reply.name);
    const std::string folder = plainName ? CRequestInterface::FindDiskFolder(reply.name) : std::string();
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_diskFolder = folder;
    }
    Trace("Found:     %s", reply.name.c_str());
    Trace("IPAddress: %s", text.c_str());
    Trace("HDAddress: %s", reply.hdAddress.c_str());
    Trace("CtlrPort:  %s", reply.ctrlPort.c_str());
    const int port = AnnouncedPort(reply.ctrlPort);
    if (!plainName || !port || !AcceptedSender(sender)) {
        Trace("SKIPPING: not a server of this network");
        return false;
    }
    if (AddressInUse(text)) {
        Trace("ADDRESS IN USE");
        return false;
    }
    const std::string wanted = ServerName();
    if (!wanted.empty() && CQMString(wanted.c_str()).CompareNoCase(CQMString(reply.name.c_str())) != 0) {
        Trace("SKIPPING");
        return false;
    }
    Trace("MATCH");
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_serverName = reply.name;
        m_serverAddress = text;
        SetHouseAddress(text, port);
    }
    Trace("Server taken: %s at %s port %d", reply.name.c_str(), text.c_str(), port);
    if (CSystem* system = CSystem::Instance()) {
        system->NotifyWrite();
        system->NotifyConfigChanged();
    }
    return true;
}

int CAudioRequest::ConnectServer() {
    Trace("Connecting To Player...");
    if (m_nSocket >= 0) Disconnect();
    const int socket = Connect(false);
    if (socket < 0) {
        Trace("Error Connecting");
        return 0;
    }
    if (!platform::SetSocketNonBlocking(socket, true)) AssertWrap(kSource, __LINE__);
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_nSocket = socket;
        m_commands.clear();
    }
    m_frames.Clear();
    Send('_', 0xA0);
    Send('3', 'm', '+');
    Send('3', 's', '+');
    Send('3', 'G', 'c');
    Trace("Connected OK");
    SetConnectionState(kConnected);
    m_bConnected = true;
    m_bShareCheck = true;
    return 1;
}

bool CAudioRequest::IsConnected() { return m_bConnected; }

void CAudioRequest::Disconnect() {
    Trace("Disconnecting...");
    m_bConnected = false;
    int socket = -1;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        socket = m_nSocket;
        m_nSocket = -1;
    }
    if (socket >= 0) platform::CloseSocketHandle(socket);
    Connected(0);
    m_frames.Clear();
}

void CAudioRequest::LinkError() {
    SetConnectionState(kLinkError);
    Disconnect();
}

void CAudioRequest::Receive(const std::uint8_t* bytes, int n) {
    while (n > 0) {
        // A buffer full without a frame's end would take nothing more: what it holds goes.
        if (m_frames.Room() == 0) {
            Trace("Error: Buffer Overrun");
            m_frames.Clear();
        }
        const int taken = m_frames.Take(bytes, n, [this](const std::uint8_t* frame, int length) { ProcessMessage(frame, length); });
        bytes += taken;
        n -= taken;
    }
}

void CAudioRequest::ServiceStep() {
    const int socket = m_nSocket;
    const int waiting = platform::SocketReadableCount(socket);
    if (waiting < 0) return LinkError();
    std::uint8_t bytes[kReceiveBytes];
    const int asked = waiting > 0 ? (waiting < kReceiveBytes ? waiting : kReceiveBytes) : 1;
    const int got = platform::ReceiveWaiting(socket, bytes, asked, false);
    if (waiting > 0 && got != asked) return LinkError();
    if (waiting == 0 && got == 0) return LinkError();
    if (got < 0 && platform::LastSocketError() != platform::kSocketWouldBlock) return LinkError();
    if (got > 0) {
        AddNReceives(1);
        AddNBytesReceived(got);
        Receive(bytes, got);
    }
    if (!SendHead()) return LinkError();
    QMSleep(kPassMs);
}

// The head of the queue goes out; one cut short stays at the head for the next step.
bool CAudioRequest::SendHead() {
    std::unique_ptr<CRequestCommand> command;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        if (m_commands.empty()) return true;
        command = std::move(m_commands.front());
        m_commands.pop_front();
    }
    if (TraceOn()) Trace("\nSEND: %s", HexBytes(command->Bytes(), command->Length()).c_str());
    const int sent = platform::SendOnSocket(m_nSocket, command->Bytes(), command->Length());
    if (sent != command->Length()) {
        const bool blocked = sent < 0 && platform::LastSocketError() == platform::kSocketWouldBlock;
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_commands.push_front(std::move(command));
        return blocked;
    }
    AddNSends(1);
    AddNBytesSent(sent);
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_commandTimer.Restart();
    return true;
}

void CAudioRequest::ProcessMessage(const std::uint8_t* frame, int length) {
    if (!frame || length <= 0) return;
    if (TraceOn()) Trace("rx: %s", HexBytes(frame, length).c_str());
    const CRequestZoneReport report = ReadZoneReport(frame, length);
    if (report.zone != kZoneByte) return;
    switch (report.kind) {
        case CRequestZoneReport::kTransport: OnTransport(report.value); break;
        case CRequestZoneReport::kElapsed:
            m_nElapsed = report.value;
            Trace("Elaps Time : Time Remaining %lld,  zone %02X", Remaining(m_nLength, report.value), kZoneByte);
            break;
        case CRequestZoneReport::kLength:
            m_nLength = report.value;
            Trace("Total Time : Time Remaining %lld,  zone %02X", Remaining(report.value, m_nElapsed), kZoneByte);
            break;
        case CRequestZoneReport::kPower:
            if (m_nVolume.exchange(report.value) == report.value) break;
            m_nRegisteredVolume = report.value;
            CAudioServer::Instance()->SetChanged(1);
            break;
        default: break;
    }
}

void CAudioRequest::OnTransport(int state) {
    switch (state) {
        case 1: {
            if (m_nLength - m_nElapsed >= kTrackEndSeconds) {
                m_nPending = kStoppedAtServer;
                Trace("Status:Stopped, zone %02x", kZoneByte);
                break;
            }
            m_nPending = kTrackEnded;
            Trace("Status:Stopped (Track Done), zone %02X", kZoneByte);
            std::uint32_t sinceQueued = 0;
            {
                CQMCriticalLock lock(*this, kSource, __LINE__);
                sinceQueued = m_queueTimer.Elapsed();
            }
            // The file sent while the last one played is there: it starts.
            if (sinceQueued < kRestartMs && MP3Source().NItems() > 0) {
                Trace("Restarting Player");
                Send('0', 0x8C);
                m_nPending = kNoAction;
                m_nPlayerState = kPlaying;
                m_bPlayerReady = true;
            }
            break;
        }
        case 2:
            if (m_bPlayerReady.exchange(false)) MP3Source().SetPlayerReady(1);
            m_nPending = kPlayedAtServer;
            Trace("Status:Playing, zone %02X", kZoneByte);
            break;
        case 3:
            m_nPending = kPausedAtServer;
            Trace("Status:Paused, zone %02X", kZoneByte);
            break;
        default: break;
    }
}

// The series-1 link: its command queue, the power it follows, the messages it hands to the
// zones and reads itself, and the share it binds.
#include "drivers/imergedrv/imergexiva1interface.h"

#include <cstdlib>
#include <cstring>

#include "drivers/imergedrv/audioshareimerge.h"
#include "drivers/imergedrv/imerges2000.h"
#include "platform/tcpsocket.h"
#include "varkel/audio/audioserver.h"
#include "varkel/links/bridge.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "imergeXiVA1i";
// The most of a frame the send trace shows.
constexpr std::size_t kTracedFrame = 81;
}  // namespace

CImergeXiVA1Interface::CImergeXiVA1Interface(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, 1024, 1000),
      m_framer(*this, [this](const char* message, int length) { DispatchMessage(message, length); },
               CImergeStreamFramer::kSeries1),
      m_queue(*this, "Command timed out") {}

CImergeXiVA1Interface::~CImergeXiVA1Interface() = default;

void CImergeXiVA1Interface::Connected(int connected) {
    if (connected) FlushCommands();
    CDeviceNetwork::Connected(connected);
}

int CImergeXiVA1Interface::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_queue.PollSendState() == CPacedQueue<CImergeCommand>::kHolding) return 0;
    return m_queue.IsEmpty() ? 0 : 1;
}

void CImergeXiVA1Interface::UnInstall() {
    const int id = m_nShareID.exchange(-1);
    m_pShare = nullptr;
    CAudioServer* audio = CAudioServer::Instance();
    if (id < 1 || !audio->ShareByID(id)) return;
    audio->RemoveShare(id);
    audio->NotifySharesChanged();
}

void CImergeXiVA1Interface::QueueCommand(std::unique_ptr<CImergeCommand> request) { m_queue.Add(std::move(request)); }

void CImergeXiVA1Interface::FlushCommands() { m_queue.Clear(); }

void CImergeXiVA1Interface::PowerOn() { QueueCommand(std::make_unique<CImergeCommand>(0, "$SYSTEM$<POWER><MODE>RUN")); }

void CImergeXiVA1Interface::PowerStandby() {
    QueueCommand(std::make_unique<CImergeCommand>(0, "$SYSTEM$<POWER><MODE>STANDBY"));
}

void CImergeXiVA1Interface::SendPingReset() { QueueCommand(std::make_unique<CImergeCommand>(0, "$PING$<RESET>")); }

void CImergeXiVA1Interface::QueryPowerState() {
    Trace("\nQuery Power state");
    QueueCommand(std::make_unique<CImergeCommand>(0, "$STATUS$<POWER><MODE>"));
}

void CImergeXiVA1Interface::ConfigureImergeUpdates() {
    Trace("\nConfigureImergeUpdates...");
    for (const char* body : {"$STATUS$<UPDATE><POWER><MODE>ON", "$VERSION$<SUPPORT>", "$WHO$<DESTINATION>",
                             "$STATUS$<UPDATE><TRACKDB>ON", "$STATUS$<UPDATE><CACHE><CLOSE>ON"})
        QueueCommand(std::make_unique<CImergeCommand>(0, body));
    for (CImergeS2000* zone : Zones()) zone->ConfigureImergeUpdates();
}

std::vector<CImergeS2000*> CImergeXiVA1Interface::Zones() {
    std::vector<CImergeS2000*> zones;
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* zone = dynamic_cast<CImergeS2000*>(Client(i))) zones.push_back(zone);
    return zones;
}

int CImergeXiVA1Interface::LocateTrack(const CQMString& path, int& artist, int& album, int& track) {
    if (!m_pShare.load()) {
        AssertWrap(kSource, __LINE__);
        return 0;
    }
    return CAudioShareImerge::FindTrackByPath(path, *CAudioServer::Instance(), artist, album, track) ? 1 : 0;
}

CAudioShareImerge* CImergeXiVA1Interface::ValidShare() {
    CAudioShareImerge* share = m_pShare.load();
    if (!share) return nullptr;
    CAudioServer* audio = CAudioServer::Instance();
    for (int i = 0, n = audio->NShareNames(); i < n; ++i)
        if (audio->X_GetShare(i) == share) return share;
    AssertWrap(kSource, __LINE__);
    m_pShare = nullptr;
    m_nShareID = -1;
    return nullptr;
}

void CImergeXiVA1Interface::BindShare() {
    if (m_nShareID.load() >= 1) return;
    if (CAudioShareImerge* share = FindOrCreateShare()) {
        m_pShare = share;
        m_nShareID = share->ID();
    }
}

CAudioShareImerge* CImergeXiVA1Interface::FindOrCreateShare() {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return nullptr;
    const CQMString name(("Tomra " + bridge->DottedAddress()).c_str());
    CAudioServer* audio = CAudioServer::Instance();
    for (int i = 0, n = audio->NShareNames(); i < n; ++i)
        if (auto* share = dynamic_cast<CAudioShareImerge*>(audio->X_GetShare(i)); share && share->Name() == name) {
            Trace("Found Imerge Share");
            return share;
        }
    auto* share = dynamic_cast<CAudioShareImerge*>(
        audio->AddNewShare(name, name, CQMString(""), CQMString(""), kShareKind, this, 0, CQMString("")));
    if (share) {
        Trace("Created Imerge Share");
        audio->NotifySharesChanged();
    }
    return share;
}

int CImergeXiVA1Interface::SendNext(int socket) {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    std::unique_ptr<CImergeCommand> request = m_queue.Take();
    if (!request) return 1;
    m_queue.SetTimeoutTrace(std::string("Command timed out ") + request->Letter());
    m_queue.NoteSent(0, static_cast<std::uint32_t>(request->Timeout() > 0 ? request->Timeout() : 0), request->Letter());
    const std::string frame(request->Text(), static_cast<std::size_t>(request->Length() - 2));
    if (TraceOn()) Trace("\nsend XiVA MSG:  %s", frame.substr(0, kTracedFrame).c_str());
    const int sent = platform::SocketSend(socket, request->Text(), request->Length());
    CBridge* comm = CommThread();
    if (sent < request->Length()) {
        if (comm) comm->AddNSendErrors(1);
        if (sent < 0) Trace(". send failed, SocketError");
        m_queue.EndWait();
        return 0;
    }
    if (comm) {
        comm->AddNSends(1);
        comm->AddNBytesSent(sent);
    }
    return 1;
}

void CImergeXiVA1Interface::DispatchMessage(const char* message, int length) {
    if (length < 1) return;
    // Cut at the CR that ends it.
    const std::string line(message, static_cast<std::size_t>(length - 1));
    const char* text = line.c_str();
    if (TraceOn()) Trace("receive XiVA MSG: %s", text);
    const ImergeHeader header = ReadHeader(text);
    if (header.kind == kReplyReceived) return;
    if (m_queue.Release(header.letter)) Trace(" CTS");
    const char* items = text + header.pos;
    const int remaining = static_cast<int>(line.size()) - header.pos;
    for (CImergeS2000* zone : Zones()) zone->HandleMessage(header.zone, header.kind, header.letter, items, remaining);
    HandleMessage(header.kind, header.letter, items);
}

void CImergeXiVA1Interface::SetPower(const char* text, int pos, const char* offTrace, const char* onTrace, bool reset) {
    char mode[8] = "";
    FindValue(text, pos, "<MODE>", mode, sizeof mode);
    if (std::strncmp(mode, "RUN", 3) != 0) {
        Trace("%s", offTrace);
        m_bPower = 0;
        return;
    }
    if (m_bPower.exchange(1)) return;
    Trace("%s", onTrace);
    if (reset) SendPingReset();
    ConfigureImergeUpdates();
    if (CAudioShareImerge* share = ValidShare()) share->PoweredOn();
}

void CImergeXiVA1Interface::HandleMessage(int kind, char letter, const char* text) {
    int pos = 0;
    int tag = 0;
    const int tagged = NextTag(text, pos, tag);
    if (kind == kReplyUpdate) {
        if (tag == kTagPower) SetPower(text, pos, ". >>POWER_OFF", ". >>POWER_ON", true);
        return;
    }
    if (kind != kReplyAck && kind != kReplyOk) return;
    if (!tagged) {
        HandleScanReply(letter, text, 0, kTagNone);
        return;
    }
    char value[16] = "";
    switch (tag) {
        case kTagPower: {
            int at = pos;
            if (FindAfter(text, at, "<MODE>")) SetPower(text, pos, ". POWER_OFF", ". >POWER_ON", false);
            break;
        }
        case kTagId: {
            CopyValue(text, pos, value, sizeof value);
            char length[16] = "";
            if (FindValue(text, pos, "<LEN>", length, sizeof length) && std::strlen(length) >= 10)
                Trace(". track length %d min %d sec", std::atoi(length + 5), std::atoi(length + 8));
            break;
        }
        case kTagSupport:
            CopyValue(text, pos, value, sizeof value);
            Trace(". Firmware Version %s", value);
            break;
        case kTagSearch:
        case kTagPlaylist:
        case kTagLen: HandleScanReply(letter, text, pos, tag); break;
        default: break;
    }
}

// The TCP side.

int CImergeXiVA1InterfaceTCP::Run() {
    CNetworkBridge* bridge = NetworkBridge();
    m_framer.Clear();
    m_activityTimer.Restart();
    if (!bridge || bridge->ShutDownFlag()) return 0;
    return bridge->RunPasses([this](int& socket) { Cycle(socket); }, kCycleMs);
}

int CImergeXiVA1InterfaceTCP::HandlePeerSendData(int, const std::uint8_t*, int) {
    // Outside peers are never relayed onto the server's socket.
    return 0;
}

void CImergeXiVA1InterfaceTCP::Cycle(int& socket) {
    if (socket < 0) {
        Connect(socket);
        if (socket < 0) return;
    } else if (m_activityTimer.Elapsed() > kSilenceMs) {
        Close(socket);
        return;
    }
    BindShare();
    if (m_activityTimer.Elapsed() > kPollMs && m_pollTimer.Elapsed() > kPollMs && NQueued() == 0) {
        QueryPowerState();
        m_pollTimer.Restart();
    }
    if (!PumpSocket(socket)) Close(socket);
}

void CImergeXiVA1InterfaceTCP::Connect(int& socket) {
    CNetworkBridge* bridge = NetworkBridge();
    if (m_bConnected) {
        Trace("Imerge Disconnected");
        m_bConnected = 0;
    }
    FlushCommands();
    m_bPower = 0;
    if (bridge->TCPPort() == 0) bridge->SetTCPPort(kDefaultPort);
    socket = bridge->ConnectTCP();
    if (socket < 0) return;
    Trace("Imerge Connected OK");
    m_bConnected = 1;
    SendPingReset();
    QueryPowerState();
    m_activityTimer.Restart();
}

void CImergeXiVA1InterfaceTCP::Close(int& socket) {
    m_framer.Clear();
    platform::SocketClose(socket);
    socket = -1;
    if (CNetworkBridge* bridge = NetworkBridge()) bridge->LostConnection();
}

// One pass reads or sends, never both.
int CImergeXiVA1InterfaceTCP::PumpSocket(int socket) {
    const int waiting = platform::SocketBytesWaiting(socket);
    if (waiting < 0) return 0;
    if (waiting > 0) {
        const int got = m_framer.Receive(socket, static_cast<std::size_t>(waiting), CommThread(),
                                         [this](const char*, int) { m_activityTimer.Restart(); });
        if (got > 0) return 1;
    } else {
        char peek;
        const int peeked = platform::SocketPeek(socket, &peek, 1);
        if (peeked == 0) return 0;
        if (peeked == 1) return 1;
    }
    return SendNext(socket);
}

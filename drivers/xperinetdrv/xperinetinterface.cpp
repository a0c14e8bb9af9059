#include "drivers/xperinetdrv/xperinetinterface.h"

#include <algorithm>

#include "drivers/xperinetdrv/xperinetaudio.h"
#include "drivers/xperinetdrv/xperinetdvd.h"
#include "drivers/xperinetdrv/xperinetshare.h"
#include "drivers/xperinetdrv/xperinettrack.h"
#include "platform/socket.h"
#include "varkel/audio/audioserver.h"
#include "varkel/links/bridge.h"
#include "varkel/links/networkbridge.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"

namespace {

// The login replies are not messages: a prompt ending in ":" and a banner holding "Version ".
constexpr int kPromptCode = ':';
constexpr int kBannerCode = 'V';
constexpr int kAcknowledged = 11;
constexpr int kControlModeCode = 38;
constexpr int kMostTracedBytes = 119;

}  // namespace

CXperinetInterface::CXperinetInterface(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, 2048, 30000),
      m_bServer(def && def->InterfaceID() == kServerId ? 1 : 0),
      m_queue(*this, "Command timed out") {
    Settings().Declare("WebPort", "80", CSettingTable::Kind::Port);
    Settings().Declare("LoginName", "MIRV");
    // No built-in password: the house gives the device's own.
    Settings().Declare("Password", "");
}

CXperinetInterface::~CXperinetInterface() { PurgeCommands(); }

int CXperinetInterface::CanAccept(int typeId) { return typeId == kAudioType || typeId == kMovieType ? 1 : 0; }

void CXperinetInterface::QueueCommand(std::unique_ptr<CXperinetCommand> record) { m_queue.Add(std::move(record)); }

void CXperinetInterface::PurgeCommands() { m_queue.Clear(); }

void CXperinetInterface::RemoveQueuedForUnit(int unit) {
    m_queue.RemoveIf([unit](const CXperinetCommand& record) { return record.unit == unit; });
}

std::string CXperinetInterface::DeviceAddress() {
    CNetworkBridge* bridge = NetworkBridge();
    return bridge ? bridge->DottedAddress() : std::string();
}

bool CXperinetInterface::FindTrackByName(const CQMString& name, int* artist, int* album, int* track) {
    const CAudioDatabase& database = CAudioServer::Instance()->Database();
    CAudioDatabase::CArtist entry;
    for (int a = 0; database.Artist(a, &entry); ++a)
        for (int al : entry.albums) {
            CAudioDatabase::CAlbum albumEntry;
            if (!database.Album(al, &albumEntry) || !(albumEntry.nTypes & CXperinetTrack::kType)) continue;
            for (int t : albumEntry.tracks) {
                QMT_TRACK record;
                if (!database.Track(t, &record) || !(record.nType & CXperinetTrack::kType) || record.Name().CompareNoCase(name) != 0) continue;
                *artist = a;
                *album = al;
                *track = t;
                return true;
            }
        }
    return false;
}

CAudioShare* CXperinetInterface::FindOrCreateShare() {
    const std::string address = DeviceAddress();
    if (address.empty()) return nullptr;
    const CQMString name(("Xperinet " + address).c_str());
    CAudioServer* audio = CAudioServer::Instance();
    for (int i = 0, n = audio->NShareNames(); i < n; ++i)
        if (auto* share = dynamic_cast<CAudioShareXperinet*>(audio->X_GetShare(i)); share && share->Name() == name) {
            Trace("Found Xperinet Share");
            return share;
        }
    CAudioShare* share = audio->AddNewShare(name, name, CQMString(u""), CQMString(u""), kShareKind, this, 0, CQMString(""));
    if (share) {
        Trace("Created Xperinet Share");
        audio->NotifySharesChanged();
    }
    return share;
}

void CXperinetInterface::UnInstall() {
    const int id = m_nShareID.exchange(-1);
    CAudioServer* audio = CAudioServer::Instance();
    if (id < 1 || !audio->ShareByID(id)) return;
    audio->RemoveShare(id);
    audio->NotifySharesChanged();
}

int CXperinetInterface::Run() {
    CNetworkBridge* bridge = NetworkBridge();
    m_frames.Buffer().Clear();
    if (!bridge) return 0;
    return bridge->RunPasses([this](int& socket) { Pass(socket); }, kPassMs);
}

void CXperinetInterface::Pass(int& socket) {
    if (socket < 0) {
        Connect(socket);
        if (socket < 0) return;
    }
    if (!Pump(socket)) {
        platform::CloseSocketHandle(socket);
        socket = -1;
        m_frames.Buffer().Clear();
        if (CNetworkBridge* bridge = NetworkBridge()) bridge->LostConnection();
    }
}

void CXperinetInterface::Connect(int& socket) {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return;
    if (m_bConnected) {
        m_bLoggedIn = 0;
        Trace("Experinet Disconnected");
        m_bConnected = false;
    }
    if (bridge->TCPPort() == 0) bridge->SetTCPPort(kDevicePort);
    socket = bridge->ConnectTCP();
    if (socket < 0) return;
    Trace("Experinet Connected OK");
    m_bConnected = true;
    PurgeCommands();
    m_connectTimer.Restart();
    // The device prompts for the login name unasked.
    m_queue.NoteSent(0, 1500, kPromptCode);
    QueueLogin();
    if (m_bServer && m_nShareID.load() < 1)
        if (CAudioShare* share = FindOrCreateShare()) m_nShareID = share->ID();
}

void CXperinetInterface::QueueLogin() {
    auto name = CXperinetCommand::Login(Settings().Text("LoginName").c_str());
    auto password = CXperinetCommand::Login(Settings().Text("Password").c_str());
    auto update = CXperinetCommand::Login("enable auto update");
    if (!name || !password) Trace("Login word too long: not sent");
    if (name) name->SetReply(2500, kPromptCode);
    if (password) {
        password->SetReply(2500, kBannerCode);
        password->secret = true;
    }
    update->SetReply(800, kAcknowledged);
    QueueCommand(std::move(name));
    QueueCommand(std::move(password));
    QueueCommand(std::move(update));
    int previous = 0;
    for (int i = 0, n = NClients(); i < n; ++i) {
        CBridgeClient* client = Client(i);
        const int unit = client ? client->DeviceNetID() : 0;
        if (unit == previous) continue;
        previous = unit;
        m_nControlMode = kModeUnknown;
        auto remote = CXperinetCommand::Unit(unit, "set mode remote control");
        if (!remote) continue;
        remote->SetReply(800, kControlModeCode);
        QueueCommand(std::move(remote));
        QueueCommand(CXperinetCommand::Unit(unit, "report status"));
    }
}

int CXperinetInterface::Pump(int socket) {
    const int waiting = platform::SocketReadableCount(socket);
    if (waiting < 0) return 0;
    if (waiting == 0) {
        char peek = 0;
        const int n = platform::ReceiveWaiting(socket, &peek, 1, true);
        if (n == 0) return 0;
        if (n == 1) return 1;
    } else {
        if (m_frames.Overruns(waiting)) {
            Trace("Error: Buffer Overrun");
            m_frames.Buffer().Clear();
        }
        CByteBuffer<CXperinetFrames::kSize>& buffer = m_frames.Buffer();
        const int from = buffer.Size();
        const int got = platform::ReceiveOnSocket(socket, buffer.End(), std::min(waiting, buffer.Room()));
        if (got > 0) {
            buffer.Grow(got);
            if (CBridge* comm = CommThread()) {
                comm->AddNReceives(1);
                comm->AddNBytesReceived(got);
            }
            if (!m_bLoggedIn && m_connectTimer.Elapsed() < kLoginWindowMs) DetectLogin(from, got);
        }
    }
    m_frames.Split([this](const CXperinetMessage& message) { Dispatch(message); });
    return SendNext(socket);
}

void CXperinetInterface::DetectLogin(int from, int n) {
    const CByteBuffer<CXperinetFrames::kSize>& buffer = m_frames.Buffer();
    if (TraceOn()) {
        Trace("receive %d bytes Xperinet data: %s", n, NarrowText(CTraceServer::HEXString(buffer.Data() + from, n)).c_str());
        Trace("%s", buffer.Text(from, std::min(n, kMostTracedBytes)).c_str());
    }
    const std::string text = buffer.Text(0, buffer.Size());
    if (m_queue.AwaitedReply() == kPromptCode) {
        if (text.rfind(':') != std::string::npos) m_queue.EndWait();
    } else if (text.find("Version ") != std::string::npos) {
        m_bLoggedIn = 1;
        Trace(". Logged In");
        m_queue.EndWait();
        if (CAudioShareXperinet* share = dynamic_cast<CAudioShareXperinet*>(CAudioServer::Instance()->ShareByID(m_nShareID.load())))
            share->LoggedIn();
    }
}

int CXperinetInterface::SendNext(int socket) {
    std::unique_ptr<CXperinetCommand> record;
    {
        CQMCriticalLock lock(m_queue.Lock(), "xperinetinterface", __LINE__);
        if (m_queue.PollSendState() == CPacedQueue<CXperinetCommand>::kHolding) return 1;
        record = m_queue.Take();
        if (!record) return 1;
        if (TraceOn()) {
            const std::string shown = record->secret ? std::string(static_cast<std::size_t>(std::max(record->length - 2, 0)), '*') + "\r\n"
                                                     : std::string(record->text, static_cast<std::size_t>(record->length));
            Trace("\nXperinet (%d) SEND: %s", m_queue.Count(), shown.c_str());
        }
        m_queue.NoteSent(static_cast<std::uint32_t>(record->gapMs), static_cast<std::uint32_t>(record->timeoutMs),
                         record->awaitCode);
    }
    const int sent = platform::SendOnSocket(socket, record->text, record->length);
    CBridge* comm = CommThread();
    if (sent != record->length) {
        if (comm) comm->AddNSendErrors(1);
        return 0;
    }
    if (comm) {
        comm->AddNSends(1);
        comm->AddNBytesSent(sent);
    }
    return 1;
}

void CXperinetInterface::Dispatch(const CXperinetMessage& message) {
    if (TraceOn()) Trace("receive Xperinet MSG: %s", message.Text().c_str());
    const int code = message.Code();
    if (code < 0) return;
    if (m_queue.Release(code)) Trace(". > CTS");
    const char digit = message.Digit(8);
    switch (code) {
        case 5:
            if (digit == '0') {
                m_nPlayingKind = kPlayingNothing;
                m_nPlaybackState = 1001;
            } else if (digit == '1') {
                m_nPlayingKind = kPlayingVideo;
            } else if (digit == '2') {
                m_nPlayingKind = kPlayingAudio;
            }
            break;
        case 6:
            if (digit == '0') m_nPlaybackState = 1001;
            else if (digit == '1') m_nPlaybackState = 1002;
            else if (digit == '3') m_nPlaybackState = 1004;
            break;
        case kControlModeCode:
            if (digit == '1') {
                Trace(". Control Mode: Remote");
                m_nControlMode = kModeRemote;
            } else if (digit == '2') {
                Trace(". Control Mode: Panel");
                m_nControlMode = kModePanel;
            }
            break;
        default: break;
    }
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* movies = dynamic_cast<CXperinetDVD*>(Client(i))) movies->HandleDeviceMessage(message);
        else if (auto* audio = dynamic_cast<CXperinetAudio*>(Client(i))) audio->HandleDeviceMessage(message);
}

CXperinetInterface* CXperinetInterface::Of(const CBridgeClient& client) {
    CBridge* bridge = client.Bridge();
    return bridge ? dynamic_cast<CXperinetInterface*>(bridge->DeviceInterface()) : nullptr;
}

CXperinetDVD* CXperinetInterface::MoviePlayer() {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* movies = dynamic_cast<CXperinetDVD*>(Client(i))) return movies;
    return nullptr;
}

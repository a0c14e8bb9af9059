// The zone players' common side: the zone byte, the greeting, the reports every firmware sends
// alike, the volume, the server's own actions and the web orders.
#include "drivers/requestdrv/requestzoneplayer.h"

#include <string_view>

#include "common/qmtime.h"
#include "drivers/requestdrv/requestcommand.h"
#include "drivers/requestdrv/requestframes.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/requestproc.h"
#include "drivers/requestdrv/requestzonereport.h"
#include "varkel/audio/audioserver.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/htmlpage.h"

namespace {
constexpr int kClientWord = 4;
constexpr std::uint32_t kStopPauseMs = 100;
}  // namespace

CRequestZonePlayer::CRequestZonePlayer(CSystemComponentDef* def, int zoneType, const char* source)
    : CAudioSystem(def), CTraceProducer(TypeName()), m_source(source), m_nZoneType(zoneType) {
    m_nClientSetting1 = kClientWord;
    SetDeviceNetID(1);
}

int CRequestZonePlayer::ReadData(CQMFile* file, int version) {
    return CAudioSystem::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CRequestZonePlayer::WriteData(CQMFile* file, int version) {
    return CAudioSystem::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CRequestZonePlayer::OnComponentInit() {
    const int zone = DeviceNetID();
    m_nZoneByte = ComponentType() != m_nZoneType ? 0xFF : zone >= 1 && zone <= 4 ? 0xF0 + zone : 0xF1;
}

CRequestInterface* CRequestZonePlayer::Link() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CRequestInterface*>(bridge->DeviceInterface()) : nullptr;
}

void CRequestZonePlayer::Send(int a, int b) {
    if (CRequestInterface* link = Link()) link->QueueCommand(CRequestCommand::Make(a, b, ZoneByte()));
}

void CRequestZonePlayer::Send(int a, int b, int c) {
    if (CRequestInterface* link = Link()) link->QueueCommand(CRequestCommand::Make(a, b, c, ZoneByte()));
}

void CRequestZonePlayer::Greet() {
    Trace("ReQuest zone %d Connected", DeviceNetID());
    const int zone = ZoneByte();
    if (CRequestInterface* link = Link())
        link->QueueCommand(CRequestCommand::Make('_', zone >= 0xF1 && zone <= 0xF4 ? 0xA1 : 0xA0));
    Send('3', 'm', '+');
    Send('3', 's', '+');
    Send('3', 'G', 'c');
}

int CRequestZonePlayer::GetPlayerState(int* state, int* volume) {
    if (state) *state = m_nPlayerState;
    if (volume) *volume = m_nLastVolume;
    return 1;
}

int CRequestZonePlayer::GetPlayPercent() const {
    const int length = m_nLength;
    return length == 0 ? 0 : static_cast<int>(static_cast<long long>(m_nElapsed) * 100 / length);
}

int CRequestZonePlayer::SetVolume(int level) {
    CAudioSystem::SetVolume(level);
    CRequestInterface* link = Link();
    if (!link) return 1;
    // A newer volume makes every waiting command stale, of every zone.
    link->ClearCommands();
    Send('I', IsMuted() ? 0 : level);
    return 1;
}

void CRequestZonePlayer::ProcessMessage(const std::uint8_t* frame, int length) {
    if (!frame || length <= 0) return;
    if (TraceOn()) Trace("rx: %s", HexBytes(frame, length).c_str());
    const CRequestZoneReport report = ReadZoneReport(frame, length);
    if (report.kind == CRequestZoneReport::kNone) return;
    if (report.zone >= 0 && report.zone != ZoneByte()) return;
    OnReport(report);
}

void CRequestZonePlayer::OnReport(const CRequestZoneReport& report) {
    using Kind = CRequestZoneReport::Kind;
    const int z = report.zone;
    const char* text = report.text.c_str();
    switch (report.kind) {
        case Kind::kPlaylistName: Trace(". Playlist,  zone %02X,  %s", z, text); break;
        case Kind::kRepeat:
            m_bRepeat = report.value == 1 || report.value == 2;
            Trace(report.value == 2 ? ". Continuous ON" : report.value == 1 ? ". Repeat ON" : ". Repeat/Continuous OFF");
            m_playlist.SetRepeat(m_bRepeat);
            break;
        case Kind::kTransport: OnTransport(report.value); break;
        case Kind::kElapsed: OnElapsed(report.value); break;
        case Kind::kLength: OnLength(report.value); break;
        case Kind::kCurrentTrack: Trace(". Current Track,  zone %02X,  %s", z, text); break;
        case Kind::kCurrentArtist: Trace(". Current Artist, zone %02X,  %s", z, text); break;
        case Kind::kCurrentAlbum: Trace(". Current Album,  zone %02X,  %s", z, text); break;
        case Kind::kQueuePosition: Trace(". PQ Track Number: %d,  zone %02X", report.value, z); break;
        case Kind::kQueueLength: Trace(". PQ Track Count: %d,  zone %02X", report.value, z); break;
        case Kind::kPower: OnVolume(report.power, report.value); break;
        case Kind::kTrackChanged: Trace(". Track has changed"); break;
        default: break;
    }
}

void CRequestZonePlayer::OnTransport(int state) {
    const int z = ZoneByte();
    switch (state) {
        case 1: {
            // The state first: the idle pass may act on the pending action while this waits.
            m_playlist.SetState(CDBPlaylist::kStopRequested);
            if (m_nLength - m_nElapsed < kTrackEndSeconds) {
                m_nElapsed = 0;
                m_nPending = kTrackEnded;
                Trace(". Status:Stopped (Track Done), zone %02X", z);
                CRequestInterface* link = Link();
                if (link && link->Generation() == 4 && m_nLength > 0) Send('0', 0xA0);
            } else {
                m_nPending = kStoppedAtServer;
                Trace(". Status:Stopped, zone %02x", z);
                QMSleep(kStopPauseMs);
            }
            break;
        }
        case 2:
            if (m_bPlayerReady.exchange(false)) MP3Source().SetPlayerReady(1);
            m_playlist.SetState(CDBPlaylist::kPlaying);
            m_nPending = kPlayedAtServer;
            Trace(". Status:Playing, zone %02X", z);
            break;
        case 3:
            m_playlist.SetState(CDBPlaylist::kPaused);
            m_nPending = kPausedAtServer;
            Trace(". Status:Paused, zone %02X", z);
            break;
        default: break;
    }
}

void CRequestZonePlayer::OnElapsed(int seconds) {
    const int length = m_nLength;
    const bool done = seconds == length && m_nElapsed < length;
    m_nElapsed = seconds;
    Trace(". Elaps Time : Total %d /%d,  zone %02X", length - seconds, length, ZoneByte());
    if (done) {
        Trace("  (track done)");
        m_bTrackDone = true;
    }
}

void CRequestZonePlayer::OnLength(int seconds) {
    m_nLength = seconds;
    const int remaining = seconds - m_nElapsed;
    Trace(". Total Time %d : Remaining %d,  zone %02X", seconds, remaining, ZoneByte());
    if (seconds != 0 && remaining <= 0) {
        Trace("  (track done.)");
        m_bTrackDone = true;
    }
}

void CRequestZonePlayer::OnVolume(int power, int volume) {
    const int z = ZoneByte();
    if (power == 101)
        Trace(". Soft Powered OFF, zone %02X", z);
    else
        Trace(". State: %d, zone %02X", power, z);
    Trace(". Volume %d, zone %02X", volume, z);
    if (m_nLastVolume.exchange(volume) == volume) return;
    m_nRegisteredVolume = volume;
    CAudioServer::Instance()->SetChanged(1);
}

bool CRequestZonePlayer::EchoOfServer(int playerCommand) {
    if (playerCommand == CMP3Source::kPlayerStop) return m_bStopFromServer.exchange(false);
    if (playerCommand == CMP3Source::kPlayerPause) return m_bPauseFromServer.exchange(false);
    return false;
}

void CRequestZonePlayer::Commanded(int playerState) {
    m_nPlayerState = playerState;
    m_nPending = kNoAction;
}

// What the server did by itself reaches the core once; what it did right after the zone's own
// command is that command's echo.
void CRequestZonePlayer::ServerAction() {
    const int pending = m_nPending;
    CRequestInterface* link = Link();
    if (pending == kNoAction || !link) return;
    if (link->ZoneCommandAge(ZoneByte()) < kEchoMs) {
        m_nPending = kNoAction;
        return;
    }
    CMP3Source& source = MP3Source();
    switch (pending) {
        case kStoppedAtServer:
            if (source.IsPlaying()) {
                m_bStopFromServer = true;
                source.PlaylistCommand(5006);
                Trace("** Stopped By User");
            }
            break;
        case kPlayedAtServer:
            if (!source.IsPlaying()) {
                source.PlaylistCommand(5008);
                Trace("** Play By User");
            }
            break;
        case kPausedAtServer:
            if (!source.IsPaused()) {
                m_bPauseFromServer = true;
                source.PlaylistCommand(5007);
                Trace("** Paused By User");
            }
            break;
        case kTrackEnded: return;
        default: break;
    }
    m_nPending = kNoAction;
}

std::unique_ptr<CHTMLPage> CRequestZonePlayer::Exchange(const std::string& requestLine, std::size_t most, int tooLongLine) {
    CRequestInterface* link = Link();
    if (!link || !link->NetworkBridge()) return nullptr;
    const std::string request = requestLine + RequestHeaders(link->ServerAddress());
    if (request.size() > most) {
        AssertWrap(m_source, tooLongLine);
        return nullptr;
    }
    return std::unique_ptr<CHTMLPage>(RequestExchange(*link, request));
}

int CRequestZonePlayer::ReplyOK(const std::unique_ptr<CHTMLPage>& page, int failedLine) {
    if (!page) {
        if (failedLine) {
            Trace("> Failed");
            AssertWrap(m_source, failedLine);
        }
        return 0;
    }
    // The server's answer is the body: every "200 OK" status line holds the word too.
    std::string_view data(page->Data(), static_cast<std::size_t>(page->NBytes()));
    if (const std::size_t body = data.find("\r\n\r\n"); body != std::string_view::npos) data.remove_prefix(body + 4);
    return data.find("OK") != std::string_view::npos ? 1 : 0;
}

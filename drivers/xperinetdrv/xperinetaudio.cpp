#include "drivers/xperinetdrv/xperinetaudio.h"

#include <string>

#include "common/qmtime.h"
#include "drivers/xperinetdrv/xperinetinterface.h"
#include "drivers/xperinetdrv/xperinettrack.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr const char* kSource = "xperinetaudio";
constexpr std::uint32_t kVideoStopMs = 4000;
constexpr std::uint32_t kVideoCheckMs = 500;
constexpr std::uint32_t kArtistMenuMs = 5000;
constexpr std::uint32_t kMenuStepMs = 1000;
constexpr std::uint32_t kArtistPageMs = 2000;
constexpr int kListSongsLine = 4;

}  // namespace

CXperinetAudio::CXperinetAudio(CSystemComponentDef* def) : CAudioSystem(def), CTraceProducer(TypeName()) {
    SetDeviceNetID(1);
    m_nClientSetting2 = 19;
}

int CXperinetAudio::ReadData(CQMFile* file, int version) {
    return CAudioSystem::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CXperinetAudio::WriteData(CQMFile* file, int version) {
    return CAudioSystem::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CXperinetAudio::OnComponentInit() { m_nUnit = DeviceNetID(); }

CXperinetInterface* CXperinetAudio::XperinetInterface() const { return CXperinetInterface::Of(*this); }

int CXperinetAudio::SendCommand(std::unique_ptr<CXperinetCommand> record) {
    CXperinetInterface* link = XperinetInterface();
    if (!link || !record) return 0;
    link->QueueCommand(std::move(record));
    return 1;
}

int CXperinetAudio::SendCommand(const char* words) {
    std::unique_ptr<CXperinetCommand> record = CXperinetCommand::Unit(m_nUnit, words);
    if (!record) Trace("Command too long for its record, not sent: %.40s...", words);
    return SendCommand(std::move(record));
}

void CXperinetAudio::RestartCommandTimer() {
    std::lock_guard<std::mutex> lock(m_trackLock);
    m_commandTimer.Restart();
}

std::uint32_t CXperinetAudio::CommandAge() {
    std::lock_guard<std::mutex> lock(m_trackLock);
    return m_commandTimer.Elapsed();
}

std::string CXperinetAudio::DeviceTrackName() {
    std::lock_guard<std::mutex> lock(m_trackLock);
    return m_deviceTrackName;
}

void CXperinetAudio::UseTrack(const std::function<void(CXperinetTrack&)>& use) {
    MP3Source().UseCurrentFile([&](CAudioFile* file) {
        if (auto* track = dynamic_cast<CXperinetTrack*>(file)) use(*track);
    });
}

int CXperinetAudio::PlayerCommand(int command) {
    switch (command) {
        case CMP3Source::kPlayerStop:
            if (PassOverIgnored(command, *this, "PLAYER_STOP")) break;
            Trace("Command PLAYER_STOP");
            SendCommand("music stop");
            m_nPlaybackState = CMP3Source::kStopped;
            break;
        case CMP3Source::kPlayerPause:
            if (PassOverIgnored(command, *this, "PLAYER_PAUSE")) break;
            Trace("Command PLAYER_PAUSE");
            RestartCommandTimer();
            SendCommand("music pause");
            m_nPlaybackState = CMP3Source::kPaused;
            UseTrack([](CXperinetTrack& track) { track.PauseTiming(); });
            break;
        case CMP3Source::kPlayerResume:
            if (PassOverIgnored(command, *this, "PLAYER_RESUME")) break;
            Trace("Command PLAYER_RESUME");
            RestartCommandTimer();
            SendCommand("music resume");
            m_nPlaybackState = CMP3Source::kPlaying;
            UseTrack([](CXperinetTrack& track) { track.ResumeTiming(); });
            break;
        case CMP3Source::kPlayerBeginStream:
            if (PassOverIgnored(command, *this, "PLAYER_PLAY")) break;
            Trace("Command PLAYER_BEGINSTREAM");
            PlayCurrentTrack();
            break;
        case CMP3Source::kPlayerEndStream:
            Trace("Command PLAYER_ENDSTREAM");
            SendCommand("music stop");
            break;
        default: AssertWrap(kSource, __LINE__); break;
    }
    return 1;
}

void CXperinetAudio::PlayCurrentTrack() {
    const CQMString title = MP3Source().CurrentTrackTitle();
    if (TraceOn()) Trace(" track:   %s", NarrowText(title).c_str());
    bool xperinet = false;
    UseTrack([&](CXperinetTrack& track) {
        xperinet = true;
        track.SetTrackDone(0);
        track.StartTiming();
    });
    if (!xperinet) {
        AssertWrap(kSource, __LINE__);
        return;
    }
    RestartCommandTimer();
    CMP3Source::CItem item{};
    MP3Source().CurrentItem(&item);
    CAudioServer* server = CAudioServer::Instance();
    const CQMString artist = server->X_Artist(item.nArtist).name;
    const CQMString album = server->Database().X_Album(item.nAlbum).name;
    if (XperinetInterface()) NavigateToTrack(artist, album, title);
    SendCommand("set mode remote control");
}

// Each step below gives up at its first failure; the caller then hands the device back to its
// remote control.
void CXperinetAudio::NavigateToTrack(const CQMString& artist, const CQMString& album, const CQMString& title) {
    CXperinetInterface* link = XperinetInterface();
    if (link->PlayingKind() == CXperinetInterface::kPlayingVideo) {
        SendCommand("Escape");
        while (link->PlayingKind() == CXperinetInterface::kPlayingVideo && CommandAge() < kVideoStopMs)
            QMSleep(kVideoCheckMs);
        RestartCommandTimer();
    } else if (m_nPlaybackState != CMP3Source::kStopped) {
        SendCommand("music stop");
    }
    if (link->ControlMode() != CXperinetInterface::kModePanel) SendCommand("set mode control panel");
    SendCommand("music jump artist");
    if (!WaitForMenu("Artist", kArtistMenuMs) || !FindArtist(artist) || !FindAlbum(album)) return;
    FindTrack(title);
    if (!m_menuEvent.Wait(kMenuStepMs)) {
        Trace(". WAIT for select Track timed out");
        return;
    }
    if (MenuLine(1) == "Play Song" && MenuTitle() == title) {
        SendCommand("select menu line 1");
        RestartCommandTimer();
    }
}

bool CXperinetAudio::FindArtist(const CQMString& artist) {
    for (;;) {
        const int line = FindMenuLine(artist);
        if (line >= 1) {
            if (!SelectLine(line, kMenuStepMs, ". WAIT for ArtistAlbums page timed out")) return false;
            if (MenuTitle() == artist) return true;
            Trace(". Failed to get ArtistAlbums menu");
            return false;
        }
        if (!MorePages() || !NextPage(kArtistPageMs, ". WAIT for next Artist page timed out")) return false;
    }
}

bool CXperinetAudio::FindAlbum(const CQMString& album) {
    for (;;) {
        const int line = FindMenuLine(album);
        if (line >= 1) {
            if (!SelectLine(line, kMenuStepMs, nullptr) || MenuTitle() != album || MenuLine(kListSongsLine) != "List Songs") {
                Trace(". Failed to get Album menu");
                return false;
            }
            if (!SelectLine(kListSongsLine, kMenuStepMs, ". WAIT for Tracks page timed out")) return false;
            if (MenuTitle() == "List Songs") return true;
            Trace(". Failed to get Track Names menu");
            return false;
        }
        if (!MorePages() || !NextPage(kMenuStepMs, ". WAIT for next Albums page timed out")) return false;
    }
}

void CXperinetAudio::FindTrack(const CQMString& title) {
    for (;;) {
        const int line = FindMenuLine(title);
        if (line >= 1) {
            SendCommand(("select menu line " + std::to_string(line)).c_str());
            return;
        }
        if (!MorePages()) {
            Trace(". Failed to find Track");
            return;
        }
        if (!NextPage(kMenuStepMs, ". WAIT for next Track Names page timed out")) return;
    }
}

bool CXperinetAudio::MorePages() {
    const int position = m_nPagePosition.load();
    return position == 2 || position == 3;
}

bool CXperinetAudio::NextPage(std::uint32_t timeoutMs, const char* timeoutTrace) {
    SendCommand("menu page down");
    if (m_menuEvent.Wait(timeoutMs)) return true;
    Trace("%s", timeoutTrace);
    return false;
}

bool CXperinetAudio::SelectLine(int line, std::uint32_t timeoutMs, const char* timeoutTrace) {
    SendCommand(("select menu line " + std::to_string(line)).c_str());
    if (m_menuEvent.Wait(timeoutMs)) return true;
    if (timeoutTrace) Trace("%s", timeoutTrace);
    return false;
}

bool CXperinetAudio::WaitForMenu(const char* title, std::uint32_t timeoutMs) {
    const CQMTimer timer;
    while (timer.Elapsed() < timeoutMs) {
        if (!m_menuEvent.Wait(timeoutMs) && TraceOn()) Trace("..WAIT for %s Menu timed out", title);
        if (MenuTitle() == title) {
            if (TraceOn()) Trace("..Found %s Menu", title);
            return true;
        }
    }
    if (TraceOn()) Trace("..Failed to get %s Menu", title);
    return false;
}

int CXperinetAudio::FindMenuLine(const CQMString& text) {
    std::lock_guard<std::mutex> lock(m_menuLock);
    if (m_menuTitle == text) return 0;
    for (int i = 0; i < kMenuLines; ++i)
        if (m_menuLines[i] == text) return i + 1;
    return -1;
}

CQMString CXperinetAudio::MenuTitle() {
    std::lock_guard<std::mutex> lock(m_menuLock);
    return m_menuTitle;
}

CQMString CXperinetAudio::MenuLine(int line) {
    std::lock_guard<std::mutex> lock(m_menuLock);
    return line >= 1 && line <= kMenuLines ? m_menuLines[line - 1] : CQMString();
}

// The track's file: it belongs with the player, whose checks it reports under the player's name.
CXperinetTrack::CXperinetTrack(const QMT_TRACK& track)
    : CAudioFile(kType, track), m_dbTag(track.DBTag()), m_nLengthSeconds(track.nLength), m_nTrackNumber(track.nTrackNum) {
    if (!(track.nType & kType)) AssertWrap(kSource, __LINE__);
}

int CXperinetTrack::PlayPercent() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    const std::int64_t elapsed = m_bRunning ? m_clock.Elapsed() : static_cast<std::uint32_t>(m_nSavedElapsed);
    if (m_nLengthSeconds <= 0) return 0;
    const std::int64_t percent = elapsed / (static_cast<std::int64_t>(m_nLengthSeconds) * 10);
    return percent > 100 ? 100 : static_cast<int>(percent);
}

int CXperinetTrack::Done() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    return m_bDone;
}

void CXperinetTrack::StartTiming() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    m_clock.Restart();
    m_bRunning = 1;
}

void CXperinetTrack::PauseTiming() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    m_nSavedElapsed = static_cast<int>(m_clock.Elapsed());
    m_bRunning = 0;
}

void CXperinetTrack::ResumeTiming() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    m_clock.SetElapsed(m_nSavedElapsed);
    m_bRunning = 1;
}

void CXperinetTrack::SetTrackDone(int value) {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    m_bDone = value;
}

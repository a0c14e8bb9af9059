// The Fusion, Nitro and Tera server's core side: its saved data, the transport and volume the
// core asks for, each track of the core's play list sent as its file, the share of the server's
// music folder, and what the server did by itself passed to the stream source.
#include "drivers/requestdrv/audiorequest.h"

#include "common/qmfile.h"
#include "drivers/requestdrv/requestfilecommand.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/requestrollcall.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audioshare.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/qmloadipaddress.h"

namespace {

constexpr const char* kSource = "audiorequest";
constexpr double kBaseSetting = 35;

// The lowest byte is written first: 0x04030201 gives the parts 1, 2, 3 and 4 in that order. This
// is how an address in network order reads once it is loaded into an integer on a little-endian
// machine.
std::string DottedAddress(std::uint32_t networkOrder) {
    return std::to_string(networkOrder & 0xFF) + "." + std::to_string((networkOrder >> 8) & 0xFF) + "." +
           std::to_string((networkOrder >> 16) & 0xFF) + "." + std::to_string(networkOrder >> 24);
}

}  // namespace

std::atomic<bool> CAudioRequest::s_discovering{false};

CAudioRequest::CAudioRequest(CSystemComponentDef* def)
    : CAudioSystem(def), CNetworkCommThread(1000, 1000, TypeName(), 0) {
    SetFloatSetting(kBaseSetting);
    DeclareRollCallSettings(CAudioSystem::Settings());
    // The servers taken: only those of the controller's own network, or of the one set here.
    CAudioSystem::Settings().Declare("ServerNetwork", DottedAddress(QMLoadIPAddress()), CSettingTable::Kind::Address);
    CAudioSystem::Settings().Declare("ServerMask", "255.255.255.0", CSettingTable::Kind::Address);
    CAudioSystem::Settings().Declare("ServerName", "");
}

CAudioRequest::~CAudioRequest() {
    // The thread works on this object and its queue, so it is stopped before the commands still
    // waiting are thrown away.
    WaitStopThread(10000);
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_commands.clear();
}

int CAudioRequest::ReadData(CQMFile* file, int version) {
    // The order is the file's layout and must stay the one WriteData uses: link data, audio system
    // data, name, folder. The texts go into locals first, so a read that fails halfway leaves the
    // name and folder already held as they were.
    if (!ReadNetData(file, version) || !CAudioSystem::ReadData(file, version)) return 0;
    CQMString name;
    CQMString folder;
    if (!file->ReadString(name)) return 0;
    // Data saved before version 34 ends with the name; the folder then stays empty and the read
    // still succeeds.
    if (version >= kNameVersion && !file->ReadString(folder)) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // Only a name fit for the share's network path is kept.
    m_serverName = IsServerName(NarrowText(name)) ? NarrowText(name) : std::string();
    m_diskFolder = NarrowText(folder);
    return 1;
}

int CAudioRequest::WriteData(CQMFile* file, int version) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // The parts are chained with &&, so the first one that fails ends the writing and gives 0. The
    // version asked for decides whether the folder is written, by the same limit ReadData uses, so
    // that older layouts can still be produced.
    return WriteNetData(file, version) && CAudioSystem::WriteData(file, version) &&
                   file->WriteString(CQMString(m_serverName.c_str())) &&
                   (version < kNameVersion || file->WriteString(CQMString(m_diskFolder.c_str())))
               ? 1
               : 0;
}

// A name the house gives stands over the one saved.
void CAudioRequest::OnComponentInit() {
    const std::string name = CAudioSystem::Settings().Text("ServerName");
    if (name.empty()) return;
    // A refused name is only traced, and the saved one stays in use. The same test guards
    // ReadData, because CheckShare builds a network path out of this name.
    if (!IsServerName(name)) {
        Trace("ServerName \"%s\" refused", name.c_str());
        return;
    }
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_serverName = name;
}

std::string CAudioRequest::ServerName() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // A copy is returned, so the caller can go on using the name after the lock is released.
    return m_serverName;
}

std::string CAudioRequest::DiskFolder() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_diskFolder;
}

std::string CAudioRequest::ServerAddress() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_serverAddress;
}

int CAudioRequest::NQueuedCommands() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return static_cast<int>(m_commands.size());
}

void CAudioRequest::Queue(std::unique_ptr<CRequestCommand> command) {
    // A null command is dropped here, so both forms of Send can pass on what Make returns without
    // looking at it.
    if (!command) return;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_commands.push_back(std::move(command));
}

// Both forms only append to the queue, so a caller sees no link failure from them.
void CAudioRequest::Send(int a, int b) { Queue(CRequestCommand::Make(a, b)); }
void CAudioRequest::Send(int a, int b, int c) { Queue(CRequestCommand::Make(a, b, c, kZoneByte)); }

int CAudioRequest::SetVolume(int level) {
    CAudioSystem::SetVolume(level);
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_commands.clear();
    }
    // While muted the server is sent 0, whatever level was asked for.
    Send('I', IsMuted() ? 0 : level);
    return 1;
}

// Either pointer may be null when the caller wants just one of the values. The volume starts at
// -1, which is what a caller gets until a real one has been stored.
int CAudioRequest::GetPlayerState(int* state, int* volume) {
    if (state) *state = m_nPlayerState;
    if (volume) *volume = m_nVolume;
    return 1;
}

int CAudioRequest::QueueFile(const std::string& networkPath) {
    const std::optional<std::string> path = ShareFilePath(networkPath);
    if (!path) return 0;
    auto command = FileCommand(*path, kZoneByte, CRequestCommand::kFusionCapacity);
    if (!command) {
        Trace("File: path too long, track skipped: %s", path->c_str());
        // Counted as played, so that the play list moves on.
        m_bTrackDone = true;
        return -1;
    }
    Queue(std::move(command));
    return 1;
}

// Stop, pause, resume and begin put their bytes in the queue and record the new player state at
// once, without waiting for the server. They also clear the pending action, so that something the
// server did before the command is not passed to the source by a later ServerAction.
int CAudioRequest::PlayerCommand(int code) {
    switch (code) {
        case CMP3Source::kPlayerStop:
            Send('0', 0x0E);
            m_nPlayerState = kStopped;
            m_nPending = kNoAction;
            return 1;
        case CMP3Source::kPlayerPause:
            // The core's echo of a pause the server made.
            if (m_bPauseFromServer.exchange(false)) return 1;
            Send('0', 0x84);
            // There is no separate paused value here: a paused player is recorded as stopped, just
            // as after a stop.
            m_nPlayerState = kStopped;
            m_nPending = kNoAction;
            return 1;
        case CMP3Source::kPlayerResume:
            Send('0', 0x8C);
            m_nPlayerState = kPlaying;
            m_nPending = kNoAction;
            return 1;
        case CMP3Source::kPlayerBeginStream:
            // This must come before QueueFile, which sets the flag again when the path is too
            // long; cleared afterwards, the skipped track would never count as done.
            m_bTrackDone = false;
            // The v.6 zone sends this same byte for its remove-all, so it goes ahead of the file.
            // The file command follows, and the byte that starts play comes last, when there is a
            // track to play.
            Send('0', 0xA0);
            QueueFile(NarrowText(MP3Source().CurrentTrackPath()));
            Send('0', 0x8C);
            m_nPending = kNoAction;
            m_nPlayerState = kPlaying;
            m_bPlayerReady = true;
            return 1;
        // Nothing goes to the server at the end of a stream.
        case CMP3Source::kPlayerEndStream: return 1;
        default: AssertWrap(kSource, __LINE__); return 1;
    }
}

// The server plays on into the file sent next; after a track's end it is started.
void CAudioRequest::NotifyTrackChanged() {
    // A track end is left pending by ServerAction for this test. The begin command clears it and
    // sends the file itself, hence the return before the queueing below.
    if (m_nPending == kTrackEnded) {
        PlayerCommand(CMP3Source::kPlayerBeginStream);
        Trace("Track Changed, restarting Player");
        return;
    }
    // Cleared before QueueFile for the same reason as at the begin of a stream: a path that is too
    // long sets it again.
    m_bTrackDone = false;
    QueueFile(NarrowText(MP3Source().CurrentTrackPath()));
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // Counts from the moment the next file was queued, for the kRestartMs limit. The lock is
        // taken for the timer here as it is for the command timer in ServerAction.
        m_queueTimer.Restart();
    }
    Trace("Track Changed, queue next track");
}

void CAudioRequest::OnComponentIdle() {
    CAudioSystem::OnComponentIdle();
    // The exchange takes the request back before the check runs, so one raised meanwhile is kept
    // for the next idle pass.
    if (m_bShareCheck.exchange(false)) CheckShare();
    ServerAction();
}

void CAudioRequest::CheckShare() {
    const std::string server = ServerName();
    if (server.empty()) return;
    // A server named "den" gives \\den\MP3s. The same text serves as the share's name and its
    // path, and it is what the search below compares, so changing its form would add a second
    // share for the same folder.
    const std::string name = "\\\\" + server + "\\MP3s";
    Trace("Check for Share: %s", name.c_str());
    if (FindShareNamed(name)) return;
    const CQMString text(name.c_str());
    CAudioServer* audio = CAudioServer::Instance();
    // When the share can't be added nobody is notified, and nothing is remembered: the next
    // requested check tries again.
    if (!audio->AddNewShare(text, text, CQMString(""), CQMString(""), CAudioShare::kFileShare, nullptr, 1, CQMString("")))
        return;
    Trace(". added new share");
    audio->NotifySharesChanged();
}

// What the server did by itself reaches the core once; what it did right after a command is
// that command's echo.
void CAudioRequest::ServerAction() {
    const int pending = m_nPending;
    if (pending == kNoAction) return;
    std::uint32_t since = 0;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // The lock covers just the timer. It is released before the source is called, since those
        // calls can lead back into PlayerCommand, which queues under the same lock.
        since = m_commandTimer.Elapsed();
    }
    if (since < kEchoMs) {
        m_nPending = kNoAction;
        return;
    }
    // Stays pending on purpose: NotifyTrackChanged looks for it and then starts the next file
    // instead of only queueing it.
    if (pending == kTrackEnded) return;
    CMP3Source& source = MP3Source();
    // The source is told only where it disagrees with the server. If it has already stopped, there
    // is nothing to pass on and the action is just cleared below.
    if (pending == kStoppedAtServer && source.IsPlaying()) {
        // 5006, 5007 and 5008 are the play list's stop, pause and play, the same codes
        // CAudioRequest6::HandlePlaylistCommand takes.
        source.PlaylistCommand(5006);
        Trace("Stopped By User");
    } else if (pending == kPlayedAtServer && !source.IsPlaying()) {
        source.PlaylistCommand(5008);
        Trace("Play By User");
    } else if (pending == kPausedAtServer && !source.IsPaused()) {
        // Set before the source is told, because its pause can come back as PlayerCommand, which
        // must find the flag to swallow that one echo instead of sending the server another pause.
        m_bPauseFromServer = true;
        source.PlaylistCommand(5007);
        Trace("Paused By User");
    }
    m_nPending = kNoAction;
}

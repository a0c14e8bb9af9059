// The AudioTron's control side: its settings and saved data, the command queue the core fills,
// the requests the device takes and the status it reports.
#include "drivers/mp3legacydrv/audiotron.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "drivers/mp3legacydrv/audiotronreply.h"
#include "varkel/audio/audioserver.h"
#include "varkel/links/commwake.h"
#include "varkel/links/sendurl.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/base64coder.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/streamlistener.h"

namespace {

constexpr const char* kSource = "audiotron";
constexpr int kStateLine = 208;
constexpr int kCommandLine = 292;

// The bottom of the device's scale, used as silence in both conversions; a muted player is sent
// this value.
constexpr int kSilentDecibels = -96;

}  // namespace

CAudioTron::CAudioTron(CSystemComponentDef* def)
    : CAudioSystem(def), CNetworkCommThread(5000, 5000, TypeName(), kDefaultPort), m_nDeviceState(AudioTronReply::kUnknown) {
    CAudioSystem::Settings().Declare(kPasswordSetting, kDefaultPassword);
    SetFloatSetting(5.5);
    CStreamListener::Join(this);
}

// The body runs while the base classes are still whole, so the listener and the thread are dealt
// with before anything they use is destroyed. The stream socket is closed last, after the wait for
// the thread.
CAudioTron::~CAudioTron() {
    CStreamListener::Leave(this);
    WaitStopThread(10000);
    CloseStreamSocket();
}

// The network part comes first in the file and the audio part second; WriteData must keep the same
// order. If the first part fails, the second is not attempted.
int CAudioTron::ReadData(CQMFile* file, int version) {
    return ReadNetData(file, version) && CAudioSystem::ReadData(file, version) ? 1 : 0;
}

int CAudioTron::WriteData(CQMFile* file, int version) {
    return WriteNetData(file, version) && CAudioSystem::WriteData(file, version) ? 1 : 0;
}

// Looks at the queue alone: a waiting volume does not count here, while HasCommand includes it.
int CAudioTron::CommandStackEmpty() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_commandQueue.empty() ? 1 : 0;
}

// A tenth-root curve that spreads the low volumes over the decibel range. Volume 50 gives 96 *
// 0.933 - 96 = -6.4, and the cast cuts toward zero to -6.
int CAudioTron::DecibelsFromVolume(int volume) {
    if (volume <= 0) return kSilentDecibels;
    if (volume >= 100) return 0;
    return static_cast<int>(96.0 * std::pow(volume / 100.0, 0.1) - 96.0);
}

// The inverse curve, a tenth power. Both directions truncate, so a round trip may shift the value:
// 50 becomes -6, and -6 gives (90 / 96)^10 = 0.524, or 52.
int CAudioTron::VolumeFromDecibels(int decibels) {
    if (decibels <= kSilentDecibels) return 0;
    constexpr float kStep = 1.0f / 96.0f;
    return static_cast<int>(100.0 * std::pow((decibels + 96) * static_cast<double>(kStep), 10.0));
}

// The volume bypasses the command queue: there is one pending value, so a quick run of changes
// sends only the latest. The current level is set at once too, so GetPlayerState reports the new
// volume before the device confirms it.
int CAudioTron::SetVolume(int volume) {
    CAudioSystem::SetVolume(volume);
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        m_nCurrentDecibels = m_nPendingDecibels = DecibelsFromVolume(IsMuted() ? 0 : volume);
        m_bVolumePending = 1;
    }
    CCommWake::CommandQueued();
    return 1;
}

// Either pointer may be null. While busy the state is 1003 whatever the device last said.
int CAudioTron::GetPlayerState(int* state, int* volume) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (m_bBusy) {
        if (state) *state = 1003;
    } else if (m_nDeviceState > AudioTronReply::kStopping || m_nDeviceState < 0) {
        // An unknown device state is logged and leaves the caller's state as it was; the volume is
        // still filled in.
        AssertWrap(kSource, kStateLine);
    } else if (state) {
        // Opening, buffering, buffered and playing are playing; the rest stopped.
        const int s = m_nDeviceState;
        *state = s == 1 || s == 4 || s == 5 || s == AudioTronReply::kPlaying ? CMP3Source::kPlaying : CMP3Source::kStopped;
    }
    if (volume) *volume = static_cast<std::int8_t>(VolumeFromDecibels(m_nCurrentDecibels));
    return 1;
}

// Turns the core's player commands into queued device commands, all under the lock so that the
// comm thread cannot take half a sequence. The wake comes after the lock is released. An unknown
// command is logged and wakes nobody.
int CAudioTron::PlayerCommand(int command) {
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        switch (command) {
            case CMP3Source::kPlayerStop:
                Idle(1);
                // Whatever still waits is pointless after a stop, and a play left in the queue
                // would start the device again.
                m_commandQueue.clear();
                Queue(kStop);
                CloseStreamSocket();
                break;
            case CMP3Source::kPlayerPause:
                Idle(1);
                // The device paused itself: it needs no Pause.
                if (m_bDevicePaused) {
                    m_bDevicePaused = 0;
                    break;
                }
                m_pauseTimer.Restart();
                Queue(kPause);
                break;
            case CMP3Source::kPlayerResume:
                Idle(0);
                // After a long pause the device has dropped the stream: it is queued again.
                if (m_pauseTimer.Elapsed() > kLongPauseMs) {
                    m_commandQueue.clear();
                    Queue(kStop);
                    Queue(kClear);
                    Queue(kQueueStream);
                }
                Queue(kPlay);
                break;
            case CMP3Source::kPlayerBeginStream:
                Idle(0);
                Queue(kClear);
                Queue(kQueueStream);
                Queue(kPlay);
                m_bPrebufferWait = 1;
                break;
            case CMP3Source::kPlayerEndStream: Idle(1); break;
            default: AssertWrap(kSource, kCommandLine); return 1;
        }
    }
    CCommWake::CommandQueued();
    return 1;
}

int CAudioTron::HasCommand() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_bVolumePending || !m_commandQueue.empty() ? 1 : 0;
}

int CAudioTron::IsBusy() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_bBusy;
}

void CAudioTron::SetBusy(int busy) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_bBusy = busy;
}

// Puts back what ProcessCommand took last, for a request that failed. A command returns to the
// front so that the sequence keeps its order; a current command of 0 means that a volume was
// taken, whose value is still in m_nPendingDecibels.
void CAudioTron::RequeueCommand() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (m_nCurrentCommand != 0) m_commandQueue.push_front(m_nCurrentCommand);
    // A volume that did not reach the device goes again, unless a newer one waits already.
    else if (m_bVolumeSent) m_bVolumePending = 1;
}

// An empty result means that the code has no request; ProcessCommand then reports success without
// sending.
std::string CAudioTron::CommandLine(int code) const {
    switch (code) {
        case kStop: return "GET apicmd.asp?cmd=Stop";
        case kPause: return "GET apicmd.asp?cmd=Pause";
        case kPlay: return "GET apicmd.asp?cmd=Play";
        case kClear: return "GET apicmd.asp?cmd=Clear";
        case kQueueStream: {
            int a = 0, b = 0, c = 0, d = 0;
            // The device fetches the stream from this host, so the address must be a dotted IPv4
            // one; parts that cannot be read stay 0.
            std::sscanf(CServerHost::GetAddress().c_str(), "%d.%d.%d.%d", &a, &b, &c, &d);
            char line[96];
            std::snprintf(line, sizeof line, "GET apiqfile.asp?type=file&file=http://%d.%d.%d.%d:%d", a, b, c, d,
                          CStreamListener::Port());
            return line;
        }
        default: return "";
    }
}

// Basic authorization encodes "user:password"; the user is empty here, hence the leading colon.
// The closing NUL is part of what is sent, and SendRequest drops it only for the trace.
std::string CAudioTron::RequestBytes(const std::string& line) const {
    Base64Coder coder;
    coder.Encode(":" + CAudioSystem::Settings().Text(kPasswordSetting));
    std::string bytes = line + "\r\nAuthorization: Basic " + coder.EncodedMessage() + "\r\n\r\n";
    bytes.push_back('\0');
    return bytes;
}

int CAudioTron::SendRequest(int socket, const std::string& line) {
    const std::string bytes = RequestBytes(line);
    if (TraceOn()) Trace("SENT: %s", MaskedRequest(bytes.substr(0, bytes.size() - 1)).c_str());
    return QMSendDevice(socket, bytes.data(), static_cast<int>(bytes.size()));
}

int CAudioTron::SendCommand(int socket, const std::string& command) {
    return SendRequest(socket, "GET apicmd.asp?cmd=" + command);
}

// Sends at most one request per call, a waiting volume ahead of the queue. With volume 50 and a
// Stop waiting, the first call sends "volume&arg=-6" and the next one the Stop. The choice is made
// under the lock and the sending done outside it, so a slow device does not block the core's
// calls.
int CAudioTron::ProcessCommand(int socket) {
    int code = 0;
    int decibels = 0;
    bool volume = false;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        // Remembered for RequeueCommand, because the pending flag is cleared before the outcome is
        // known.
        m_bVolumeSent = m_bVolumePending;
        if (m_bVolumePending) {
            m_bVolumePending = 0;
            m_nCurrentDecibels = decibels = m_nPendingDecibels;
            m_nCurrentCommand = 0;
            volume = true;
        } else if (!m_commandQueue.empty()) {
            code = m_commandQueue.front();
            m_commandQueue.pop_front();
            m_nCurrentCommand = code;
        }
    }
    if (volume) return SendCommand(socket, "volume&arg=" + std::to_string(decibels));
    const std::string line = CommandLine(code);
    return line.empty() ? 1 : SendRequest(socket, line);
}

int CAudioTron::ProcessStatusQuery(int socket) { return SendRequest(socket, "GET apigetstatus.asp"); }

// Compares the device's report with what the core's source believes, and passes a difference on as
// if the user had acted in the core. The command is only chosen under the lock and issued after
// it.
int CAudioTron::ProcessStatusResponse(const char* data, int length) {
    const std::vector<std::string> lines = AudioTronReply::SplitReplyLines(data, length);
    int playlistCommand = 0;
    bool changed = false;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        m_nDeviceState = AudioTronReply::ParseDeviceState(AudioTronReply::GetReplyValue(lines, "State"));
        // What a user does at the device reaches the core's source only while it streams.
        if (m_streamSocket >= 0) {
            CMP3Source& source = MP3Source();
            const int state = m_nDeviceState;
            if ((state == AudioTronReply::kStopped || state == AudioTronReply::kInactive) && source.IsPlaying()) {
                playlistCommand = 5006;
                Trace("ATRON:User Pressed Stop");
            } else if (state == AudioTronReply::kPaused && source.IsPlaying()) {
                m_pauseTimer.Restart();
                // The source's pause will come back as PlayerCommand's pause, which sees this flag
                // and sends the device nothing. The timer starts here because that path does not
                // restart it.
                m_bDevicePaused = 1;
                playlistCommand = 5007;
                Trace("ATRON:User Pressed Pause");
            } else if (state == AudioTronReply::kPlaying && source.IsPaused()) {
                playlistCommand = 5008;
            }
        }
        const int previous = m_nCurrentDecibels;
        m_nCurrentDecibels = std::atoi(AudioTronReply::GetReplyValue(lines, "CurrVolume").c_str());
        // SetVolume has already stored the level it asks for, so the device's echo of it is no
        // change; a turn of the device's own control is, and raises the update flag.
        changed = m_nCurrentDecibels != previous;
    }
    // Outside the lock: the source's command comes back to PlayerCommand.
    if (playlistCommand) MP3Source().PlaylistCommand(playlistCommand);
    if (changed) CAudioServer::Instance()->SetUpdateFlag();
    return 1;
}

int CAudioTron::DeviceState() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_nDeviceState;
}

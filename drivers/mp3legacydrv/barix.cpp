// The Barix component: its saved data, the command queue the core fills, the state the core asks
// for and the buffer questions of the core's streaming.
#include "drivers/mp3legacydrv/barix.h"

#include "varkel/audio/audioserver.h"
#include "varkel/links/commwake.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "barix";
constexpr int kCommandLine = 265;

constexpr int kStarting = 1003;

constexpr double kMinBufferMs = 500;
constexpr std::uint32_t kRecentPacketMs = 3500;

}  // namespace

int CBarix::ReadData(CQMFile* file, int version) {
    return ReadNetData(file, version) && CAudioSystem::ReadData(file, version) ? 1 : 0;
}

int CBarix::WriteData(CQMFile* file, int version) {
    return WriteNetData(file, version) && CAudioSystem::WriteData(file, version) ? 1 : 0;
}

int CBarix::SetVolume(int volume) {
    CAudioSystem::SetVolume(volume);
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        const int level = static_cast<int>(0.2 * (IsMuted() ? 0 : volume));
        m_commandQueue.push_back(kVolume + level);
        m_nVolumeLevel = level;
    }
    CAudioServer::Instance()->SetUpdateFlag();
    CCommWake::CommandQueued();
    return 1;
}

int CBarix::GetPlayerState(int* state, int* volume) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (state) *state = m_bPaused ? CMP3Source::kStopped : m_nPlayerState;
    if (volume) *volume = 5 * m_nVolumeLevel;
    return 1;
}

int CBarix::PlayerCommand(int command) {
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        switch (command) {
            case CMP3Source::kPlayerStop:
                Idle(1);
                m_commandQueue.clear();
                m_commandQueue.push_back(kStop);
                MP3Buffer().ClearAll();
                m_nPacketSent = 0;
                m_nBytesSent = 0;
                break;
            case CMP3Source::kPlayerPause:
                Idle(1);
                m_commandQueue.push_back(kPause);
                m_nBytesSent = 0;
                break;
            case CMP3Source::kPlayerResume:
                Idle(0);
                m_commandQueue.push_back(m_bPaused ? kPlay : kPause);
                break;
            case CMP3Source::kPlayerBeginStream:
                Trace("Initializing Volume");
                m_commandQueue.push_back(kVolume + m_nVolumeLevel);
                Idle(0);
                m_nPlayerState = kStarting;
                m_commandQueue.push_back(kPlay);
                m_nBytesSent = 0;
                break;
            case CMP3Source::kPlayerEndStream: Idle(1); break;
            default: AssertWrap(kSource, kCommandLine); return 1;
        }
    }
    CCommWake::CommandQueued();
    return 1;
}

int CBarix::CommandStackEmpty() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_commandQueue.empty() ? 1 : 0;
}

int CBarix::HasCommand() { return CommandStackEmpty() ? 0 : 1; }

int CBarix::PopCommand() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (m_commandQueue.empty()) return 0;
    const int code = m_commandQueue.front();
    m_commandQueue.pop_front();
    return code;
}

int CBarix::MinBufferOK() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return MP3Buffer().TimeInBuffer() > kMinBufferMs || m_lastPacketTimer.Elapsed() < kRecentPacketMs ? 1 : 0;
}

int CBarix::NormBufferOK() { return MP3Buffer().BytesInBuffer() > kReadyBytes ? 1 : 0; }

int CBarix::NormBufferPct() {
    constexpr float kPerByte = 1.0f / 65000.0f;
    return static_cast<int>(MP3Buffer().BytesInBuffer() * static_cast<double>(kPerByte) * 100.0);
}

void CBarix::ClearMP3Stream() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    MP3Buffer().ClearAll();
    m_nPacketSent = 0;
}

int CBarix::ProcessMP3Frame(const CMP3FrameInfo& info, const std::uint8_t* data, int length, int, int) {
    if (!data || length <= 0) return 0;
    MP3Buffer().AddNewPacket(new CMP3Packet(info, length, data));
    return 1;
}

// The internal player: its saved data, the core's calls (commands, packets, buffer levels,
// state) and the comm thread's steps.
#include "drivers/playerdrv/qmplayer.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "drivers/playerdrv/decoder.h"
#include "drivers/playerdrv/m4adecoder.h"
#include "drivers/playerdrv/mp3decoder.h"
#include "platform/clock.h"
#include "varkel/links/networkdevice.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = ".\\qmplayer";
constexpr int kCommandLine = 216;
constexpr int kPacketLockLine = 291;
constexpr int kQueuedCommandLine = 848;
constexpr int kPauseLine = 928;
constexpr int kPlayLine = 967;
constexpr int kStreamLockLine = 1001;
constexpr int kRelockLine = 1030;

constexpr int kFlagWord = 0x803;
constexpr int kFirstVersionWithDevice = 156;
constexpr int kStopCommand = 1;
constexpr int kPauseCommand = 2;
constexpr int kPlayCommand = 3;
constexpr int kDrainStopCommand = 4;
constexpr int kStatePlaying = 1002;
constexpr int kStateOther = 1001;
constexpr int kMostQueued = 20;
constexpr int kWAVFreeBuffers = 8;
constexpr double kMinBufferMs = 500.0;
constexpr double kNormBufferMs = 4000.0;
constexpr std::uint32_t kStarvedMs = 7000;
// How long a caller waits for the stream lock before it gives up (the packet, or the pass).
constexpr std::uint32_t kStreamLockMs = 1000;
}  // namespace

CQMPlayer::CQMPlayer(CSystemComponentDef* def)
    : CAudioSystem(def), CTraceProducer(TypeName()), m_pWaveBuffers(std::make_unique<CWAVEBuffer>()) {
    SetCapabilities(kFlagWord);
}

// The wait for the comm thread comes first, because that thread works with the decoder and the
// device released below.
CQMPlayer::~CQMPlayer() {
    WaitStopThread(10000);
    if (m_pWaveOut) {
        m_pWaveOut->Reset();
        m_pWaveOut->Close();
        m_pWaveOut.reset();
    }
    m_pDecoder.reset();
}

int CQMPlayer::ReadData(CQMFile* file, int version) {
    if (version < kFirstVersionWithDevice) {
        // Before version 156 a network device's data stood in front of the audio system's. It is
        // read into a temporary only to move the file past it, and the device ID then stays 0
        // because those files hold none.
        CNetworkDevice older(0);
        if (!older.ReadNetData(file, version)) return 0;
    }
    if (!CAudioSystem::ReadData(file, version)) return 0;
    unsigned int device = 0;
    if (version >= kFirstVersionWithDevice && !file->ReadUINT(device)) return 0;
    m_nWaveDeviceId = device;
    m_nVolume = ReadVolume();
    return 1;
}

int CQMPlayer::WriteData(CQMFile* file, int version) {
    // The device ID follows the base data, the order in which ReadData expects them.
    return CAudioSystem::WriteData(file, version) && file->WriteUINT(m_nWaveDeviceId) ? 1 : 0;
}

int CQMPlayer::SupportsServiceType(int type) const { return type == 1007 || type == 1010 || type == 1011 ? 1 : 0; }

int CQMPlayer::MinBufferOK() {
    // More than 500 ms of queued audio is enough by itself. With less, the answer depends on
    // whether a stream pass with a decoder ran within the last 7000 ms.
    if (MP3Buffer().TimeInBuffer() > kMinBufferMs) return 1;
    // The stream pass restarts the timer under the stream lock; while it runs, it is working.
    if (!QMLockFast(kSource, kPacketLockLine)) return 1;
    const int fed = m_stepTimer.Elapsed() < kStarvedMs ? 1 : 0;
    QMUnlock();
    return fed;
}

int CQMPlayer::NormBufferOK() { return MP3Buffer().TimeInBuffer() > kNormBufferMs ? 1 : 0; }

// Percent of 4000 ms: 2000 ms gives 50. The result is not capped, so a fuller buffer reports more
// than 100.
int CQMPlayer::NormBufferPct() { return static_cast<int>(MP3Buffer().TimeInBuffer() * 0.00025 * 100); }

int CQMPlayer::GetPlayerState(int* state, int* level) {
    // A queued command may be about to change the state, so the call returns 0 and leaves both
    // outputs untouched until the comm thread has emptied the list.
    if (!m_commands.IsEmpty()) return 0;
    if (state) *state = m_nState == kPlaying ? kStatePlaying : kStateOther;
    if (level) *level = m_nVolume;
    return 1;
}

int CQMPlayer::PlayerCommand(int code) {
    switch (code) {
        case 2000: {
            Trace("ClearStream");
            CQMCriticalLock lock(*this, kSource, kCommandLine);
            MP3Buffer().ClearAll();
            // Commands still waiting are dropped before the stop is queued, so a play requested
            // before the clear cannot start the player again after it.
            m_commands.RemoveAll();
            QueueCommand(kStopCommand);
            break;
        }
        case 2001: QueueCommand(kPauseCommand); break;
        case 2002:
        case 2003: QueueCommand(kPlayCommand); break;
        case 2004: QueueCommand(kDrainStopCommand); break;
        default: AssertWrap(kSource, kCommandLine); break;
    }
    return 1;
}

void CQMPlayer::QueueCommand(int command) {
    // The list holds pointers, so the command number itself travels as the pointer value. No
    // command may be 0: ProcessCommands would take it for the end of the list.
    m_commands.AddTail(reinterpret_cast<void*>(static_cast<std::intptr_t>(command)));
    CommWake().Signal();
}

void CQMPlayer::ClearMP3Stream() {
    CQMCriticalLock lock(*this, kSource, kPacketLockLine);
    MP3Buffer().ClearAll();
}

// Polls once a millisecond and gives up after kStreamLockMs. On true the caller owns the lock and
// must call QMUnlock on each way out.
bool CQMPlayer::LockStream(int line) {
    CQMTimer waited;
    while (!QMLockFast(kSource, line)) {
        if (waited.Elapsed() >= kStreamLockMs) return false;
        platform::Sleep(1);
    }
    return true;
}

int CQMPlayer::ReadyMP3Frame() {
    // Never waits: the core asks again on its next pass.
    if (!QMLockFast(kSource, kPacketLockLine)) return 0;
    int ready = 0;
    // Without a decoder the player asks for data only while the buffer is empty: the first
    // packet's type decides which decoder is created. With one, 20 queued packets still let
    // another in and 21 do not.
    if (!m_pDecoder)
        ready = MP3Buffer().IsEmpty() ? 1 : 0;
    else
        ready = MP3Buffer().Count() > kMostQueued ? 0 : m_pDecoder->HasRoom();
    QMUnlock();
    return ready;
}

int CQMPlayer::ProcessMP3Frame(const CMP3FrameInfo& info, const std::uint8_t* data, int size, int type, int param) {
    // The packet is built before the lock is taken, which keeps the allocation out of the locked
    // part. If the lock cannot be had, the unique_ptr frees the packet and 0 tells the caller it
    // was not queued; otherwise the buffer takes it over through release.
    auto packet = std::make_unique<CMP3Packet>(info, size, data);
    packet->SetStream(type, param);
    if (!LockStream(kPacketLockLine)) return 0;
    MP3Buffer().AddNewPacket(packet.release());
    QMUnlock();
    CommWake().Signal();
    return 1;
}

int CQMPlayer::SetPlayerDeviceConfig(CQMMSG* msg) {
    std::int32_t device = 0;
    if (msg && msg->GetInt(&device)) m_nWaveDeviceId = static_cast<std::uint32_t>(device);
    return 1;
}

int CQMPlayer::SetVolume(int level) {
    CAudioSystem::SetVolume(level);
    // Muting plays as level 0 while the base class is still given the requested level. The device
    // itself changes when the comm thread next calls ApplyVolume.
    m_nVolume = IsMuted() ? 0 : level;
    m_nRegisteredVolume = m_nVolume;
    return 1;
}

void CQMPlayer::TraceText(const char* format, ...) {
    if (!TraceOn()) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The finished text goes through "%s" so that a percent sign in it is not read as a format
    // again. Text beyond 511 characters is cut off by vsnprintf.
    Trace("%s", text);
}

int CQMPlayer::ProcessCommands() {
    // The list is emptied before the stream pass, so that pass sees the state left by the last
    // command. Only the stream pass decides the return value: a step that handled commands but
    // took no packet returns 0.
    while (void* item = m_commands.RemoveHead()) {
        switch (static_cast<int>(reinterpret_cast<std::intptr_t>(item))) {
            case kStopCommand: HandleStop(); break;
            case kPauseCommand: HandlePause(); break;
            case kPlayCommand: HandlePlay(); break;
            case kDrainStopCommand: HandleDrainStop(); break;
            default: AssertWrap(kSource, kQueuedCommandLine); break;
        }
    }
    return ServiceStream();
}

void CQMPlayer::HandleStop() {
    if (m_nState != kStopped) Trace("Ready State");
    // The decoder is taken out under the stream lock but stopped after the lock is released, so
    // the core's threads are not held up while it stops and the device closes.
    std::unique_ptr<CDecoder> decoder = DetachDecoder();
    if (decoder) {
        decoder->Stop();
        CloseWaveOut();
    }
    m_nState = kReady;
}

void CQMPlayer::HandlePause() {
    if (m_nState != kPaused) Trace("Pause State");
    if (m_nState == kPlaying)
        m_nState = kPaused;
    else
        AssertWrap(kSource, kPauseLine);
    if (m_pDecoder) m_pDecoder->Pause();
}

void CQMPlayer::HandlePlay() {
    if (m_nState != kPlaying) Trace("Play State");
    switch (m_nState) {
        case kPlaying: return;
        // Resuming keeps the decoder's position and leaves m_bDrainStop alone; only a start from
        // another state clears the flag and restarts the decoder.
        case kPaused:
            if (m_pDecoder) m_pDecoder->Resume();
            m_nState = kPlaying;
            return;
        case kReady:
        case kStopped: break;
        default: AssertWrap(kSource, kPlayLine); break;
    }
    m_bDrainStop = 0;
    m_nState = kPlaying;
    if (m_pDecoder) m_pDecoder->Restart();
}

void CQMPlayer::HandleDrainStop() {
    if (m_nState != kPlaying) m_bDrainStop = 1;
}

std::unique_ptr<CDecoder> CQMPlayer::DetachDecoder() {
    // The core's ReadyMP3Frame looks at the decoder under the stream lock.
    CQMCriticalLock lock(*this, kSource, kStreamLockLine);
    return std::move(m_pDecoder);
}

std::unique_ptr<CDecoder> CQMPlayer::CreateDecoder(int type, int param) {
    switch (type) {
        case CDecoder::kMP3: return std::make_unique<CMP3Decoder>(*this, param);
        case CDecoder::kWAV: return std::make_unique<CDecoder>(*this, param);
        case CDecoder::kM4A: return std::make_unique<CM4ADecoder>(*this, param);
        default: return nullptr;
    }
}

// One pass of the comm thread: it feeds the device, moves as many queued packets as fit into the
// decoder, then decodes. The return value is 1 only if a packet was taken, which tells
// ThreadProcedure whether to sleep.
int CQMPlayer::ServiceStream() {
    // Remembered before any decoding, so that the source is told the player is ready only in a
    // pass where output goes from not started to started.
    const bool wasStarted = m_pDecoder && m_pDecoder->Started();
    // These two come before the state check, so a volume change reaches an open device even while
    // the player is paused.
    WriteNextBuffer();
    ApplyVolume();
    if (m_nState != kPlaying) return 0;
    if (!LockStream(kStreamLockLine)) return 0;
    int consumed = 0;
    for (bool passed = true; passed;) {
        passed = false;
        CMP3Packet* packet = MP3Buffer().GetFirstPacket();
        if (!packet) break;
        const int type = packet->StreamType();
        m_nStreamType = type;
        if (m_pDecoder && !m_pDecoder->CanDecode(type, packet->StreamParam())) {
            // The new packet needs another decoder, but the old one's audio has to play out first.
            // That can take seconds, so the lock is given up meanwhile; with the decoder already
            // moved out, ReadyMP3Frame sees none.
            std::unique_ptr<CDecoder> old = std::move(m_pDecoder);
            QMUnlock();
            old->Drain();
            old.reset();
            if (!LockStream(kRelockLine)) return 0;
            // Another thread may have cleared the buffer while the lock was free, so the earlier
            // pointer must not be used and the head is fetched again.
            packet = MP3Buffer().GetFirstPacket();
            if (!packet) break;
        }
        if (!m_pDecoder) m_pDecoder = CreateDecoder(type, packet->StreamParam());
        if (!m_pDecoder || !TakePacket(*packet, type)) break;
        // The packet leaves the queue only after the decoder has taken it. One that was refused
        // stays at the head and is offered again on the next pass.
        MP3Buffer().GetNextPacket();
        consumed = 1;
        passed = true;
        WriteNextBuffer();
    }
    if (m_pDecoder) {
        // MinBufferOK reads this timer. It restarts whenever a decoder exists, even if the pass
        // took no packet.
        m_stepTimer.Restart();
        // WAV data is already PCM and went to the wave buffers in TakePacket; other types are
        // decoded until Decode returns 0.
        if (m_nStreamType != CDecoder::kWAV)
            while (m_pDecoder->Decode(0)) {
            }
        if (m_pDecoder->Started() && !wasStarted) MP3Source().SetPlayerReady(1);
        // An empty packet queue is not enough to finish, as buffers may still be playing; the stop
        // waits until the whole pool is free again.
        if (m_bDrainStop && MP3Buffer().IsEmpty() && m_pWaveBuffers->FreeCount() == CWAVEBuffer::kBuffers) {
            m_pDecoder->Stop();
            m_nState = kReady;
        }
    }
    QMUnlock();
    return consumed;
}

// Called with the stream lock held and a decoder present. A false result has used nothing of the
// packet, so the caller can offer it again.
bool CQMPlayer::TakePacket(CMP3Packet& packet, int type) {
    if (!m_pDecoder->HasRoom()) return false;
    if (type == CDecoder::kMP3 && packet.Size() > m_pDecoder->Input().Free()) return false;
    if (type == CDecoder::kWAV) {
        // PCM goes straight into wave buffers with no input buffer between, so room is judged by
        // the free buffers in the pool.
        if (m_pWaveBuffers->FreeCount() < kWAVFreeBuffers) return false;
        m_pDecoder->WritePCM(StreamChannels(), StreamBits(), StreamSampleRate(), packet.Data(), packet.Size());
        return true;
    }
    m_pDecoder->Feed(packet.Data(), packet.Size());
    m_pDecoder->Decode(0);
    return true;
}

int CQMPlayer::ThreadProcedure() {
    SetConnectionState(kConnected);
    while (!ShutDownFlag()) {
        // Whoever holds m_stepLock keeps the thread from running a step; it then tries again after
        // a longer sleep.
        if (m_stepLock.QMLockFast(kSource, 0)) {
            const int worked = ProcessCommands();
            m_stepLock.QMUnlock();
            if (!worked) QMSleep(10);
        } else {
            QMSleep(100);
        }
    }
    // The decoder is stopped here, on the thread that uses it, before the thread ends.
    if (std::unique_ptr<CDecoder> decoder = DetachDecoder()) decoder->Stop();
    return 0;
}

platform::WaveBackEnd CQMPlayer::BackEnd() {
    const char* chosen = std::getenv("QM_WAVE_OUT");
    return chosen && std::strcmp(chosen, "sdl") == 0 ? platform::WaveBackEnd::Sdl : platform::WaveBackEnd::Null;
}

// The SliMP3 player component: construction and the operations the core calls from its own
// threads (playback commands, volume, state, buffer levels and the audio it feeds).
#include "drivers/logitechdrv/slimp3.h"

#include <algorithm>
#include <cstring>

#include "varkel/house/eventserver.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

// Turns the core's calls into shared state that the comm thread acts on. Playback and volume calls
// append codes to m_commands, and audio is appended to m_buffer behind room for one packet header.
// The pump pops the codes, sends the audio and drops it through Discard when it moves to a new
// address. m_stateLock guards state, queue and volumes, m_bufferLock the audio. Where both are
// held, m_stateLock is taken first, and new code must keep that order to avoid a deadlock.
constexpr const char* kSource = "slimp3";
constexpr int kNoPlayersLine = 233;
constexpr int kStateLine = 323;
constexpr int kCommandLine = 381;
constexpr int kVolumeLowLine = 408;
constexpr int kVolumeHighLine = 409;
constexpr int kNoRoomLine = 443;
constexpr int kDiscardLine = 1426;

constexpr int kStopCommand = 2000;
constexpr int kPauseCommand = 2001;
constexpr int kResumeCommand = 2002;
constexpr int kPlayCommand = 2003;
constexpr int kFlushCommand = 2004;
// 94 blocks of 1,400 bytes make 131,600, just over the player's 131,072 byte buffer; 93 would make
// 130,200 and fall short of it.
constexpr int kFlushBlocks = 94;
constexpr int kStateStoppedOrPaused = 1001;
constexpr int kStatePlaying = 1002;
constexpr int kMinBufferBytes = 500;
constexpr std::uint32_t kStarvedMs = 7000;
// Goes with the pump's kDrainHoldMs: below 8000 here and up to 7999 there cover the same whole
// milliseconds, so the two must change together.
constexpr std::uint32_t kDrainMs = 8000;

// The events the players raise, of which the learned remote's last two are not offered.
constexpr int kPowerOnEvent = 2273;
constexpr int kPowerOffEvent = 2274;
constexpr int kFirstKeyEvent = 2254;
constexpr int kLastRegisteredKeyEvent = 2263;
constexpr int kAudioFamily = 3;

}  // namespace

CSliMP3::CSliMP3(CSystemComponentDef* def)
    : CAudioSystem(def), CNetworkDevice(kPort), CTraceProducer(TypeName()), m_buffer(kBufferBytes, 0) {
    SetFloatSetting(5.5);
    SetCapabilities(1);
    m_helloTimer.Restart();
}

CSliMP3::~CSliMP3() {
    WaitStopThread(10000);
    std::vector<CSliMP3*> players;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        // The list is swapped out so that this player's lock is free before another's is taken.
        // Two players destroyed at once could otherwise wait for each other.
        players.swap(m_players);
    }
    // No other player hands this one a packet from now on.
    for (CSliMP3* player : players) {
        if (player == this) continue;
        std::lock_guard<std::recursive_mutex> lock(player->m_stateLock);
        std::erase(player->m_players, this);
        CSliMP3* self = this;
        player->m_pSocketOwner.compare_exchange_strong(self, nullptr);
    }
}

int CSliMP3::ReadData(CQMFile* file, int version) {
    // The network part comes first, and the base part follows only if that succeeded. WriteData
    // uses the same order, so both must change together.
    const int net = ReadNetData(file, version);
    return net && CAudioSystem::ReadData(file, version) ? 1 : 0;
}

int CSliMP3::WriteData(CQMFile* file, int version) {
    const int net = WriteNetData(file, version);
    return net && CAudioSystem::WriteData(file, version) ? 1 : 0;
}

void CSliMP3::OnComponentInit() {
    std::vector<CSliMP3*> players;
    CSystem* system = CSystem::Instance();
    for (int i = 0; system && i < system->NAudio(); ++i)
        if (auto* player = dynamic_cast<CSliMP3*>(system->AudioSystem(i)); player && player->ComponentType() == kType)
            players.push_back(player);
    if (players.empty()) AssertWrap(kSource, kNoPlayersLine);
    platform::SocketAddress address;
    if (GetSOCKADDR_IN(&address)) m_playerIPv4 = address.address;
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    m_players = players;
    // Each player walks the same system list in the same order, so they agree on the first one as
    // owner.
    m_pSocketOwner = players.empty() ? nullptr : players.front();
}

void CSliMP3::RegisterEventServer() {
    CAudioSystem::RegisterEventServer();
    for (int code : {kPowerOnEvent, kPowerOffEvent}) CEventServer::CheckEvent(ID(), code, kAudioFamily, 0);
    for (int code = kFirstKeyEvent; code <= kLastRegisteredKeyEvent; ++code) CEventServer::CheckEvent(ID(), code, kAudioFamily, 0);
}

int CSliMP3::PlayerCommand(int code) {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    switch (code) {
        case kStopCommand:
            Idle(1);
            // A stop overtakes whatever is still queued, while the other commands line up behind
            // it.
            m_commands.clear();
            m_commands.push_back(kQueueStop);
            break;
        case kPauseCommand:
            Idle(1);
            m_commands.push_back(kQueuePause);
            break;
        case kResumeCommand:
        case kPlayCommand:
            Idle(0);
            m_commands.push_back(kQueuePlay);
            break;
        case kFlushCommand: {
            // Silence pushes the last of the music out of the player's buffer.
            Idle(1);
            const std::vector<std::uint8_t> silence(kChunkBytes, 0);
            for (int i = 0; i < kFlushBlocks; ++i) ProcessMP3Frame(CMP3FrameInfo{}, silence.data(), kChunkBytes, 1, 0);
            // While this flag is set and the timer is below 8 seconds, ClearMP3Stream and the
            // pump's Stop leave the stream alone, so the silence can play out.
            m_bDrain = true;
            m_drainTimer.Restart();
            break;
        }
        default: AssertWrap(kSource, kCommandLine); break;
    }
    CommWake().Signal();
    return 1;
}

int CSliMP3::SetVolume(int level) {
    CAudioSystem::SetVolume(level);
    if (level < 0 || level > 100) {
        AssertWrap(kSource, level < 0 ? kVolumeLowLine : kVolumeHighLine);
        return 1;
    }
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    // The queued code carries no level: the pump reads m_nTargetVolume when it pops the code, so
    // several quick changes send the newest level. Code and target change under one lock, so the
    // pump can't see one without the other.
    m_commands.push_back(kQueueVolume);
    m_nTargetVolume = IsMuted() ? 0 : level;
    return 1;
}

int CSliMP3::GetPlayerState(int* state, int* volume) {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (m_nState == kPlaying) {
        if (state) *state = kStatePlaying;
    } else if (m_nState >= kWaitingForHello && m_nState <= kPaused) {
        if (state) *state = kStateStoppedOrPaused;
    } else {
        AssertWrap(kSource, kStateLine);
    }
    // The level last taken up by the pump, which lags behind the target while a volume command is
    // queued. Either pointer may be null.
    if (volume) *volume = m_nAppliedVolume;
    return 1;
}

int CSliMP3::CommandStackEmpty() {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    return m_commands.empty() ? 1 : 0;
}

bool CSliMP3::CommandQueued() const { return !const_cast<CSliMP3*>(this)->CommandStackEmpty(); }

int CSliMP3::ProcessMP3Frame(const CMP3FrameInfo&, const std::uint8_t* data, int length, int, int) {
    if (!data || length <= 0) return 1;
    std::lock_guard<std::mutex> lock(m_bufferLock);
    // The oldest audio gives way to the newest.
    if (m_nBuffered + length > kMaxData) {
        // Drops just the excess: with 255,000 bytes buffered and 1,400 coming, 256,400 less
        // kMaxData (255,982) is 418, which leaves 254,582 and then a full buffer. The drop can't
        // exceed what is buffered.
        const int drop = std::min({m_nBuffered + length - kMaxData, length, m_nBuffered});
        std::memmove(&m_buffer[kPacketLength], &m_buffer[kPacketLength + drop], static_cast<std::size_t>(m_nBuffered - drop));
        m_nBuffered -= drop;
    }
    // Reached when the block alone is longer than kMaxData, so that even an empty buffer can't
    // hold it.
    if (m_nBuffered + length > kMaxData) {
        AssertWrap(kSource, kNoRoomLine);
        return 1;
    }
    std::memcpy(&m_buffer[static_cast<std::size_t>(kPacketLength + m_nBuffered)], data, static_cast<std::size_t>(length));
    m_nBuffered += length;
    return 1;
}

void CSliMP3::Discard(int count) {
    if (count < 1) {
        AssertWrap(kSource, kDiscardLine);
        return;
    }
    std::lock_guard<std::mutex> lock(m_bufferLock);
    // Limited to what is there: a count of 1,400 with 1,000 bytes buffered empties the buffer
    // rather than making m_nBuffered negative.
    const int drop = std::min({count, kMaxData, m_nBuffered});
    std::memmove(&m_buffer[kPacketLength], &m_buffer[kPacketLength + drop], static_cast<std::size_t>(m_nBuffered - drop));
    m_nBuffered -= drop;
}

void CSliMP3::ClearMP3Stream() {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (m_bDrain && m_drainTimer.Elapsed() < kDrainMs) return;
    std::lock_guard<std::mutex> buffer(m_bufferLock);
    m_nBuffered = 0;
}

int CSliMP3::BufferedBytes() const {
    std::lock_guard<std::mutex> lock(m_bufferLock);
    return m_nBuffered;
}

int CSliMP3::MinBufferOK() {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    // An empty buffer still passes for 7 seconds after the last chunk, the same time the pump
    // waits for audio before it stops the player.
    return BufferedBytes() > kMinBufferBytes || m_lastSend.Elapsed() < kStarvedMs ? 1 : 0;
}

int CSliMP3::NormBufferOK() { return BufferedBytes() > kPlayerBufferBytes ? 1 : 0; }

// Can go above 100, as this buffer is larger than the player's: a full 255,982 bytes give 195.
int CSliMP3::NormBufferPct() { return static_cast<int>(static_cast<long long>(BufferedBytes()) * 100 / kPlayerBufferBytes); }

int CSliMP3::PreBufferPct() {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    // Measures what was sent since Play reset the count, packet headers included: 65,536 bytes
    // give 50.
    return m_nBytesSent < kPlayerBufferBytes ? m_nBytesSent * 100 / kPlayerBufferBytes : 100;
}

int CSliMP3::State() const {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    return m_nState;
}

int CSliMP3::TargetVolume() const {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    return m_nTargetVolume;
}

int CSliMP3::AppliedVolume() const {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    return m_nAppliedVolume;
}

// The SliMP3 comm thread: the pump that sends the player its audio chunk by chunk as it
// acknowledges them, its decoder set-up, volume and screens, and takes what it sends back.
#include <algorithm>
#include <cstring>

#include "common/qmtime.h"
#include "drivers/logitechdrv/decoderregisters.h"
#include "drivers/logitechdrv/slimp3.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceserver.h"

namespace {

// Runs one thread per player, whose passes carry the whole exchange: resend after a missing
// acknowledgement, wait for the hello, wait for the decoder's set-up, then run queued commands and
// handle one received packet. Audio keeps itself going, since each acknowledgement handled by
// ProcessAck leads to the next SendChunk, and Play sends the first one. A chunk stays at the front
// of m_buffer until a chunk for another address is due, so it can be sent again. Methods here copy
// what they need under m_stateLock and release it before they sleep or wait for audio.
constexpr const char* kSource = "slimp3";
constexpr int kCommandLine = 998;
constexpr int kPacketTypeLine = 1167;
constexpr int kPauseStateLine = 1231;
constexpr int kPlayStateLine = 1289;

constexpr std::uint32_t kIdlePassMs = 25;
constexpr std::uint32_t kHelloMs = 1000;
constexpr std::uint32_t kAckMs = 250;
constexpr std::uint32_t kInitMs = 1000;
constexpr std::uint32_t kIdleScreenMs = 1000;
constexpr std::uint32_t kDisplayHoldMs = 15000;
constexpr std::uint32_t kNowPlayingMs = 1000;
constexpr std::uint32_t kDataWaitStepMs = 50;
constexpr std::uint32_t kStarvedMs = 7000;
// Must stay one below kDrainMs of the player component, so that Stop and ClearMP3Stream end their
// hold at the same moment.
constexpr std::uint32_t kDrainHoldMs = 7999;
constexpr std::uint32_t kInitSettleMs = 50;
constexpr int kFullWords = 60000;
constexpr int kHoldBytes = 32200;
// Half of kChunkBytes, because the player's addresses count words of two bytes. The two must
// change together.
constexpr int kAddressStep = 700;
// Status of the comm thread: looking for the player, serving it.
constexpr int kStatusSearching = 6;
constexpr int kStatusServing = 2;

constexpr std::uint8_t kControlDecode = 0;
constexpr std::uint8_t kControlStopped = 1;
constexpr std::uint8_t kControlHold = 3;

// Words travel high byte first: bytes 0x12 and 0x34 read as 0x1234. PutWord is the reverse.
std::uint16_t Word(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]); }

void PutWord(std::uint8_t* bytes, std::uint16_t value) {
    bytes[0] = static_cast<std::uint8_t>(value >> 8);
    bytes[1] = static_cast<std::uint8_t>(value);
}

}  // namespace

int CSliMP3::ThreadProcedure() {
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        m_helloTimer.Restart();
        // Each start of the thread begins again with the hello, whatever state an earlier run
        // left.
        m_nState = kWaitingForHello;
        m_nDeviceCode = 0;
    }
    if (IsSocketOwner()) OpenSharedSocket();
    if (GetSOCKADDR_IN(&m_playerAddress))
        m_playerIPv4 = m_playerAddress.address;
    else
        Trace("the player's address \"%s\" does not resolve", Host().c_str());
    // Sleeps only when no datagram came in, so the socket owner empties a burst without pauses.
    // PumpPass returns false for the other players, which therefore sleep 25 ms after each pass.
    while (!ShutDownFlag())
        if (!PumpPass()) QMSleep(kIdlePassMs);
    if (IsSocketOwner()) CloseSharedSocket();
    return 0;
}

bool CSliMP3::PumpPass() {
    const bool received = IsSocketOwner() && ReceiveFromSocket();
    bool awaiting;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        awaiting = m_bAwaitingAck && m_ackTimer.Elapsed() > kAckMs;
    }
    if (awaiting) {
        Trace("ACK TIMEOUT");
        std::uint16_t address;
        {
            std::lock_guard<std::recursive_mutex> lock(m_stateLock);
            address = m_nLastWriteAddress;
        }
        // The address is the last one sent, so SendChunk discards nothing and repeats the same
        // audio, though under a new sequence number.
        SendChunk(address);
        {
            std::lock_guard<std::recursive_mutex> lock(m_stateLock);
            // SendChunk can return without sending, for example when it gives way to a queued
            // command. Without this restart the timeout would still stand, and the next pass would
            // end here again instead of reaching RunCommands.
            m_ackTimer.Restart();
        }
        ProcessReceivedPacket();
        return received;
    }
    bool idleScreen;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        idleScreen = (m_nState == kIdle || m_nState == kStopped) && m_idleScreenTimer.Elapsed() > kIdleScreenMs &&
                     m_lastDisplay.Elapsed() > kDisplayHoldMs;
    }
    if (idleScreen) {
        ShowIdleScreen();
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        m_idleScreenTimer.Restart();
    }
    if (State() == kWaitingForHello) {
        WaitingPass();
        return received;
    }
    SetStatus(kStatusServing);
    bool initPending;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        // Until the decoder's set-up is answered, commands stay queued and packets alone are
        // handled. After a second without an answer the set-up is sent again.
        initPending = m_bInitPending;
    }
    if (initPending) {
        ProcessReceivedPacket();
        bool retry;
        {
            std::lock_guard<std::recursive_mutex> lock(m_stateLock);
            retry = m_bInitPending && m_initTimer.Elapsed() > kInitMs;
        }
        if (retry) {
            Trace("MAS TIMEOUT, RETRYING");
            AddNReceiveErrors();
            InitialiseDecoder();
        }
        return received;
    }
    RunCommands();
    // Screens go out in passes without a packet, so that acknowledgements, and the audio they call
    // for, come first.
    if (!ProcessReceivedPacket()) SendNextDisplayItem();
    return received;
}

// State 1: only the player's hello counts, and it is asked for once a second has passed.
bool CSliMP3::WaitingPass() {
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        // Cleared on each waiting pass: commands and volumes given before the player has answered
        // are dropped, not saved up for it.
        m_commands.clear();
        m_nTargetVolume = 0;
    }
    Packet packet;
    bool taken = false;
    {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        if (!m_received.empty()) {
            packet = m_received.front();
            m_received.pop_front();
            taken = true;
        }
    }
    if (taken) {
        AddNBytesReceived(kPacketLength);
        AddNReceives();
        if (packet.bytes[0] == 'h') {
            Trace("RECV:HELLO device %d", packet.bytes[2]);
            m_nDeviceCode = packet.bytes[2];
            EnterIdleState();
        }
    }
    bool ask;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        // Reads the state afresh, because EnterIdleState may just have changed it.
        ask = m_nState == kWaitingForHello && m_helloTimer.Elapsed() > kHelloMs;
    }
    // A player that has just answered is not asked again.
    if (ask) {
        SetStatus(kStatusSearching);
        AddNConnectionAttempts();
        SendHello();
    }
    return taken;
}

void CSliMP3::RunCommands() {
    for (;;) {
        int code;
        int volume;
        {
            std::lock_guard<std::recursive_mutex> lock(m_stateLock);
            // Checked before each command, since a Stop in this loop starts the decoder's set-up.
            // The commands behind it then wait for a later pass.
            if (m_commands.empty() || m_bInitPending) return;
            code = m_commands.front();
            m_commands.pop_front();
            // Taken with the code under one lock. The lock is then released, as the commands below
            // send, sleep or wait for audio.
            volume = m_nTargetVolume;
        }
        switch (code) {
            case kQueueStop:
                Stop();
                ShowIdleScreen();
                break;
            case kQueuePause: Pause(); break;
            case kQueuePlay: {
                bool wasOff;
                {
                    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
                    // Playing switches a player back on that its power key had turned off.
                    wasOff = !m_bPower;
                    m_bPower = true;
                }
                if (wasOff) Display(CQMString("SliMP3"), CQMString("Ready"));
                Play();
                ShowNowPlaying();
                std::lock_guard<std::recursive_mutex> lock(m_stateLock);
                // Puts the display hold at its limit, so that ProcessAck may soon refresh the
                // now-playing screen instead of waiting 15 seconds.
                m_lastDisplay.SetElapsed(static_cast<std::int32_t>(kDisplayHoldMs));
                break;
            }
            case kQueueVolume:
                {
                    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
                    m_nAppliedVolume = volume;
                }
                // The mute argument is 0 because SetVolume has already turned muting into a target
                // of 0.
                SendVolume(volume, 0);
                break;
            case kQueueShowName:
            case kQueueShowName + 1:
            case kQueueShowName + 2:
            case kQueueShowName + 3:
            case kQueueShowName + 4: ShowName(); break;
            default: AssertWrap(kSource, kCommandLine); break;
        }
    }
}

int CSliMP3::ProcessReceivedPacket() {
    Packet packet;
    {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        if (m_received.empty()) return 0;
        packet = m_received.front();
        m_received.pop_front();
    }
    AddNBytesReceived(kPacketLength);
    AddNReceives();
    int result = 1;
    ProcessPacket(packet, &result);
    return result;
}

bool CSliMP3::ProcessPacket(const Packet& packet, int* result) {
    switch (packet.bytes[0]) {
        case '2': {
            std::lock_guard<std::recursive_mutex> lock(m_stateLock);
            Trace("%s", m_bInitPending ? "MASInit() OK" : "RECV:IC2OK");
            // Releases the commands PumpPass holds back during the set-up. With no set-up pending,
            // the answer is just traced.
            m_bInitPending = false;
            return true;
        }
        case 'a': ProcessAck(packet, result); return true;
        case 'd':
            Trace("RECV:DISCOVERY");
            // Sets the player up from the beginning, even in the middle of playing.
            EnterIdleState();
            return true;
        // Past the waiting state a hello changes nothing; WaitingPass is where it counts.
        case 'h': Trace("RECV:HELLO"); return true;
        case 'i':
            HandleInfrared(packet);
            Trace("%s", static_cast<const char*>(CTraceServer::HEXString(packet.bytes.data(), kPacketLength)));
            return true;
        default: AssertWrap(kSource, kPacketTypeLine); return false;
    }
}

void CSliMP3::ProcessAck(const Packet& packet, int* result) {
    const std::uint16_t writeAddress = Word(&packet.bytes[6]);
    const std::uint16_t readAddress = Word(&packet.bytes[8]);
    const std::uint16_t acknowledged = Word(&packet.bytes[10]);
    bool nowPlaying;
    std::uint16_t next;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        // Any acknowledgement ends the wait, also one that arrives after a stop, so PumpPass does
        // not resend into a stopped player.
        m_bAwaitingAck = false;
        // A paused player is still fed: its acknowledgements go on to further chunks, sent with
        // the hold control.
        if (m_nState != kPlaying && m_nState != kPaused) return;
        nowPlaying = HasSource() && m_nowPlayingTimer.Elapsed() > kNowPlayingMs && m_lastDisplay.Elapsed() > kDisplayHoldMs;
        next = m_nSequence;
    }
    if (nowPlaying) ShowNowPlaying();
    // SendHeader leaves m_nSequence one past the number it used. If 7 was sent last, m_nSequence
    // is 8, and an acknowledgement of 7 gives 8 here. The cast makes 65535 wrap to 0 as the
    // counter does.
    const std::uint16_t expected = static_cast<std::uint16_t>(acknowledged + 1);
    if (expected != next) {
        Trace("ACK GOT SEQ %d EXPECTING %d", expected, next);
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        // An older packet was acknowledged, so the wait goes on. m_ackTimer is not restarted, and
        // the timeout still counts from the last send.
        m_bAwaitingAck = true;
        return;
    }
    int fill = writeAddress - readAddress;
    // The player's buffer is a ring of 65,536 words. With the write address at 700 and the read
    // address at 65,000 the difference is -64,300, which becomes a fill of 1,236 words.
    if (fill < 0) fill += kPlayerWords;
    if (fill > kFullWords) {
        // The player is full: an empty chunk asks it to report again.
        SendEmptyChunk(writeAddress, ControlByte());
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        m_bAwaitingAck = true;
        m_ackTimer.Restart();
        *result = fill >= kHoldBytes ? 1 : 0;
        return;
    }
    const int address = writeAddress + kAddressStep;
    // The step past the end goes back to 0: from 64,400 the next address is 65,100, and from there
    // 65,800 is beyond the ring. SendChunk shortens the chunk at 65,100 to fit.
    SendChunk(static_cast<std::uint16_t>(address >= kPlayerWords ? 0 : address));
}

std::uint8_t CSliMP3::ControlByte() const {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (m_nState == kPaused) return kControlHold;
    if (m_nState != kPlaying) return kControlStopped;
    // The player holds until 32,200 bytes are sent, so decoding starts with some reserve.
    // SendChunk adds 1,418 per full chunk before it asks for this byte, so without resends the
    // 22nd makes 31,196 and holds, and the 23rd makes 32,614 and decodes.
    return m_nBytesSent < kHoldBytes ? kControlHold : kControlDecode;
}

void CSliMP3::SendHello() {
    std::uint8_t hello[kPacketLength] = {'h'};
    Send(hello, kPacketLength);
}

void CSliMP3::SendHeader(std::uint8_t control, std::uint16_t address, int dataLength) {
    std::uint16_t sequence;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        // Each packet built here uses up a number, empty chunks and resends included. ProcessAck
        // relies on that.
        sequence = m_nSequence++;
    }
    std::lock_guard<std::mutex> lock(m_bufferLock);
    // The header is written into the room in front of the audio, so both leave in one Send without
    // a copy. m_bufferLock is held through the send, as ProcessMP3Frame and Discard move those
    // bytes. The caller must make sure that dataLength bytes are buffered.
    std::uint8_t* header = m_buffer.data();
    std::memset(header, 0, kPacketLength);
    header[0] = 'm';
    header[1] = control;
    PutWord(&header[6], address);
    PutWord(&header[10], sequence);
    Send(header, kPacketLength + dataLength);
}

void CSliMP3::SendEmptyChunk(std::uint16_t address, std::uint8_t control) { SendHeader(control, address, 0); }

void CSliMP3::SendChunk(std::uint16_t address) {
    bool first;
    std::uint16_t last;
    int lastLength;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        first = m_bFirstPacket;
        last = m_nLastWriteAddress;
        lastLength = m_nLastChunkLength;
    }
    if (first) MP3Source().SetPlayerReady(1);
    // A new address: the player took the chunk before it.
    if (address != last) Discard(lastLength);
    // Keeps a chunk from running over the end of the ring: at address 65,100 there are 436 words
    // left, so it is 872 bytes instead of 1,400.
    const int chunk = std::min(kChunkBytes, 2 * (kPlayerWords - address));
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        m_nLastChunkLength = chunk;
    }
    if (BufferedBytes() < chunk) {
        bool drain;
        {
            std::lock_guard<std::recursive_mutex> lock(m_stateLock);
            drain = m_bDrain;
            // Has to be cleared before Stop, which returns without stopping while the flag is set
            // and the drain time is not over.
            m_bDrain = false;
        }
        if (drain) {
            Stop();
            return;
        }
        CQMTimer waiting;
        while (BufferedBytes() < chunk) {
            // A command or shutdown ends the wait at once, because both are handled by this same
            // thread.
            if (CommandQueued() || ShutDownFlag()) return;
            if (waiting.Elapsed() >= kStarvedMs) {
                Trace("no audio for %u ms: the player stops", kStarvedMs);
                {
                    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
                    m_bDrain = false;
                }
                Stop();
                return;
            }
            QMSleep(kDataWaitStepMs);
        }
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        m_lastSend.Restart();
        m_bFirstPacket = false;
        m_nLastWriteAddress = address;
        // Recorded before the send because ControlByte reads this count. Headers are counted too,
        // and so are resends.
        m_nBytesSent += chunk + kPacketLength;
    }
    // The chunk is even by its making (whole 1,400 bytes, or two per word left), so the player's
    // word addresses never need a pad byte.
    SendHeader(ControlByte(), address, chunk);
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    // Set after the send without risk of missing the answer, as the pump that handles
    // acknowledgements runs on this thread.
    m_bAwaitingAck = true;
    m_ackTimer.Restart();
}

void CSliMP3::SendVolume(int level, int mute) {
    const std::vector<std::uint8_t> packet = DecoderRegisters::VolumeSequence(level, mute);
    // Goes out without SendHeader, so it takes no sequence number and doesn't disturb the check in
    // ProcessAck.
    Send(packet.data(), static_cast<int>(packet.size()));
}

void CSliMP3::EnterIdleState() {
    Trace("IdleState()");
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        m_nState = kIdle;
        // Drops the wait for a chunk sent before the reset, which PumpPass would otherwise send
        // again.
        m_bAwaitingAck = false;
    }
    InitialiseDecoder();
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        m_nAppliedVolume = 0;
        m_nAppliedMute = 0;
    }
    // Follows the set-up, so the player starts silent until a volume command or Play sends another
    // level.
    SendVolume(0, 0);
    ShowIdleScreen();
}

void CSliMP3::InitialiseDecoder() {
    Trace("MASInit()");
    const std::vector<std::uint8_t> packet = DecoderRegisters::InitialisationSequence();
    Send(packet.data(), static_cast<int>(packet.size()));
    // Gives the decoder time to settle before the empty chunk. The state lock is not held, so the
    // core's calls aren't blocked meanwhile.
    QMSleep(kInitSettleMs);
    std::uint16_t address;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        address = m_nLastWriteAddress;
    }
    SendEmptyChunk(address, kControlHold);
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    // The answer is handled by the pump on this thread, so it can't be taken before the flag is
    // set.
    m_bInitPending = true;
    m_initTimer.Restart();
}

void CSliMP3::Stop() {
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        // The silence of a flush is still playing out: the stop that ends it waits for it.
        if (m_bDrain && m_drainTimer.Elapsed() <= kDrainHoldMs) return;
        // Without this the timeout would resend the last chunk to a stopped player.
        m_bAwaitingAck = false;
        m_nState = kStopped;
    }
    InitialiseDecoder();
}

void CSliMP3::Pause() {
    Trace("PauseState()");
    QueueItem(CQMString("Paused"), CQMString(""));
    std::uint16_t address;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        // Pausing is valid only while playing; in other states nothing is sent to the player,
        // though the screen above is queued.
        if (m_nState != kPlaying) {
            AssertWrap(kSource, kPauseStateLine);
            return;
        }
        m_nState = kPaused;
        address = m_nLastWriteAddress;
    }
    SendEmptyChunk(address, kControlStopped);
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    // The empty chunk needs no answer. A standing wait would time out and send audio after the
    // pause.
    m_bAwaitingAck = false;
}

void CSliMP3::Play() {
    int state;
    std::uint16_t address;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        Trace("PlayState()");
        if (m_bAwaitingAck) Trace("ACK Not Expected");
        state = m_nState;
        address = m_nLastWriteAddress;
        if (state == kIdle || state == kStopped) {
            m_bFirstPacket = true;
            m_nBytesSent = 0;
            m_nState = kPlaying;
            // A new stream starts at the beginning of the ring, with the counts reset so that the
            // hold in ControlByte applies again.
            address = 0;
        } else if (state == kPlaying) {
            if (m_bDrain) {
                // Play during a flush keeps the running chain of chunks. The reset count makes
                // ControlByte hold again, and the first-packet flag makes the next SendChunk
                // report the player ready once more.
                m_nBytesSent = 0;
                m_bFirstPacket = true;
                ClearMP3Stream();
                m_bDrain = false;
            }
            // Already playing: the acknowledgements keep the audio moving, so another chunk here
            // would start a second chain beside the first.
            return;
        } else if (state == kPaused) {
            // Resuming keeps the last address, so SendChunk discards nothing and sends that chunk
            // again. The byte count is kept as well, so decoding goes on at once if the reserve
            // was reached before the pause.
            m_nState = kPlaying;
        } else {
            AssertWrap(kSource, kPlayStateLine);
            return;
        }
    }
    SendChunk(address);
    int volume;
    int mute;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        volume = m_nAppliedVolume;
        mute = m_nAppliedMute;
    }
    // Sent again after the chunk because a stop or reset has run the decoder's set-up since the
    // level was last applied.
    SendVolume(volume, mute);
}


// The control connection: the comm thread connects, takes the server's frames and sends the
// queued ones, one a pass and each after the pause of the one before.
#include <algorithm>

#include "common/qmtime.h"
#include "drivers/requestdrv/requestframes.h"
#include "drivers/requestdrv/videorequest.h"
#include "platform/tcpsocket.h"
#include "varkel/runtime/qmthread.h"

namespace {

constexpr int kServerUnit = 0x0F;
constexpr int kLineCodeFirst = 0x90;
constexpr int kLineCodeLast = 0x9F;
constexpr int kTitleCapacity = 32;
constexpr int kTextCapacity = 40;

// Big-endian, as the length field is: 0x01 0x2C reads as 300.
int Word(const std::uint8_t* at) { return at[0] << 8 | at[1]; }
int Long(const std::uint8_t* at) {
    // Shifted as unsigned, since a high byte of 0x80 or more would not fit a signed int.
    return static_cast<int>(static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
                            static_cast<std::uint32_t>(at[2]) << 8 | at[3]);
}

}  // namespace

int CVideoRequest::Run() {
    m_rx.Clear();
    int socket = -1;
    // The shutdown flag is looked at between passes, so a stop waits for the pass in progress and
    // its sleep.
    while (!ShutDownFlag()) {
        Pass(socket);
        QMSleep(kPassMs);
    }
    if (socket >= 0) platform::SocketClose(socket);
    return 0;
}

void CVideoRequest::Pass(int& socket) {
    if (socket < 0) {
        // m_bConnected remembers the last state, so a loss is traced once and not on every failed
        // attempt to reconnect.
        if (m_bConnected) Trace("VideoReQuest Disconnected");
        m_bConnected = false;
        SetPort(kDefaultPort);
        socket = ConnectAsync();
        if (socket >= 0) {
            Trace("VideoReQuest Connected OK");
            m_bConnected = true;
            // Queued anew for each connection, through the same queue as the panel's keys.
            AddCommand(CVideoRequestCommand(CVideoRequestCommand::kStartUnit));
        }
    }
    if (socket >= 0) {
        if (!ServiceConnection(socket)) {
            // Half a frame left from this connection must not be joined to the first bytes of the
            // next.
            m_rx.Clear();
            EndConnection(socket);
            socket = -1;
            SetStatus(kNoConnection);
        }
        // Several status frames in one pass lead to a single broadcast, and the exchange reads and
        // clears the flag in one step.
        if (m_bStatusChanged.exchange(0)) BroadcastStatus();
        // Each text restarts the timer, so the scan waits for a quiet spell: texts at 0 s and 100
        // s bring it after 250 s, not 150 s.
        if (m_bTextSeen && m_textTimer.Elapsed() > kRescanAfterTextMs) {
            m_bTextSeen = 0;
            m_bScanRequested = 1;
        }
        // A request made during a scan, or without a connection, stays set and is served in a
        // later pass.
        if (m_bScanRequested && !m_pScanThread) {
            m_bScanRequested = 0;
            StartScan();
        }
    }
    // Outside the socket test, so that a finished scan is joined even while the server is away;
    // until the pointer is null no new scan starts.
    if (m_bScanFinished) {
        Trace("Close ScanThread\n");
        if (m_pScanThread) QMJoinThread(m_pScanThread);
        m_pScanThread = nullptr;
        m_bScanFinished = 0;
    }
}

int CVideoRequest::ServiceConnection(int socket) {
    // No bytes waiting can mean a quiet line or a closed one; the one-byte peek below tells them
    // apart without consuming anything.
    const int waiting = platform::SocketBytesWaiting(socket);
    if (waiting < 0) return 0;
    bool received = false;
    if (waiting == 0) {
        std::uint8_t peek;
        const int peeked = platform::SocketPeek(socket, &peek, 1);
        if (peeked == 0) return 0;  // the server closed the connection
        if (peeked == 1) return 1;  // its bytes are the next pass's
    } else {
        const int got = Receive(socket, waiting);
        if (got == 0) return 0;
        received = got > 0;
    }
    m_rx.Parse([this](const std::uint8_t* frame, int length) { ProcessMessage(frame, length); });
    // Receiving comes first: a pass that took in bytes sends nothing. With 50 ms between passes,
    // at most about 20 frames a second go out, even with a delay of 0.
    if (received) return 1;
    return SendNext(socket);
}

// The bytes read (0: the server closed; -1: nothing could be read this pass).
int CVideoRequest::Receive(int socket, int waiting) {
    // Dropping the backlog also clears a frame whose announced length is more than the buffer can
    // ever hold, which would otherwise block the stream.
    if (waiting > m_rx.Room()) {
        Trace("Error: Buffer Overrun");
        m_rx.Clear();
    }
    // More than 2048 waiting bytes do not fit even an empty buffer; the rest is left for the next
    // pass.
    const int got = platform::SocketRecv(socket, m_rx.FreeSpace(), std::min(waiting, m_rx.Room()));
    if (got <= 0) return got;
    m_rx.Added(got);
    AddNReceives();
    AddNBytesReceived(got);
    return got;
}

int CVideoRequest::SendNext(int socket) {
    std::unique_ptr<CVideoRequestCommand> command;
    {
        // The check, the removal and the note of the pause are one step under the queue's lock.
        // The send comes after it, so a slow socket does not hold up threads adding commands.
        CQMCriticalLock lock(m_commands.Lock(), "videorequest", __LINE__);
        // Having nothing to send yet is no failure; 0 would make Pass close the connection.
        if (m_commands.PollSendState() != CPacedQueue<CVideoRequestCommand>::kReady) return 1;
        command = m_commands.Take();
        if (!command) return 1;
        // A negative delay cast to unsigned would become a pause of weeks. The pause is noted
        // before sending, and a command whose send fails is not queued again.
        m_commands.NoteSent(static_cast<std::uint32_t>(std::max(command->delay, 0)), 0);
    }
    if (TraceOn()) Trace("\nVRequest SEND: %s", HexBytes(command->bytes, command->length).c_str());
    return QMSendDevice(socket, command->bytes, command->length);
}

int CVideoRequest::ProcessMessage(const std::uint8_t* frame, int length) {
    if (!frame || length < 8) return 0;
    // Frames of other units are accepted and ignored.
    if (frame[2] != kServerUnit) return 1;
    const int code = frame[3];
    // The fields each message reads, within the frame.
    const auto holds = [&](int bytes) {
        if (length >= bytes) return true;
        Trace(". %02X  message cut short (%d bytes)", code, length);
        return false;
    };
    char text[kTextCapacity] = {};
    switch (code) {
        case 0x86: {
            if (!holds(16)) return 1;
            if (TraceOn()) {
                Trace(". 86  List Size %d", Long(frame + 9));
                Trace(".     Cursor Position %d", Word(frame + 14));
            }
            static const char* const kLines[] = {".     No more lines exist", ".     Line exist below", ".     Line exist above",
                                                 ".     Lines exist above and below"};
            if (frame[13] < 4) Trace("%s", kLines[frame[13]]);
            return 1;
        }
        case 0x8B: {
            if (!holds(10)) return 1;
            static const char* const kPages[] = {". On Browser Page", ". On Player Page", ". DVD Pass-thru"};
            if (frame[9] < 3) Trace("%s", kPages[frame[9]]);
            return 1;
        }
        case 0x8C:
            if (!holds(13)) return 1;
            if (frame[9] == 1) Trace(". 8C  View Mode: VRQ");
            if (frame[9] == 2) Trace(". 8C  View Mode: DVD");
            if (TraceOn()) {
                Trace(".     Changer number: %d", frame[10]);
                Trace(".     Slot number: %d", Word(frame + 11));
            }
            return 1;
        case 0xA2: {
            FrameText(frame, length, text, kTitleCapacity);
            if (TraceOn()) Trace(". %02X  Movie Title: %s", code, text);
            {
                std::lock_guard<std::mutex> lock(m_libraryLock);
                // Replaces the name PlayDisc stored, here with at most 31 characters; GetStatus
                // looks for the active film by it.
                m_activeTitle = CQMString(text);
            }
            m_bStatusChanged = 1;
            return 1;
        }
        case 0xA3: {
            if (!holds(10)) return 1;
            // Indexed by the server's state byte, 0 stopped, 1 playing, 2 paused, so both tables
            // must keep this order. Another value leaves the play mode as it is.
            static constexpr int kStates[] = {kPlayModeStop, kPlayModePlay, kPlayModePause};
            static const char* const kTraces[] = {". Player State: Stopped", ". Player State: Playing", ". Player State: Paused"};
            if (frame[9] < 3) {
                Trace("%s", kTraces[frame[9]]);
                SetStatus(kStates[frame[9]]);
            }
            m_bStatusChanged = 1;
            return 1;
        }
        case 0xAB:
            FrameText(frame, length, text, kTextCapacity);
            if (TraceOn()) Trace(". AB  text: %s", text);
            m_bTextSeen = 1;
            m_textTimer.Restart();
            return 1;
        default: break;
    }
    if (code >= kLineCodeFirst && code <= kLineCodeLast) {
        FrameText(frame, length, text, kTitleCapacity);
        if (TraceOn()) Trace(". %02X  Line %d text: %s", code, code - (kLineCodeFirst - 1), text);
    }
    return 1;
}

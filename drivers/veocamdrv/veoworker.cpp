// The Veo Observer's worker: the connection, the login, the queued commands, the steps and the
// stream of pictures and sound.
#include <algorithm>
#include <chrono>

#include "common/qmtime.h"
#include "drivers/veocamdrv/veocamera.h"
#include "platform/socket.h"
#include "platform/tcpsocket.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr std::uint32_t kIdleMs = 100;
constexpr std::uint32_t kDrainMs = 2000;
constexpr std::uint32_t kDrainQuietMs = 200;
constexpr int kSlowAudio = 20000;
}  // namespace

// Refuses a closed socket and a message of kMaxSend bytes or more, so 497 bytes is the longest
// that goes out. The trace gets the caller's label and the size but not the bytes, which keeps the
// login's password out of it.
bool CVeoCamera::Send(const std::vector<std::uint8_t>& message, const char* what) {
    if (m_socket < 0 || static_cast<int>(message.size()) >= veo::kMaxSend) return false;
    if (TraceOn()) Trace("SENT: %s (%d bytes)", what, static_cast<int>(message.size()));
    return QMSendDevice(m_socket, message.data(), static_cast<int>(message.size())) == 1;
}

// Whatever the camera sent lands in the receive buffer; an answer is the first whole message.
// The camera's answers are waited for in real time: the camera answers or it does not.
std::vector<std::uint8_t> CVeoCamera::ReadAnswer(std::uint32_t ms) {
    // One deadline covers the whole answer however many pieces it arrives in. On a timeout an
    // incomplete message stays in m_receive, and a later call goes on from there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (true) {
        const int whole = veo::WholeMessage(m_receive.data(), static_cast<int>(m_receive.size()));
        if (whole < 0) {
            AssertWrap("veocam", __LINE__);
            Trace("WARNING: VEO Buffer Overflow");
            AddNReceiveErrors(1);
            m_receive.clear();
            return {};
        }
        if (whole > 0) {
            // Just the first message is taken. Bytes behind it stay buffered, so two messages that
            // arrive in one read are returned by two calls.
            std::vector<std::uint8_t> answer(m_receive.begin(), m_receive.begin() + whole);
            m_receive.erase(m_receive.begin(), m_receive.begin() + whole);
            return answer;
        }
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || platform::WaitForSocket(m_socket, platform::SocketReady::Readable, left.count()) <= 0) {
            if (TraceOn()) Trace("ERROR Read Size %d Bytes", static_cast<int>(m_receive.size()));
            return {};
        }
        std::uint8_t bytes[2048];
        // An incomplete message leaves fewer than kMaxMessage bytes in the buffer, since longer
        // lengths were refused above. The room is therefore at least 1, and a receive of 0 bytes
        // means that the link closed.
        const int room = std::min<int>(sizeof bytes, veo::kMaxMessage - static_cast<int>(m_receive.size()));
        const int n = platform::SocketRecv(m_socket, bytes, room);
        if (n <= 0) {
            if (TraceOn()) Trace("WARNING: VEO Socket Error %ld", static_cast<long>(n));
            AddNReceiveErrors(1);
            return {};
        }
        AddNBytesReceived(n);
        m_receive.insert(m_receive.end(), bytes, bytes + n);
    }
}

// Whatever the camera still sends is read and dropped until it has been quiet a while.
bool CVeoCamera::Drain() {
    // Two limits apply: 200 ms without data ends the drain with true, while a camera that is still
    // sending after 2000 ms, or a closed link, ends it with false. Half a message left in
    // m_receive goes too, because its remaining bytes are dropped here and the next length would
    // be read from the wrong place.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainMs);
    m_receive.clear();
    while (std::chrono::steady_clock::now() < deadline) {
        if (platform::WaitForSocket(m_socket, platform::SocketReady::Readable, kDrainQuietMs * 1000) <= 0) return true;
        std::uint8_t bytes[4096];
        if (platform::SocketRecv(m_socket, bytes, sizeof bytes) <= 0) return false;
    }
    return false;
}

// Runs once per connection, before any queued command. False makes ThreadProcedure disconnect, so
// no half-finished login is carried on.
bool CVeoCamera::Login() {
    if (!Send(veo::LoginMessage(UserName(), Password()), "login (credentials masked)")) return false;
    const std::vector<std::uint8_t> answer = ReadAnswer();
    const veo::LoginAnswer login = veo::ReadLoginAnswer(answer.data(), static_cast<int>(answer.size()));
    if (!login.sized) {
        Trace("WARNING: Login Response Incorrect Size");
        return false;
    }
    // A refused login is a failed one: the next pass connects and logs in again.
    if (!login.ok) {
        Trace("WARNING: Login Response Incorrect");
        AddNReceiveErrors(1);
        return false;
    }
    m_nConnection = login.connection;
    // An answer without usable modes keeps the table of an earlier login instead of emptying it,
    // as SetMode can't work without one.
    if (!login.modes.empty()) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_modes = login.modes;
        for (const veo::Mode& mode : m_modes)
            Trace("VEO MODE %d -> DX:%d DY:%d DWMIN:%d, DWMAX:%d", mode.number, mode.dx, mode.dy, static_cast<int>(mode.dwMin),
                  static_cast<int>(mode.dwMax));
    }
    // A camera that is still streaming would put pictures in front of later answers. It is told to
    // stop and gets a second drain; the login fails if the stop can't be sent or that drain fails
    // too.
    if (!Drain()) {
        Trace("Unexpected stream following login, shutting down stream");
        if (!Send(veo::StopMessage(m_streamCounter++), "stop stream") || !Drain()) return false;
    }
    Trace("Login OK");
    return true;
}

// Resolutions 0, 1 and 2 stand for widths 160, 320 and 640, and the camera's own mode number is
// looked up by that width. A repeat of the current resolution sends nothing, so whoever needs the
// mode sent again must first set m_nCurrentMode to -1.
bool CVeoCamera::SetMode(int resolution) {
    if (resolution == m_nCurrentMode.load()) return true;
    m_nCurrentMode.store(resolution);
    veo::Mode entry;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const int width = 160 << resolution;
        const auto it = std::find_if(m_modes.begin(), m_modes.end(), [&](const veo::Mode& m) { return m.dx == width; });
        if (it == m_modes.end()) return false;
        // The entry is copied so that m_lock is free during the send and the wait for the answer.
        entry = *it;
    }
    ++m_nConnection;
    if (!Send(veo::SetModeMessage(m_modeCounter++, entry.number, entry.target), "set mode")) return false;
    Trace("Setting VEO Mode -> %d / %d", entry.number, static_cast<int>(entry.target));
    int skipped = 0;
    std::vector<std::uint8_t> answer = ReadAnswer();
    // The expected answer has 11 data bytes, 13 with its length bytes. Other messages of 12 bytes
    // or more are taken for leftovers of the stream and skipped, up to kMaxSkipped of them. A
    // shorter one ends the loop, and so does the empty result of a timeout, whose size gives -2
    // here thanks to the cast.
    while (static_cast<int>(answer.size()) - 2 != veo::kSetModeAnswerData && answer.size() >= 12) {
        Trace("WARNING: Unexpected (frame data?) in response to setres (%d bytes)", static_cast<int>(answer.size()));
        if (++skipped > kMaxSkipped) break;
        answer = ReadAnswer();
    }
    if (skipped > 0 && skipped <= kMaxSkipped) Trace("Recovered");
    m_bRateRestart.store(true);
    const veo::SetModeAnswer set = veo::ReadSetModeAnswer(answer.data(), static_cast<int>(answer.size()));
    bool ok = set.sized && set.ok && set.mode == entry.number;
    if (!set.sized) Trace("WARNING: SetRes Wrong Size");
    if (set.sized && set.ok) {
        // The camera's connection number replaces the one counted up above, even when the mode
        // differs, because StartMessage has to be built with it.
        m_nConnection = set.connection;
        if (set.mode != entry.number) Trace("WARNING: SetRes Failed Response OK but Mode not set");
    }
    if (!ok) {
        Trace("WARNING: SetRes Failed");
        AddNReceiveErrors(1);
    }
    return ok;
}

// Returns false when the connection should be dropped. An unknown code counts as done, so it
// doesn't cost the connection.
bool CVeoCamera::Execute(int code) {
    switch (code) {
        case kMode0:
        case kMode1:
        case kMode2: return SetMode(code - kMode0);
        case kStart:
            if (!Send(veo::StartMessage(m_streamCounter++, m_nConnection), "start stream")) return false;
            m_bStreaming.store(true);
            // What is left of an earlier stream goes, so the first picture start finds m_picture
            // empty and delivers nothing stale.
            m_picture.clear();
            m_receive.clear();
            return true;
        case kStop: {
            // The drain is skipped when the send fails. Streaming ends in either case, and a false
            // result leads to a disconnect.
            const bool ok = Send(veo::StopMessage(m_streamCounter++), "stop stream") && Drain();
            m_bStreaming.store(false);
            return ok;
        }
        case kForgetMode: m_nCurrentMode.store(-1); return true;
        default: return true;
    }
}

bool CVeoCamera::SoftReset() {
    Trace("Starting Soft Reset");
    m_receive.clear();
    // A braced list is evaluated from left to right, so with the counter at 7 the stop message is
    // built with 7 and the reset message with 8. Each must get its short answer before the next
    // step.
    for (const std::vector<std::uint8_t>& message : {veo::StopMessage(m_streamCounter++), veo::ResetMessage(m_streamCounter)}) {
        if (!Send(message, "reset")) return false;
        // Pictures still on their way come before the 4-byte answer.
        std::vector<std::uint8_t> answer = ReadAnswer();
        // An empty answer is a timeout or an error and ends the skipping at once. The 4 bytes
        // include the length bytes, unlike the data sizes used for the login and mode answers.
        for (int skipped = 0; !answer.empty() && answer.size() != veo::kShortAnswer && skipped < kMaxSkipped; ++skipped)
            answer = ReadAnswer();
        if (answer.size() != veo::kShortAnswer) return false;
    }
    Trace("VEO Soft Reset Success");
    return true;
}

// Brings the worker back to its unconnected state. m_bStreamWanted is left alone on purpose of the
// loop: it is what starts the stream again after the next login.
void CVeoCamera::Disconnect() {
    m_socket = DropConnection(m_socket, kClosed);
    m_bLoggedIn = false;
    m_bStreaming.store(false);
    m_receive.clear();
}

// Sends at most one step per call, and tilt steps wait until the pan steps are used up. False
// means that a send failed, while having nothing to send or having to wait is a success.
bool CVeoCamera::SendSteps() {
    const auto step = [&](std::atomic<int>& left, CQMTimer& timer, int code) {
        // The camera's step-done message clears the flag, but it is handled in ReadStream, which
        // runs while streaming. Without a stream the kStepMs limit lets the next step go.
        if (m_bStepOutstanding && StepElapsed(timer) < kStepMs) return true;
        if (!Send(veo::StepMessage(++m_stepCounter, code), "step")) return false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            timer.Restart();
        }
        m_bStepOutstanding = true;
        // Counted down after the send, so a step that could not be sent remains to be done.
        left.fetch_sub(1);
        return true;
    };
    if (m_nPanSteps.load() > 0) return step(m_nPanSteps, m_panTimer, m_nPanDirection.load() == 1 ? veo::kPanRight : veo::kPanLeft);
    if (m_nTiltSteps.load() > 0)
        return step(m_nTiltSteps, m_tiltTimer, m_nTiltDirection.load() == 3 ? veo::kTiltDown : veo::kTiltUp);
    return true;
}

// The oldest waiting frame gives way when the queue is full, so a picture always finds room.
void CVeoCamera::DeliverPicture() {
    std::vector<std::uint8_t> bytes = veo::PictureHeader(m_nPictureWidth, m_nPictureHeight, static_cast<int>(m_picture.size()));
    bytes.insert(bytes.end(), m_picture.begin(), m_picture.end());
    QueueFrame(bytes.data(), static_cast<int>(bytes.size()));
    m_picture.clear();
}

// False makes ReadStream report an error, which ends the connection; damage limited to one picture
// returns true. The message's data points into m_receive, so whatever is kept must be copied
// before this returns.
bool CVeoCamera::HandleStreamMessage(const std::uint8_t* message, int length) {
    const veo::StreamMessage m = veo::ReadStreamMessage(message, length);
    switch (m.kind) {
        case veo::StreamMessage::kPictureStart: {
            // No message marks the end of a picture. The start of the next one shows that the last
            // is complete, so each picture is delivered one start later.
            if (!m_picture.empty()) DeliverPicture();
            m_nPictureNumber = m.picture;
            m_nPictureWidth = m.width;
            m_nPictureHeight = m.height;
            // The camera may send another size than the one in use. Widths 160, 320 and 640 are
            // stored as modes 0, 1 and 2; another width is used for this picture without changing
            // the stored mode.
            if (m.width != XPixels() && (m.width == 160 || m.width == 320 || m.width == 640)) {
                StoreResMode(m.width == 160 ? 0 : m.width == 320 ? 1 : 2);
                Trace("WARNING: Res Changed to %d X %d", m.width, m.height);
            }
            m_picture.assign(m.data, m.data + m.bytes);
            return true;
        }
        case veo::StreamMessage::kContinuation:
            if (m.picture != m_nPictureNumber) {
                if (TraceOn()) Trace("WARNING: Frame Mismatch expected %d got %d", m_nPictureNumber, m.picture);
                m_nPictureNumber = m.picture;
                AddNReceiveErrors(1);
                return true;
            }
            // Keeps an assembled picture within kMaxMessage bytes, however many continuations
            // follow one start.
            if (static_cast<int>(m_picture.size()) + m.bytes > veo::kMaxMessage) {
                AssertWrap("veocam", __LINE__);
                return false;
            }
            m_picture.insert(m_picture.end(), m.data, m.data + m.bytes);
            return true;
        case veo::StreamMessage::kAudio:
            AddAudioData(m.data, m.bytes);
            m_nAudioBytes += m.bytes;
            if (const std::uint32_t elapsed = m_audioTimer.Elapsed(); elapsed > kAudioRateMs) {
                // Bytes times 8000 over milliseconds gives bits per second: 10000 bytes in 5000 ms
                // are 16000, below kSlowAudio and worth a warning. The 64-bit product matters from
                // about 268000 bytes on, where 32 bits would overflow.
                const int rate = static_cast<int>(static_cast<long long>(m_nAudioBytes) * 8000 / elapsed);
                Trace("Audio Data in %d BPS", rate);
                if (rate < kSlowAudio) Trace("WARNING: Audio Data too slow");
                m_nAudioBytes = 0;
                m_audioTimer.Restart();
            }
            return true;
        case veo::StreamMessage::kStepDone: m_bStepOutstanding = false; return true;
        case veo::StreamMessage::kIgnored: return true;
        case veo::StreamMessage::kTooShort:
            // A picture start that is too short costs just the picture being assembled, and the
            // stream goes on. Other short messages fall through and are treated as unexpected.
            if (m.code == 0) {
                if (TraceOn()) Trace("WARNING: VEO Invalid frame size (%ld BYTES)", static_cast<long>(length - veo::kPictureStartData));
                m_picture.clear();
                return true;
            }
            [[fallthrough]];
        case veo::StreamMessage::kUnexpected:
            if (TraceOn()) Trace("WARNING: Unexpected code received while streaming : %d", m.code);
            AddNReceiveErrors(1);
            return false;
    }
    return false;
}

// -1 on an error, else 1 when anything was read or handled.
int CVeoCamera::ReadStream() {
    // Handles every whole message already buffered, then reads from the socket at most once. Newly
    // read bytes are handled by the next call, which comes without a sleep because 1 is returned.
    bool any = false;
    while (true) {
        const int whole = veo::WholeMessage(m_receive.data(), static_cast<int>(m_receive.size()));
        if (whole < 0) {
            Trace("WARNING: VEO Buffer Overflow");
            AddNReceiveErrors(1);
            m_receive.clear();
            return -1;
        }
        if (whole == 0) break;
        const bool ok = HandleStreamMessage(m_receive.data(), whole);
        // Erased after the handling, since the handler reads the message in place.
        m_receive.erase(m_receive.begin(), m_receive.begin() + whole);
        if (!ok) return -1;
        any = true;
    }
    const int waiting = platform::SocketBytesWaiting(m_socket);
    if (waiting < 0) return -1;
    if (waiting == 0) {
        // A closed link shows as readable with nothing to take.
        std::uint8_t probe;
        if (platform::SocketPeek(m_socket, &probe, 1) == 0) return -1;
        return any ? 1 : 0;
    }
    m_streamTimer.Restart();
    int room = veo::kMaxMessage - static_cast<int>(m_receive.size());
    if (waiting > room) Trace("WARNING: Can't keep up");
    // What doesn't fit stays in the socket for a later call, so m_receive doesn't grow beyond
    // kMaxMessage.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min(waiting, room)));
    const int n = bytes.empty() ? 0 : platform::SocketRecv(m_socket, bytes.data(), static_cast<int>(bytes.size()));
    if (n <= 0) {
        Trace("ERROR Reading");
        return -1;
    }
    AddNReceives(1);
    AddNBytesReceived(n);
    m_receive.insert(m_receive.end(), bytes.begin(), bytes.begin() + n);
    return 1;
}

int CVeoCamera::ThreadProcedure() {
    Trace("Thread Startup");
    m_bStreaming.store(false);
    // Makes the reconnect time count as already over, so the first connection is tried at once.
    m_reconnectTimer.SetElapsed(static_cast<std::int32_t>(kReconnectMs));
    while (!CGeneralCommThread::ShutDownFlag()) {
        if (m_socket < 0) {
            if (m_reconnectTimer.Elapsed() < kReconnectMs) {
                QMSleep(kIdleMs);
                continue;
            }
            // The result is not needed: the connection is tried either way. The flag is set again
            // further down when a stream fails badly enough to need another hard reset.
            if (m_bFirstConnection) {
                HardReset();
                m_bFirstConnection = false;
            }
            // Restarted before the attempt, so failed connections are spaced by kReconnectMs
            // instead of following one another directly.
            m_reconnectTimer.Restart();
            m_socket = Connect(true);
            if (m_socket < 0) continue;
        }
        if (!m_bLoggedIn) {
            if (!Login()) {
                Trace("ERROR Login Failed");
                Disconnect();
                continue;
            }
            m_bLoggedIn = true;
            if (m_bStreamWanted.load()) {
                {
                    std::lock_guard<std::mutex> lock(m_lock);
                    m_commands.clear();
                }
                // Without this, SetMode would find the resolution unchanged and send nothing on
                // the new connection. Mode and start then replace whatever was queued, in that
                // order, because the start uses the connection number from the mode's answer.
                m_nCurrentMode.store(-1);
                QueueCommand(kMode0 + ResMode());
                QueueCommand(kStart);
            }
        }
        if (!SendSteps()) {
            Disconnect();
            continue;
        }
        if (const int code = TakeCommand()) {
            if (code == kStart) {
                m_streamTimer.Restart();
                // Set before the command runs, so a start that fails is repeated after the next
                // login. A stop clears it first for the same reason: a failed stop must not bring
                // the stream back.
                m_bStreamWanted.store(true);
            }
            if (code == kStop) m_bStreamWanted.store(false);
            if (!Execute(code)) {
                Trace("ERROR Command Failed %d, disconnecting", code);
                Disconnect();
                continue;
            }
        }
        if (!m_bStreaming.load()) {
            QMSleep(kIdleMs);
            continue;
        }
        const int read = ReadStream();
        if (read > 0) {
            m_streamTimer.Restart();
        } else if (read == 0) {
            QMSleep(kIdleMs);
            // An open link without data for kSilenceMs is taken for a hung camera. It gets a soft
            // reset and, before the next connection, a hard one.
            if (m_streamTimer.Elapsed() > kSilenceMs) {
                Trace("ERROR: Idle too long while streaming, disconnecting");
                SoftReset();
                Disconnect();
                m_bFirstConnection = true;
            }
        } else {
            Trace("ERROR while streaming, disconnecting");
            // After a stream error the hard reset is kept for a camera that doesn't answer the
            // soft one; otherwise connecting again is enough.
            if (!SoftReset()) m_bFirstConnection = true;
            Send(veo::StopMessage(m_streamCounter++), "stop stream");
            Drain();
            Disconnect();
        }
    }
    // Must come before Disconnect, which clears the streaming flag and gives up the socket that
    // the stop needs.
    if (m_bStreaming.load()) {
        Trace("Shutting Down Video Stream");
        Send(veo::StopMessage(m_streamCounter++), "stop stream");
        Drain();
    }
    Disconnect();
    Trace("Thread ShutDown");
    return 0;
}

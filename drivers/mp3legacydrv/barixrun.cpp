// The Barix thread: every 10 ms one MP3 packet on the stream connection (opened when data waits
// and the player plays, closed when nothing has come for 10 s), at most one command datagram, and
// the datagrams the device sent back.
#include "common/qmtime.h"
#include "drivers/mp3legacydrv/barix.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "barix";
constexpr int kUnexpectedLine = 693;
constexpr int kVolumeLast = 120;

}  // namespace

// Returns 0 only when the socket is missing or the send failed, and Pass answers that by closing
// the UDP socket. The player fields change after the datagram has gone out, so a failed send
// leaves them as they were.
int CBarix::SendCommand(const platform::SocketAddress& to, int code) {
    if (!CommandSocketOpen()) {
        Trace("Cannot send command, no UDP socket");
        return 0;
    }
    // A volume travels inside the code as kVolume plus the level: kVolume + 5 is sent as "v=5" and
    // stored as level 5. The line break added here comes on top of the one SendCommandText
    // appends.
    if (code >= kVolume && code <= kVolumeLast) {
        const std::string text = "v=" + std::to_string(code - kVolume) + "\r\n";
        Trace("Sending Volume Cmd :%s", text.c_str());
        if (!SendCommandText(to, text)) return 0;
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        m_nVolumeLevel = code - kVolume;
        return 1;
    }
    const char* text = nullptr;
    switch (code) {
        case kPlay: Trace("Sending PLAY"); text = "c=1"; break;
        case kStop: Trace("Sending STOP"); text = "c=2&c=44"; break;
        case kPause: Trace("Sending PAUSE"); text = "c=3"; break;
        default:
            Trace("UNEXPECTED COMMAND");
            AssertWrap(kSource, kUnexpectedLine);
            // An unknown code counts as handled: returning 0 would make Pass close the command
            // socket that all components share.
            return 1;
    }
    if (!SendCommandText(to, text)) return 0;
    // Taken only now, so that m_lock is not held while the datagram is being sent.
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    switch (code) {
        case kPlay:
            m_nPlayerState = CMP3Source::kPlaying;
            m_bPaused = 0;
            break;
        case kStop:
            m_bStreamStarted = 0;
            m_nPlayerState = CMP3Source::kStopped;
            m_bPaused = 0;
            break;
        default: m_bPaused = 1; break;
    }
    return 1;
}

// Returns the connected socket, or -1 after closing whatever was opened. Each call counts as an
// attempt, and each way out with -1 also counts as a failure.
int CBarix::ConnectStream(int port) {
    AddNConnectionAttempts(1);
    Trace("Connecting Stream Socket...");
    const int socket = platform::OpenStreamSocket();
    if (socket == platform::kNoSocket) {
        SetLinkState(kConnectFailed);
        Connecting(0);
        ConnectionError(1);
        AddNConnectionFailures(1);
        Trace("ERROR Cannot Create Stream Socket");
        return -1;
    }
    platform::SocketAddress address;
    if (GetSOCKADDR_IN(&address)) {
        address.port = platform::NetworkOrder16(static_cast<std::uint16_t>(port));
        if (platform::ConnectSocket(socket, address)) {
            // Switched after the connect, because a non-blocking connect would usually return
            // before the connection stands. From here on a full send buffer shows as "would block"
            // instead of halting the thread.
            platform::SetSocketNonBlocking(socket, true);
            SetLinkState(kConnected);
            Trace("Stream Socket Connected OK");
            return socket;
        }
    }
    SetLinkState(kConnectFailed);
    Trace("ERROR Cannot connect TCP socket (%ld)", static_cast<long>(platform::LastSocketError()));
    platform::CloseSocketHandle(socket);
    AddNConnectionFailures(1);
    return -1;
}

// Sends what is left of the first packet in the buffer. It returns 0 only for a real send error,
// which makes Pass close the connection; an empty buffer, a socket that is not ready and a partial
// send all return 1.
int CBarix::SendStreamPacket(int socket) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    CMP3Packet* packet = MP3Buffer().GetFirstPacket();
    if (!packet) return 1;
    m_lastPacketTimer.Restart();
    if (!ReadyToSend(socket)) return 1;
    if (!m_bStreamStarted) {
        m_bStreamStarted = 1;
        Trace("Starting MP3 Stream");
    }
    // m_nPacketSent is the part already sent: of a 1000-byte packet with 600 gone, 400 remain. If
    // all 400 go now, the counters grow by the full 1000, since partial sends are not counted on
    // their own.
    const int length = packet->Size() - m_nPacketSent;
    const int n = platform::SendOnSocket(socket, packet->Data() + m_nPacketSent, length);
    if (n == length) {
        const int before = m_nBytesSent;
        m_nBytesSent += packet->Size();
        // Comparing the sum before and after makes the call only on the packet that crosses
        // kReadyBytes, not on every later one.
        if (before <= kReadyBytes && m_nBytesSent > kReadyBytes) MP3Source().SetPlayerReady(1);
        AddNBytesSent(packet->Size());
        // The offset belongs to the first packet in the buffer, so it has to be zero before the
        // buffer moves on.
        m_nPacketSent = 0;
        MP3Buffer().GetNextPacket();
        return 1;
    }
    if (n >= 0 || platform::LastSocketError() == platform::kSocketWouldBlock) {
        // The rest of the packet goes on the next pass.
        if (n > 0) m_nPacketSent += n;
        return 1;
    }
    Trace("ERROR Sending MP3 Stream (%ld)", static_cast<long>(platform::LastSocketError()));
    return 0;
}

// Sets the caller's variable to -1, so a second call does nothing and leaves the link state alone.
void CBarix::CloseStream(int& socket, int linkState, const char* why) {
    if (socket < 0) return;
    SetLinkState(linkState);
    if (why) Trace("%s", why);
    platform::ShutdownSocketBoth(socket);
    platform::CloseSocketHandle(socket);
    socket = -1;
    // A packet begun on that connection starts again whole on the next.
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_nPacketSent = 0;
}

// The state is copied under the lock and used after it is released, so a slow connect does not
// hold m_lock.
void CBarix::Pass(int& stream, CQMTimer& idle) {
    int state;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        state = m_nPlayerState;
    }
    if (MP3Buffer().IsEmpty()) {
        if (idle.Elapsed() > kIdleCloseMs && stream >= 0) CloseStream(stream, kClosed, "Nothing to send, closing stream socket");
    } else if (state == CMP3Source::kPlaying) {
        // The idle time counts from the last pass that had data while playing. With data waiting
        // but the player not playing, neither branch runs and an open connection stays as it is.
        idle.Restart();
        // Connecting uses up this pass, and the first packet goes on the next one. After a failure
        // stream is still -1, so the next pass tries again.
        if (stream < 0) stream = ConnectStream(Port());
        else if (!SendStreamPacket(stream)) CloseStream(stream, kLinkError, "Closing TCP Socket");
    }
    if (!CommandSocketOpen()) {
        Trace("Connecting UDP socket");
        OpenCommandSocket();
    }
    platform::SocketAddress commandAddress;
    const bool addressed = CommandAddress(&commandAddress);
    if (CommandSocketOpen()) {
        // Zero means no command is waiting. For a stop the stream is closed before the command is
        // sent; for a play it is opened first.
        if (const int code = PopCommand()) {
            if (code == kStop && stream >= 0) {
                Trace("Shutting Down Stream Socket for STOP");
                CloseStream(stream, kClosed, nullptr);
            } else if (code == kPlay && stream < 0) {
                stream = ConnectStream(Port());
            }
            if (!addressed || !SendCommand(commandAddress, code)) {
                Trace("ERROR Sending command, shutting down UDP socket");
                // The command has already been taken from the queue and is not put back. The
                // socket is opened again on a later pass.
                CloseCommandSocket();
            }
        }
    }
    // The component with index 0 reads the shared socket for all; each one then takes the
    // datagrams that came from its own device.
    if (m_nInstanceIndex == 0) ReceiveDatagrams();
    if (addressed)
        if (std::unique_ptr<CBarixPacket> packet = TakeDatagram(commandAddress)) TraceDatagram(*packet);
}

int CBarix::Run() {
    CQMTimer idle;
    int stream = -1;
    while (!ShutDownFlag()) {
        Pass(stream, idle);
        QMSleep(kPassMs);
    }
    CloseStream(stream, kClosed, nullptr);
    return 0;
}

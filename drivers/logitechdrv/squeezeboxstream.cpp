// The player's states and its audio: the "strm" commands, the HTTP connection the player opens
// back to its component, and the pump that sends it the packets the core fed.
#include <cstdio>
#include <cstring>

#include "common/qmtime.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/qmloadipaddress.h"

namespace {

constexpr const char* kSource = "squeezebox";
constexpr int kStreamSocketLine = 2966;
constexpr int kPauseStateLine = 2914;
constexpr int kPlayStateLine = 3156;

constexpr std::uint32_t kCleanupMs = 250;
constexpr std::uint32_t kCleanupStepMs = 25;
constexpr std::uint32_t kAcceptMs = 5000;
constexpr std::uint32_t kAcceptStepMs = 50;
constexpr std::uint32_t kRequestMs = 5000;
constexpr std::uint32_t kRequestStepMs = 100;
constexpr std::uint32_t kPumpMs = 250;
constexpr std::uint32_t kStartSettleMs = 50;
constexpr std::uint32_t kQuickRestartMs = 10000;
constexpr std::uint32_t kIdleAfterReadyMs = 1500;
constexpr std::size_t kMaxRequest = 4096;
constexpr int kPaddingBlock = 512;
// The pause's padding pushes the player's last audio out; a peer that reads on for ever gets no more.
constexpr int kMaxPadding = 32768;

constexpr int kFLAC = 32;
constexpr int kAAC = 2048;
constexpr int kPCM = 2;

char SampleSize(int bits) {
    switch (bits) {
        case 8: return '0';
        case 20: return '2';
        case 32: return '3';
        default: return '1';
    }
}

char SampleRate(int rate) {
    switch (rate) {
        case 11000: return '0';
        case 22000: return '1';
        case 32000: return '2';
        case 48000: return '4';
        default: return '3';
    }
}

}  // namespace

std::array<std::uint8_t, 24> CSqueezeBox::StreamHeader(char command) const {
    const int format = StreamFormat();
    const bool touch = m_nType == kTouchType;
    std::array<std::uint8_t, 24> h{};
    h[0] = static_cast<std::uint8_t>(command);
    h[1] = command == 'p' && format != kPCM ? '0' : '1';
    h[2] = format == kFLAC ? 'f' : format == kAAC ? 'a' : format == kPCM ? 'p' : 'm';
    h[3] = format == kAAC ? '5' : format == kPCM ? static_cast<std::uint8_t>(SampleSize(StreamBits())) : '?';
    h[4] = format == kPCM ? static_cast<std::uint8_t>(SampleRate(StreamSampleRate())) : '?';
    h[5] = format == kPCM ? static_cast<std::uint8_t>('0' + StreamChannels()) : '?';
    h[6] = format == kPCM ? '1' : '?';
    h[7] = touch ? 15 : 0;
    h[10] = touch ? '0' : 0;
    h[12] = touch ? 0 : 13;
    h[13] = touch ? 0 : 156;
    const auto port = static_cast<std::uint16_t>(StreamPort());
    h[18] = static_cast<std::uint8_t>(port >> 8);
    h[19] = static_cast<std::uint8_t>(port);
    return h;
}

bool CSqueezeBox::SendStream(char command) {
    const std::array<std::uint8_t, 24> header = StreamHeader(command);
    const std::array<std::uint8_t, 6> mac = MAC();
    char request[96];
    std::snprintf(request, sizeof request, "GET /stream.mp3?player=%02X:%02X:%02X:%02X:%02X:%02X HTTP/1.0\r\n\r\n", mac[0], mac[1], mac[2],
                  mac[3], mac[4], mac[5]);
    SlimProto::Message message("strm");
    message.AddBytes(header.data(), static_cast<int>(header.size()));
    message.AddText(request);
    return Send(message);
}

void CSqueezeBox::ReadyState() {
    ClearDisplayQueue();
    Trace("ReadyState()");
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        if (m_bQuickRestart && m_quickRestart.Elapsed() < kQuickRestartMs) return;
    }
    CQMTimer cleanup;
    while (m_bStreamStartPending && m_stream != platform::kNoSocket && cleanup.Elapsed() < kCleanupMs && !ShutDownFlag()) {
        Trace("Waiting for Stream Cleanup...");
        if (PumpStream() != 2) QMSleep(kCleanupStepMs);
    }
    if (m_nType == kGraphicType) SetVisualizer(false);
    if (!SendStream('q')) {
        Trace("Error in ReadyState(). Closing Connection");
        CloseConnections();
        return;
    }
    CloseStream(kStreamClosed);
    m_idlePage.Restart();
    m_nIdleInterval = kIdleAfterReadyMs;
    SetState(kReady);
}

void CSqueezeBox::PauseState() {
    if (m_nState != kPlaying) {
        AssertWrap(kSource, kPauseStateLine);
        return;
    }
    if (!SendPreamble()) return;
    const std::vector<std::uint8_t> zeros(kPaddingBlock, 0);
    for (int padded = 0; padded < kMaxPadding && m_stream != platform::kNoSocket &&
                         platform::WaitForSocket(m_stream, platform::SocketReady::Writable, 0) > 0;
         padded += kPaddingBlock)
        if (platform::SendOnSocket(m_stream, zeros.data(), kPaddingBlock) != kPaddingBlock) return;
    ClearDisplayQueue();
    Trace("PauseState()");
    if (!SendStream('p')) return;
    SendCurrentImage();
    QueueLines(CQMString("Paused"), CQMString(""));
    SetState(kPaused);
}

void CSqueezeBox::PlayState() {
    ClearDisplayQueue();
    QueueLines(CQMString(("Playing: " + NarrowText(MP3Source().CurrentTrackTitle())).c_str()), CQMString(""));
    SetVisualizer(true);
    Trace("PlayState()");
    if (m_control == platform::kNoSocket) return;
    switch (m_nState) {
        case kReady: StartStream(); break;
        case kPlaying: {
            // A quick restart keeps the stream connection: only what was buffered goes.
            bool restart;
            {
                CQMCriticalLock lock(*this, kSource, __LINE__);
                restart = m_bQuickRestart;
                m_bQuickRestart = false;
            }
            if (restart) {
                RestartCount();
                ClearMP3Stream();
            }
            break;
        }
        case kPaused:
            if (SendStream('u')) {
                RestartCount();
                SetState(kPlaying);
                SendCurrentImage();
            }
            break;
        default: AssertWrap(kSource, kPlayStateLine); break;
    }
}

void CSqueezeBox::SetState(int state) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_nState = state;
}

void CSqueezeBox::RestartCount() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_bStreamStartPending = true;
    m_nSentBytes = 0;
}

void CSqueezeBox::StartStream() {
    RestartCount();
    if (m_stream != platform::kNoSocket) {
        AssertWrap(kSource, kStreamSocketLine);
        CloseStream(kStreamClosed);
    }
    if (!SendPreamble()) return;
    Trace("Opening Listening Socket...");
    platform::SocketHandle listener = platform::OpenStreamSocket();
    platform::SocketAddress local;
    local.address = QMLoadIPAddress();
    local.port = platform::NetworkOrder16(static_cast<std::uint16_t>(StreamPort()));
    if (listener == platform::kNoSocket || !platform::SetSocketReuseAddress(listener, true) || !platform::BindSocket(listener, local) ||
        !platform::ListenOnSocket(listener, 1) || !platform::SetSocketNonBlocking(listener, true)) {
        Trace("Error Opening Listening Socket");
        platform::CloseSocketHandle(listener);
        return;
    }
    Trace("Formatting Stream Command...");
    if (!SendStream('s')) {
        Trace("Error Sending Stream Command");
        platform::CloseSocketHandle(listener);
        return;
    }
    Trace("Waiting for Player inbound connection...");
    platform::SocketHandle stream = platform::kNoSocket;
    for (CQMTimer waited; stream == platform::kNoSocket && waited.Elapsed() < kAcceptMs && !ShutDownFlag();) {
        platform::SocketAddress peer;
        stream = platform::AcceptOnSocket(listener, &peer);
        if (stream != platform::kNoSocket && peer.address != m_peer.address) {
            Trace("a stream connection from another address than the player's is closed");
            platform::CloseSocketHandle(stream);
            stream = platform::kNoSocket;
        }
        if (stream == platform::kNoSocket) QMSleep(kAcceptStepMs);
    }
    platform::CloseSocketHandle(listener);
    if (stream == platform::kNoSocket) {
        Trace("Timeout Waiting for inbound connection");
        SetStatus(kStreamTimedOut);
        SetState(kPlaying);
        ReadyState();
        return;
    }
    platform::SetSocketNonBlocking(stream, true);
    Trace("Inbound Connection OK...");
    SetStatus(kStreamAccepted);
    m_stream = stream;
    if (!ReadRequest() || !SendResponse()) return;
    SetState(kPlaying);
    Trace("Headers sent player should be playing");
    SendCurrentImage();
}

// The request is whole at its blank line, however many segments it came in.
bool CSqueezeBox::ReadRequest() {
    const bool bare = m_nType == 5009 || m_nType == kGraphicType || m_nType == kTouchType;
    std::string request;
    for (CQMTimer waited; waited.Elapsed() < kRequestMs && !ShutDownFlag();) {
        if (platform::WaitForSocket(m_stream, platform::SocketReady::Readable, 0) <= 0) {
            QMSleep(kRequestStepMs);
            continue;
        }
        char bytes[256] = {};
        const int n = platform::ReceiveOnSocket(m_stream, bytes, 255);
        if (n < 0 && platform::LastSocketError() == platform::kSocketWouldBlock) continue;
        if (n <= 0 || request.size() + static_cast<std::size_t>(n) > kMaxRequest) {
            Trace("Error flushing inbound connection");
            CloseStream(kStreamClosed);
            return false;
        }
        request.append(bytes, static_cast<std::size_t>(n));
        if (request.find("\r\n\r\n") != std::string::npos || (bare && request.find("\n\n") != std::string::npos)) return true;
    }
    Trace("the player's request did not end within %u ms", kRequestMs);
    CloseStream(kStreamClosed);
    return false;
}

bool CSqueezeBox::SendStreamLine(const std::string& line) {
    const std::string text = line + "\r\n";
    return m_stream != platform::kNoSocket &&
           platform::SendOnSocket(m_stream, text.data(), static_cast<int>(text.size())) == static_cast<int>(text.size());
}

bool CSqueezeBox::SendResponse() {
    std::vector<std::string> lines = {"HTTP/1.0 200 OK", "Connetion: close"};
    if (m_nType == kTouchType) {
        lines.push_back(StreamFormat() == kFLAC ? "Content-Type: audio/x-flac\r\n" : "Content-Type: audio/mpeg\r\n");
    } else {
        const std::array<std::uint8_t, 6> mac = MAC();
        const auto* ip = reinterpret_cast<const std::uint8_t*>(&m_peer.address);
        char player[64], name[64];
        std::snprintf(player, sizeof player, "X-Player: %02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
        std::snprintf(name, sizeof name, "X-Playername: %d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
        lines.insert(lines.end(), {"Content-Type: audio/mpeg", "X-Audiocast-Name: SlimServer", player, "X-Playeralbum: GATEWAY",
                                   "X-Playerartist: GATEWAY", "X-Playerduration: 100.0", "X-Playergenre: Rock", "X-Playerindex: 0",
                                   "X-Playermode: play", name, "X-Playerrepeat: 0", "X-Playershuffle: 0", "X-Playersleep: 0",
                                   "X-Playertime: 0", "X-Playertitle: Dust Bowl", "X-Playertrack: file:///C:/stream.mp3",
                                   "X-Playertracks: 100", "X-Playervolume: 50\r\n"});
    }
    for (const std::string& line : lines)
        if (!SendStreamLine(line)) return false;
    return true;
}

// One packet at most; what the socket took only in part goes first on the next call.
int CSqueezeBox::PumpStream() {
    const platform::SocketHandle stream = m_stream;
    if (stream == platform::kNoSocket || platform::WaitForSocket(stream, platform::SocketReady::Writable, 0) <= 0) return 1;
    bool starting;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        starting = m_bStreamStartPending;
    }
    if (starting) {
        SendVolume(m_nAppliedVolume, 0);
        QMSleep(kStartSettleMs);
    }
    const bool rest = !m_unsent.empty();
    CMP3Packet* packet = rest ? nullptr : MP3Buffer().GetFirstPacket();
    if (!rest && !packet) return 1;
    const std::uint8_t* bytes = rest ? m_unsent.data() : packet->Data();
    const int size = rest ? static_cast<int>(m_unsent.size()) : packet->Size();
    const int n = platform::SendOnSocket(stream, bytes, size);
    if (n < 0) {
        const int error = platform::LastSocketError();
        if (error == platform::kSocketWouldBlock) return 1;
        Trace("Error Sending: Shutting Down Stream GLE=%d", error);
        CloseStream(kStreamSendError);
        SetState(kReady);
        return 0;
    }
    AddNBytesSent(n);
    AddNSends();
    std::vector<std::uint8_t> left(bytes + n, bytes + size);
    m_unsent.swap(left);
    if (!rest) MP3Buffer().GetNextPacket();
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_nSentBytes += n;
    }
    Trace("MP3Packet Out %d", n);
    if (starting) {
        Trace("Start Stream OK");
        {
            CQMCriticalLock lock(*this, kSource, __LINE__);
            m_bStreamStartPending = false;
        }
        MP3Source().SetPlayerReady(1);
    }
    m_lastPacket.Restart();
    return 2;
}

void CSqueezeBox::PumpAudio() {
    for (CQMTimer pumping; pumping.Elapsed() < kPumpMs;) {
        if (PumpStream() != 2) break;
        if (m_control != platform::kNoSocket && platform::WaitForSocket(m_control, platform::SocketReady::Readable, 0) > 0) break;
    }
    if (m_nowPlaying.Elapsed() > 2000 && m_lastDisplay.Elapsed() > 15000) {
        if (m_nType == kGraphicType) SetVisualizer(true);
        ShowNowPlaying();
        m_nowPlaying.Restart();
    }
}

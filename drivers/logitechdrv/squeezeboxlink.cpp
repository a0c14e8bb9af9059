// The SlimProto player's comm thread: the control connection the server handed over, what the
// player sends on it, the commands the core queued, and the reconnect prompt.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/qmtime.h"
#include "drivers/logitechdrv/decoderregisters.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "drivers/logitechdrv/squeezeboxserver.h"
#include "drivers/logitechdrv/squeezenetwork.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "squeezebox";
constexpr int kQueueCodeLine = 2706;
constexpr int kKeyQueueLine = 3198;

constexpr std::uint32_t kIdlePassMs = 50;
constexpr std::uint32_t kMessageMs = 500;
constexpr std::uint32_t kWaitStepMs = 50;
constexpr std::uint32_t kOutBufferFullMs = 25;
constexpr std::uint32_t kVolumeRefreshMs = 30000;
constexpr std::uint32_t kClosedMs = 10000;
constexpr std::uint32_t kPromptMs = 20000;
constexpr int kDrainBytes = 2048;
constexpr std::size_t kMaxKeys = 100;
// Device id, revision, MAC, then the UUID.
constexpr int kIdentity = 8;
constexpr int kUUIDBytes = 16;

bool AllZero(const std::uint8_t* bytes, int n) { return std::all_of(bytes, bytes + n, [](std::uint8_t b) { return b == 0; }); }

}  // namespace

bool CSqueezeBox::AcceptHello(platform::SocketHandle socket, const platform::SocketAddress& peer, const std::uint8_t* body, int length) {
    if (!body || length < kIdentity) return false;
    const std::uint8_t* mac = body + 2;
    bool adopted = false, moved = false;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        const bool adopting = AllZero(m_mac.data(), 6);
        if (!adopting && std::memcmp(m_mac.data(), mac, 6) != 0) return false;
        if (adopting) {
            if (!MayAdoptFrom(peer)) return false;
            std::memcpy(m_mac.data(), mac, 6);
            Trace("adopted the player %02X:%02X:%02X:%02X:%02X:%02X at %s", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5], SlimProto::AddressText(peer).c_str());
            adopted = true;
        }
        m_nDeviceId = body[0];
        m_nRevision = body[1];
        m_uuid.fill(0);
        if (length >= kIdentity + kUUIDBytes) std::memcpy(m_uuid.data(), body + kIdentity, kUUIDBytes);
        moved = m_peer.address != peer.address;
        m_peer = peer;
        // The comm thread takes the connection on its next pass: only it uses the player's sockets.
        if (m_pendingControl != platform::kNoSocket) platform::CloseSocketHandle(m_pendingControl);
        m_pendingControl = socket;
        m_display.clear();
    }
    CommWake().Signal();
    // The core writes the house under its own lock and then reads each player under the player's:
    // it is told only once this player's lock is free again.
    if (CSystem* system = CSystem::Instance(); system && (adopted || moved)) {
        if (moved) system->NotifyConfigChanged();
        system->NotifyWrite();
    }
    return true;
}

bool CSqueezeBox::MayAdoptFrom(const platform::SocketAddress& from) const {
    // A player the house places at an address adopts only what comes from there.
    platform::SocketAddress configured;
    return Host().empty() || (GetSOCKADDR_IN(&configured) && configured.address == from.address);
}

bool CSqueezeBox::AdoptPlayerId(const std::uint8_t* mac, const platform::SocketAddress& from) {
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        if (!AllZero(m_mac.data(), 6) || !MayAdoptFrom(from)) return false;
        std::memcpy(m_mac.data(), mac, 6);
        Trace("adopted the touch player %02X:%02X:%02X:%02X:%02X:%02X at %s", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5], SlimProto::AddressText(from).c_str());
    }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return true;
}

CSqueezeBox::JSONView CSqueezeBox::JSONState() const {
    JSONView view;
    platform::SocketAddress configured;
    view.address = SlimProto::AddressText(GetSOCKADDR_IN(&configured) ? configured : platform::SocketAddress());
    view.name = NarrowText(Name());
    view.connected = HasControl();
    CQMCriticalLock lock(const_cast<CSqueezeBox&>(*this), kSource, __LINE__);
    view.mac = m_mac;
    view.uuid = m_uuid;
    view.sequence = m_nJSONSequence;
    return view;
}

bool CSqueezeBox::IsListedForTouch() const { return m_nType != kSoundBridgeType; }

void CSqueezeBox::SetJSONSequence(int sequence) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_nJSONSequence = sequence;
}

void CSqueezeBox::TakeNewConnection() {
    platform::SocketHandle socket;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        socket = m_pendingControl;
        m_pendingControl = platform::kNoSocket;
    }
    if (socket == platform::kNoSocket) return;
    if (m_control != platform::kNoSocket) {
        Trace("WARNING: Inbound TCP Connection on established player: %s", SlimProto::AddressText(m_peer).c_str());
        platform::CloseSocketHandle(m_control.exchange(platform::kNoSocket));
    }
    platform::SetSocketNonBlocking(socket, true);
    platform::SetSocketNoDelay(socket, true);
    m_control = socket;
    m_volumeRefresh.Restart();
    if (m_nType == kTouchType) SendTouchStartUp();
    ClearDisplayQueue();
    if (m_nType == kGraphicType)
        ShowReadyAnimation();
    else
        QueueLines(CQMString("SqueezeBox"), CQMString("Quillmont"));
}

void CSqueezeBox::SendTouchStartUp() {
    for (int i = 0; i < 2; ++i) {
        SlimProto::Message status("strm");
        const std::uint8_t header[24] = {'t', '0', 'm', '?', '?', '?', '?', 0, 0, 0, '0', 0, 0, 0, 101, 120, 243, 165};
        status.AddBytes(header, sizeof header);
        Send(status);
    }
    for (std::uint8_t value : {0, 4}) {
        SlimProto::Message display("setd");
        display.AddByte(value);
        Send(display);
    }
    SlimProto::Message outputs("aude");
    outputs.AddByte(1);
    outputs.AddByte(1);
    Send(outputs);
    SlimProto::Message gain("audg");
    const std::uint8_t levels[22] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 255};
    gain.AddBytes(levels, sizeof levels);
    Send(gain);
}

int CSqueezeBox::ThreadProcedure() {
    SetState(kReady);
    while (!ShutDownFlag())
        if (!PollPlayer()) QMSleep(kIdlePassMs);
    ReadyState();
    CloseConnections();
    return 0;
}

int CSqueezeBox::PollPlayer() {
    TakeNewConnection();
    int work = 0;
    if (const int state = State(); state == kPlaying || state == kPaused) {
        if (m_stream == platform::kNoSocket) {
            SetState(kReady);
            return 0;
        }
        PumpAudio();
    }
    if (m_control == platform::kNoSocket) {
        PromptReconnect();
    } else if (platform::WaitForSocket(m_control, platform::SocketReady::Readable, 1000) > 0) {
        work = ReadControlMessage() ? 1 : 0;
    }
    if (m_control != platform::kNoSocket) {
        if (m_volumeRefresh.Elapsed() > kVolumeRefreshMs) {
            m_volumeRefresh.Restart();
            SendVolume(m_nAppliedVolume, m_nVolumeOption);
        }
        if (m_nType != kTouchType) IdleDisplay();
    }
    if (!CommandStackEmpty()) work = 1;
    RunCommands();
    RunProcs();
    SendNextDisplayItem();
    return work;
}

void CSqueezeBox::PromptReconnect() {
    if (m_controlClosed.Elapsed() <= kClosedMs || m_reconnect.Elapsed() <= kPromptMs || AllZero(MAC().data(), 6)) return;
    m_reconnect.Restart();
    platform::SocketAddress to;
    if (!GetSOCKADDR_IN(&to)) {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        to = m_peer;
    }
    if (!to.address) return;
    const int port = Settings().Int(kPlayerPortSetting);
    to.port = platform::NetworkOrder16(static_cast<std::uint16_t>(port > 0 ? port : CSqueezeBoxServer::kDefaultPort));
    Trace("ERROR: SqueezeBox Not Connected");
    if (m_pServer) m_pServer->SendDiscoveryReply(to);
}

// The header within its time, then the body; whatever a message of no known kind holds is
// drained and dropped.
bool CSqueezeBox::ReadControlMessage() {
    const platform::SocketHandle socket = m_control;
    if (socket == platform::kNoSocket) return false;
    std::vector<std::uint8_t> bytes(SlimProto::kInboundHeader);
    std::size_t have = 0;
    CQMTimer timer;
    const auto readTo = [&](std::size_t wanted) {
        while (have < wanted) {
            if (timer.Elapsed() > kMessageMs || ShutDownFlag()) return 0;
            const int n = platform::ReceiveOnSocket(socket, &bytes[have], static_cast<int>(wanted - have));
            if (n < 0 && platform::LastSocketError() == platform::kSocketWouldBlock) {
                if (platform::WaitForSocket(socket, platform::SocketReady::Readable, 0) <= 0) QMSleep(kWaitStepMs);
                continue;
            }
            if (n <= 0) return -1;
            have += static_cast<std::size_t>(n);
            AddNBytesReceived(n);
        }
        return 1;
    };
    int read = readTo(SlimProto::kInboundHeader);
    if (read > 0) {
        const SlimProto::Kind kind = SlimProto::KindOf(bytes.data());
        const std::uint32_t length = SlimProto::BigEndian32(&bytes[4]);
        if (kind == SlimProto::Kind::kUnknown) {
            // Its body is read and dropped, so that the next message is read from its start.
            int dropped = 0;
            if (length <= static_cast<std::uint32_t>(kDrainBytes)) {
                bytes.resize(SlimProto::kInboundHeader + length);
                read = readTo(bytes.size());
                dropped = static_cast<int>(length);
            } else {
                std::uint8_t drained[kDrainBytes];
                dropped = std::max(platform::ReceiveWaiting(socket, drained, sizeof drained, false), 0);
            }
            if (read > 0) {
                Trace("RECV: an unknown message \"%.4s\" of %u bytes; %d bytes dropped", reinterpret_cast<const char*>(bytes.data()), length,
                      dropped);
                AddNReceiveErrors();
                return true;
            }
        } else if (length > static_cast<std::uint32_t>(SlimProto::kMaxInboundBody)) {
            Trace("Wrong Size in RX Packet");
            AddNReceiveErrors();
            CloseConnections();
            return true;
        } else {
            bytes.resize(SlimProto::kInboundHeader + length);
            read = readTo(bytes.size());
        }
        if (read > 0 && kind != SlimProto::Kind::kUnknown) {
            AddNReceives();
            const int bodyLength = static_cast<int>(length);
            Trace("RECV: %s %s", SlimProto::KindName(kind), NarrowText(CTraceServer::HEXString(&bytes[8], bodyLength)).c_str());
            Dispatch(kind, &bytes[8], bodyLength);
            return true;
        }
    }
    Trace(read < 0 ? "RX error waiting for Packet" : "RX time-out waiting for Packet");
    AddNReceiveErrors();
    CloseConnections();
    return true;
}

void CSqueezeBox::Dispatch(SlimProto::Kind kind, const std::uint8_t* body, int length) {
    switch (kind) {
        case SlimProto::Kind::kInfrared: TakeInfrared(body, length); break;
        case SlimProto::Kind::kHello: Trace("a HELO on the established connection is not taken"); break;
        // The network music service's client takes the status reports and the responses.
        case SlimProto::Kind::kStatus:
        case SlimProto::Kind::kResponse:
            if (auto* service = dynamic_cast<CSqueezeNetwork*>(ActiveService()))
                service->OnPlayerStatus(static_cast<int>(kind), body, length);
            break;
        case SlimProto::Kind::kBye:
        case SlimProto::Kind::kUnknown: break;
    }
}

void CSqueezeBox::TakeInfrared(const std::uint8_t* body, int length) {
    if (length < 10) {
        Trace("an IR message of %d bytes holds no code", length);
        return;
    }
    const auto code = static_cast<std::uint16_t>(SlimProto::BigEndian32(body + 6));
    CQMCriticalLock lock(*this, kSource, __LINE__);
    if (m_keys.size() >= kMaxKeys) {
        AssertWrap(kSource, kKeyQueueLine);
        m_keys.clear();
    }
    m_keys.push_back(code);
    Trace("IRCODE %X", code);
}

bool CSqueezeBox::Send(const SlimProto::Message& message) {
    const platform::SocketHandle socket = m_control;
    if (socket == platform::kNoSocket) return false;
    int at = 0;
    while (at < message.Length()) {
        const int n = platform::SendOnSocket(socket, message.Bytes() + at, message.Length() - at);
        if (n > 0) {
            at += n;
            continue;
        }
        const int error = platform::LastSocketError();
        if (n < 0 && error == platform::kSocketWouldBlock && !ShutDownFlag()) {
            Trace("WARNING: Out Buffer Full");
            QMSleep(kOutBufferFullMs);
            continue;
        }
        Trace("Error Sending GetLastError = %ld", static_cast<long>(error));
        AddNSendErrors();
        CloseConnections();
        return false;
    }
    AddNBytesSent(message.Length());
    AddNSends();
    if (TraceOn()) Trace("SEND: %s %s", message.Opcode().c_str(), NarrowText(CTraceServer::HEXString(message.Bytes() + 6, message.BodyLength())).c_str());
    return true;
}

void CSqueezeBox::CloseStream(int status) {
    const platform::SocketHandle stream = m_stream.exchange(platform::kNoSocket);
    if (stream == platform::kNoSocket) return;
    Trace("Closing Stream Connection");
    SetStatus(status);
    platform::ShutdownSocketBoth(stream);
    platform::CloseSocketHandle(stream);
    m_unsent.clear();
}

void CSqueezeBox::CloseConnections() {
    CloseStream(kStreamClosed);
    const platform::SocketHandle control = m_control.exchange(platform::kNoSocket);
    if (control != platform::kNoSocket) {
        Trace("Control Socket Closed");
        platform::ShutdownSocketBoth(control);
        platform::CloseSocketHandle(control);
        m_controlClosed.Restart();
    }
    CQMCriticalLock lock(*this, kSource, __LINE__);
    if (m_pendingControl != platform::kNoSocket && ShutDownFlag()) {
        platform::CloseSocketHandle(m_pendingControl);
        m_pendingControl = platform::kNoSocket;
    }
}

void CSqueezeBox::SendVolume(int level, int option) {
    if (m_nType == kGraphicType || m_nType == kTouchType) {
        SlimProto::Message gain("audg");
        gain.AddInt(static_cast<std::uint32_t>(level));
        gain.AddInt(static_cast<std::uint32_t>(level));
        gain.AddByte(1);
        Send(gain);
        return;
    }
    const std::vector<std::uint8_t> sequence = DecoderRegisters::AlternativeVolumeSequence(level, option);
    SlimProto::Message registers("i2cc");
    registers.AddBytes(sequence.data(), static_cast<int>(sequence.size()));
    Send(registers);
}

bool CSqueezeBox::SendPreamble() {
    const std::vector<std::uint8_t> sequence = DecoderRegisters::InitialisationSequence();
    SlimProto::Message registers("i2cc");
    registers.AddBytes(sequence.data(), static_cast<int>(sequence.size()));
    return Send(registers);
}

void CSqueezeBox::RunCommands() {
    for (;;) {
        int code;
        {
            CQMCriticalLock lock(*this, kSource, __LINE__);
            if (m_commands.empty()) return;
            code = m_commands.front();
            m_commands.pop_front();
        }
        RunCommand(code);
    }
}

void CSqueezeBox::RunCommand(int code) {
    switch (code) {
        case kQueueReady: ReadyState(); break;
        case kQueueResume:
        case kQueuePlay: {
            bool wasOff;
            int brightness;
            {
                CQMCriticalLock lock(*this, kSource, __LINE__);
                wasOff = !m_bPower;
                brightness = m_nBrightness;
                m_bPower = true;
            }
            if (wasOff) SetBrightness(brightness - kQueueDisplayOff);
            PlayState();
            break;
        }
        case kQueuePause: PauseState(); break;
        case kQueueVolume: {
            int level;
            {
                CQMCriticalLock lock(*this, kSource, __LINE__);
                m_nAppliedVolume = m_nRequestedVolume;
                level = m_nAppliedVolume;
            }
            SendVolume(level, 0);
            break;
        }
        case kQueueAnimation: ShowReadyAnimation(); break;
        default:
            if (code >= kQueueDisplayOff && code <= kQueueDisplayOff + 4)
                SetBrightness(code - kQueueDisplayOff);
            else
                AssertWrap(kSource, kQueueCodeLine);
            break;
    }
}

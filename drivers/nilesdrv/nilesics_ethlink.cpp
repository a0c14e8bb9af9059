// The comm thread of the GXR2 Ethernet controller: its socket, the datagrams it sends and those it
// reads, and the zone status among them.
#include <algorithm>

#include "common/qmtime.h"
#include "drivers/nilesdrv/gxr2configproc.h"
#include "drivers/nilesdrv/nilesics_eth.h"
#include "drivers/nilesdrv/nileskeypad_ethernet.h"
#include "varkel/system/system.h"

namespace {

constexpr std::uint8_t kCipKeypad = 1;
constexpr std::uint8_t kCipStatus = 3;
constexpr std::uint8_t kCmdZoneStatus = 1;
constexpr std::uint8_t kCmdKeypadStatus = 2;
constexpr std::uint8_t kCmdStaticPage = 3;
constexpr std::uint32_t kAnswerCheckMs = 100;
// The system's multicast groups: 232.0.0.1-30 and 232.0.0.129-136.
constexpr int kGroupRanges[][2] = {{1, 30}, {129, 136}};

bool Readable(platform::SocketHandle socket, std::uint32_t waitMs) {
    if (platform::WaitForSocket(socket, platform::SocketReady::Readable, 0) > 0) return true;
    if (waitMs == 0) return false;
    QMSleep(waitMs);
    return platform::WaitForSocket(socket, platform::SocketReady::Readable, 0) > 0;
}

}  // namespace

std::string CNilesGXR2_Ethernet::AddressText(const platform::SocketAddress& address) const {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&address.address);
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." + std::to_string(b[3]);
}

int CNilesGXR2_Ethernet::ThreadProcedure() {
    while (!ShutDownFlag()) {
        if (m_socket == platform::kNoSocket) {
            SetConnectionState(kNotResponding);
            OpenSocket();
            m_silence.Restart();
            QMSleep(kOpenRetryMs);
            continue;
        }
        SetConnectionState(kOnline);
        if (m_silence.Elapsed() > kSilenceMs) {
            Trace("no datagram for %u ms: the socket is opened again", kSilenceMs);
            CloseSocket();
            continue;
        }
        std::uint32_t wait = m_bReceived ? 0 : kPassWaitMs;
        m_bReceived = false;
        RunConfigQueue();
        if (HasPackets()) {
            SendQueued();
            wait = 0;
        }
        if (m_socket != platform::kNoSocket && Readable(m_socket, wait)) {
            m_bReceived = true;
            if (!ReceiveOne()) CloseSocket();
        }
    }
    CloseSocket();
    SetConnectionState(kNotResponding);
    return 0;
}

// Bound to the configured address and port, member of the system's groups on that interface. A
// group the kernel refuses (it caps memberships per socket) is traced and the socket kept: the
// units answer to the bound address too.
bool CNilesGXR2_Ethernet::OpenSocket() {
    platform::SocketAddress local;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        local.address = m_bindAddress;
        local.port = platform::NetworkOrder16(m_nPort);
        m_bConfigured = false;
    }
    AddNConnectionAttempts();
    m_socket = platform::OpenDatagramSocket();
    if (m_socket == platform::kNoSocket || !platform::SetSocketReuseAddress(m_socket, true) ||
        !platform::BindSocket(m_socket, local)) {
        Trace("socket on %s port %u failed (error %d)", AddressText(local).c_str(), platform::HostPort(local),
              platform::LastSocketError());
        AddNConnectionFailures();
        CloseSocket();
        return false;
    }
    platform::SetMulticastInterface(m_socket, local.address);
    int refused = 0, error = 0;
    for (const auto& range : kGroupRanges)
        for (int group = range[0]; group <= range[1]; ++group)
            if (!platform::JoinMulticastGroup(m_socket, platform::MakeSocketAddress(232, 0, 0, static_cast<std::uint8_t>(group), 0).address,
                                              local.address)) {
                if (!refused++) error = platform::LastSocketError();
            }
    if (refused) Trace("%d of the system's multicast groups not joined (error %d)", refused, error);
    Trace("socket open on %s port %u", AddressText(local).c_str(), platform::HostPort(local));
    return true;
}

void CNilesGXR2_Ethernet::CloseSocket() {
    if (m_socket == platform::kNoSocket) return;
    platform::ShutdownSocketBoth(m_socket);
    platform::CloseSocketHandle(m_socket);
    m_socket = platform::kNoSocket;
}

bool CNilesGXR2_Ethernet::SendPacket(CGXR2Packet& packet) {
    if (m_socket == platform::kNoSocket) return false;
    packet.Stamp(m_nTID++);
    const std::vector<std::uint8_t>& bytes = packet.Bytes();
    const int sent = platform::SendDatagram(m_socket, bytes.data(), static_cast<int>(bytes.size()), packet.To());
    if (sent == static_cast<int>(bytes.size())) {
        AddNSends();
        AddNBytesSent(sent);
    } else {
        AddNSendErrors();
    }
    Trace("TX To %s CIP 0x%02X TID 0x%02X SRC 0x%02X DST 0x%02X CMD 0x%02X", AddressText(packet.To()).c_str(), bytes[0],
          bytes[1], bytes[2], bytes[3], bytes[7]);
    if (packet.DelayMs()) QMSleep(packet.DelayMs());
    return sent == static_cast<int>(bytes.size());
}

bool CNilesGXR2_Ethernet::HasPackets() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return !m_packets.empty();
}

void CNilesGXR2_Ethernet::SendQueued() {
    for (;;) {
        std::unique_ptr<CGXR2Packet> packet;
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            if (m_packets.empty()) return;
            packet = std::move(m_packets.front());
            m_packets.pop_front();
        }
        SendPacket(*packet);
    }
}

void CNilesGXR2_Ethernet::RunConfigQueue() {
    std::unique_ptr<CGXR2ConfigProc> proc;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (m_configProcs.empty()) return;
        proc = std::move(m_configProcs.front());
        m_configProcs.pop_front();
    }
    proc->RunConfigProc(m_socket, UnitAddress(0), *this);
}

bool CNilesGXR2_Ethernet::Accepts(const platform::SocketAddress& from) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return (from.address & m_subnetMask) == m_subnet;
}

bool CNilesGXR2_Ethernet::ReceiveOne() {
    std::uint8_t bytes[CGXR2Packet::kMaxBytes];
    platform::SocketAddress from;
    const int count = platform::ReceiveDatagram(m_socket, bytes, sizeof bytes, &from);
    if (count < 0) {
        AddNReceiveErrors();
        return false;
    }
    AddNReceives();
    AddNBytesReceived(count);
    GXR2Header header;
    if (count > static_cast<int>(sizeof bytes) || !GXR2Header::Read(bytes, count, header)) {
        Trace("RX From %s: bad datagram of %d bytes", AddressText(from).c_str(), count);
        AddNReceiveErrors();
        return false;
    }
    if (!Accepts(from)) {
        Trace("RX From %s dropped: not of the system's subnet", AddressText(from).c_str());
        return true;
    }
    m_silence.Restart();
    Trace("RX From %s CIP 0x%02X TID 0x%02X SRC 0x%02X DST 0x%02X CMD 0x%02X", AddressText(from).c_str(), header.cip,
          header.tid, header.src, header.dst, header.cmd);
    ProcessDatagram(bytes, std::min(count, header.length), from);
    while (!m_bConfigured && !ShutDownFlag()) {
        CGXR2ConfigProc proc;
        m_bConfigured = proc.RunConfigProc(m_socket, UnitAddress(0), *this) != 0;
        ConfigProgress(0, "");
        if (!m_bConfigured) break;
    }
    return true;
}

// Waits on the socket itself, so that an answer is taken the moment it comes.
std::vector<std::uint8_t> CNilesGXR2_Ethernet::AwaitAnswer(std::uint8_t cmd, const platform::SocketAddress& unit,
                                                          std::uint32_t timeoutMs) {
    for (std::uint32_t waited = 0; m_socket != platform::kNoSocket && waited < timeoutMs; waited += kAnswerCheckMs) {
        while (platform::WaitForSocket(m_socket, platform::SocketReady::Readable, kAnswerCheckMs * 1000) > 0) {
            std::vector<std::uint8_t> bytes(CGXR2Packet::kMaxBytes);
            platform::SocketAddress from;
            const int count = platform::ReceiveDatagram(m_socket, bytes.data(), static_cast<int>(bytes.size()), &from);
            if (count < 0) return {};
            AddNReceives();
            AddNBytesReceived(count);
            GXR2Header header;
            if (count <= static_cast<int>(bytes.size()) && GXR2Header::Read(bytes.data(), count, header) &&
                header.cmd == cmd && from.address == unit.address) {
                bytes.resize(static_cast<std::size_t>(std::min(count, header.length)));
                return bytes;
            }
            Trace("RX From %s dropped while waiting for CMD 0x%02X", AddressText(from).c_str(), cmd);
        }
    }
    Trace("no answer to CMD 0x%02X", cmd);
    return {};
}

void CNilesGXR2_Ethernet::ProcessDatagram(const std::uint8_t* bytes, int count, const platform::SocketAddress& from) {
    GXR2Header header;
    if (!GXR2Header::Read(bytes, count, header)) return;
    const std::uint8_t* payload = bytes + CGXR2Packet::kHeaderBytes;
    const int payloadCount = count - CGXR2Packet::kHeaderBytes;
    if (header.cip == kCipKeypad) {
        if (CNilesKeypad_Ethernet* keypad = KeypadOfSlot(header.dst)) keypad->PageTraffic(bytes, count);
        return;
    }
    if (header.cip != kCipStatus) return;
    if (header.cmd == kCmdZoneStatus) {
        ZoneStatus(header, payload, payloadCount, from);
    } else if ((header.cmd == kCmdKeypadStatus || header.cmd == kCmdStaticPage) && payloadCount > 0) {
        CNilesKeypad_Ethernet* keypad = KeypadOfSlot(payload[0]);
        if (!keypad) return;
        if (header.cmd == kCmdKeypadStatus)
            keypad->StatusTags(payload + 1, payloadCount - 1);
        else
            keypad->StaticPageData(payload + 1, payloadCount - 1);
    }
}

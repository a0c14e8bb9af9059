// What all Barix components share: the count of them, the UDP command socket bound to the
// controller's address, and the datagrams the devices sent back, kept for each one's component.
#include <algorithm>
#include <mutex>

#include "drivers/mp3legacydrv/barix.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/qmloadipaddress.h"

namespace {

constexpr const char* kSource = "barix";
constexpr int kBindLine = 586;

void CloseSocket(platform::SocketHandle& socket) {
    if (socket == platform::kNoSocket) return;
    platform::ShutdownSocketBoth(socket);
    platform::CloseSocketHandle(socket);
    socket = platform::kNoSocket;
}

// A port setting of zero or less falls back to the default.
int CommandPort(const CBarix& barix) {
    const int port = barix.CAudioSystem::Settings().Int(CBarix::kCommandPortSetting);
    return port > 0 ? port : CBarix::kDefaultCommandPort;
}

}  // namespace

// One instance serves all components, and its lock guards every field. The socket is bound to the
// command port of whichever component opens it first; the others send through it to their own
// devices' ports.
struct CBarix::CShared {
    std::recursive_mutex lock;
    platform::SocketHandle commandSocket = platform::kNoSocket;
    std::deque<std::unique_ptr<CBarixPacket>> receivedDatagrams;
    int nInstanceCount = 0;
};

namespace {
CBarix::CShared g_shared;
}

CBarix::CBarix(CSystemComponentDef* def)
    : CAudioSystem(def), CNetworkCommThread(100, 1000, TypeName(), kDefaultPort), m_pShared(&g_shared), m_nPlayerState(CMP3Source::kStopped) {
    CAudioSystem::Settings().Declare(kCommandPortSetting, std::to_string(kDefaultCommandPort), CSettingTable::Kind::Port);
    std::lock_guard<std::recursive_mutex> lock(m_pShared->lock);
    // The index is the count before this component: the first gets 0 and the second 1. Index 0 is
    // the one that reads datagrams in Pass.
    m_nInstanceIndex = m_pShared->nInstanceCount++;
}

CBarix::~CBarix() {
    // The thread uses the shared socket and queue, so it is stopped before this component is taken
    // off the count. Going from 2 to 1 leaves both for the other component; going from 1 to 0
    // closes the socket and empties the queue.
    WaitStopThread(10000);
    std::lock_guard<std::recursive_mutex> lock(m_pShared->lock);
    if (--m_pShared->nInstanceCount > 0) return;
    CloseSocket(m_pShared->commandSocket);
    m_pShared->receivedDatagrams.clear();
}

// The device's own address, with the command port in place of the stream port. False when the
// address is not to be had, in which case Pass neither sends commands nor takes datagrams.
bool CBarix::CommandAddress(platform::SocketAddress* address) const {
    if (!GetSOCKADDR_IN(address)) return false;
    address->port = platform::NetworkOrder16(static_cast<std::uint16_t>(CommandPort(*this)));
    return true;
}

int CBarix::OpenCommandSocket() {
    // The address asks the core, which builds components under its lock: asked before ours.
    platform::SocketAddress local;
    local.address = QMLoadIPAddress();
    local.port = platform::NetworkOrder16(static_cast<std::uint16_t>(CommandPort(*this)));
    std::lock_guard<std::recursive_mutex> lock(m_pShared->lock);
    // Another component may have opened the socket since the caller looked. Without this second
    // look under the lock, its handle would be overwritten and lost.
    if (m_pShared->commandSocket != platform::kNoSocket) return 1;
    m_pShared->commandSocket = platform::OpenDatagramSocket();
    if (m_pShared->commandSocket == platform::kNoSocket) return 0;
    // ReceiveDatagrams reads until nothing is left; on a blocking socket that last read would hang
    // while holding the shared lock.
    platform::SetSocketNonBlocking(m_pShared->commandSocket, true);
    if (!platform::BindSocket(m_pShared->commandSocket, local)) {
        // Closed again so that CommandSocketOpen does not report an unbound socket and the next
        // pass makes a new attempt.
        CloseSocket(m_pShared->commandSocket);
        AssertWrap(kSource, kBindLine);
        return 0;
    }
    return 1;
}

// Closes the socket for all components, not just this one; the next Pass of any of them opens it
// again.
void CBarix::CloseCommandSocket() {
    std::lock_guard<std::recursive_mutex> lock(m_pShared->lock);
    CloseSocket(m_pShared->commandSocket);
}

bool CBarix::CommandSocketOpen() {
    std::lock_guard<std::recursive_mutex> lock(m_pShared->lock);
    return m_pShared->commandSocket != platform::kNoSocket;
}

// Sends the text with a line break and a terminating zero, which is part of the datagram: "c=1"
// goes out as 3 + 2 + 1 = 6 bytes. Anything but the full length counts as a send error.
int CBarix::SendCommandText(const platform::SocketAddress& to, const std::string& text) {
    std::lock_guard<std::recursive_mutex> lock(m_pShared->lock);
    // Checked again although SendCommand did so, because another component can close the socket in
    // between.
    if (m_pShared->commandSocket == platform::kNoSocket) {
        Trace("Cannot send string, no UDP socket");
        return 0;
    }
    std::string datagram = text + "\r\n";
    datagram.push_back('\0');
    const int length = static_cast<int>(datagram.size());
    if (platform::SendDatagram(m_pShared->commandSocket, datagram.data(), length, to) != length) {
        AddNSendErrors(1);
        Trace("ERROR Sending Command");
        return 0;
    }
    AddNBytesSent(length);
    return 1;
}

void CBarix::ReceiveDatagrams() {
    std::lock_guard<std::recursive_mutex> lock(m_pShared->lock);
    if (m_pShared->commandSocket == platform::kNoSocket) return;
    // Datagrams no component takes (a device that is not in the house) would pile up.
    if (static_cast<int>(m_pShared->receivedDatagrams.size()) > kMaxDatagrams) m_pShared->receivedDatagrams.clear();
    std::uint8_t buffer[kMaxDatagram];
    for (;;) {
        platform::SocketAddress from;
        const int n = platform::ReceiveDatagram(m_pShared->commandSocket, buffer, kMaxDatagram, &from);
        // A negative result ends the loop, be it an empty socket or an error. A datagram of zero
        // bytes is still queued.
        if (n < 0) return;
        m_pShared->receivedDatagrams.push_back(std::make_unique<CBarixPacket>(from, buffer, std::min(n, kMaxDatagram)));
    }
}

// Hands over the oldest datagram from that address, or null. Only the address is compared, so the
// device may answer from any port.
std::unique_ptr<CBarixPacket> CBarix::TakeDatagram(const platform::SocketAddress& from) {
    std::lock_guard<std::recursive_mutex> lock(m_pShared->lock);
    const auto found = std::find_if(m_pShared->receivedDatagrams.begin(), m_pShared->receivedDatagrams.end(),
                                    [&](const std::unique_ptr<CBarixPacket>& p) { return p->From().address == from.address; });
    if (found == m_pShared->receivedDatagrams.end()) return nullptr;
    std::unique_ptr<CBarixPacket> packet = std::move(*found);
    m_pShared->receivedDatagrams.erase(found);
    return packet;
}

void CBarix::TraceDatagram(const CBarixPacket& packet) {
    AddNReceives(1);
    AddNBytesReceived(packet.Length());
    // The bytes as text, whatever they are: a control byte is shown as '.'.
    std::string text(reinterpret_cast<const char*>(packet.Data()), static_cast<std::size_t>(packet.Length()));
    // Zero bytes are replaced too, so the %s below does not stop at one: the six bytes of "c=1", a
    // line break and a zero show as "c=1...".
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '.';
    Trace("Received %s", text.c_str());
}

// Empties the queue for all components.
void CBarix::ClearDatagrams() {
    std::lock_guard<std::recursive_mutex> lock(m_pShared->lock);
    m_pShared->receivedDatagrams.clear();
}

int CBarix::NDatagrams() {
    std::lock_guard<std::recursive_mutex> lock(m_pShared->lock);
    return static_cast<int>(m_pShared->receivedDatagrams.size());
}

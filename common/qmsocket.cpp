#include "common/qmsocket.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "common/connectstatus.h"
#include "common/networkutilities.h"
#include "common/qmassert.h"
#include "common/receiveprogress.h"
#include "common/tickdifference.h"

namespace {

constexpr int kWritableWaitMs = 500;
constexpr int kDeadLinkInputWaitMs = 25;

constexpr std::uint32_t kPingSocketLifeMs = 5000;
constexpr std::uint32_t kPingIntervalMs = 500;
constexpr int kPingAnswerWaitMs = 20;
constexpr int kPingAnswerReads = 100;

// The discovery ping and its answer as they travel in the datagrams.
struct QMT_PING_REQUEST {
    std::int32_t nType;
    std::int32_t nSpare;
};
static_assert(sizeof(QMT_PING_REQUEST) == 8);

struct QMT_PING_REPLY {
    std::int32_t nType;
    std::uint32_t dwAddress;  // network order; the datagram's source is used instead
    std::uint16_t nPort;      // little-endian TCP port
    std::uint8_t nKind;
    std::uint8_t nSpare;
    char szName[28];
};
static_assert(sizeof(QMT_PING_REPLY) == 40);

constexpr std::int32_t kPingRequestType = 1;
constexpr std::int32_t kPingReplyType = 2;

bool IsControllerKind(std::uint8_t kind) { return kind == 1 || kind == 2 || kind == 6 || kind == 7; }

platform::SocketAddress Loopback(std::uint16_t port) { return platform::MakeSocketAddress(127, 0, 0, 1, port); }

CQMSocketOwner g_noOwner;

}  // namespace

CQMSocket::CQMSocket() : m_pingTarget(platform::MakeSocketAddress(255, 255, 255, 255, kDefaultPingPort)) {}

CQMSocket::~CQMSocket() {
    Disconnect();
    ClosePingSocket();
}

void CQMSocket::SetOwner(CQMSocketOwner* owner) { m_pOwner = owner; }

CQMSocketOwner& CQMSocket::Owner() const { return m_pOwner ? *m_pOwner : g_noOwner; }

void CQMSocket::Status(CConnectStatus* status, const CQMString& text) const {
    if (status) status->OnStatus(text);
}

bool CQMSocket::AllocateReceiveBuffer() {
    if (m_pReceiveBuffer) return true;
    m_nBufferSize = CQMMSG::MaxDataSize();
    m_pReceiveBuffer.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(m_nBufferSize)]);
    m_nReadOffset = 0;
    m_nHeld = 0;
    return QM_VERIFY(m_pReceiveBuffer);
}

void CQMSocket::FreeReceiveBuffer() {
    m_pReceiveBuffer.reset();
    m_nBufferSize = 0;
    m_nReadOffset = 0;
    m_nHeld = 0;
}

int CQMSocket::Connect(const platform::SocketAddress& address, int anonymousLogin, platform::SocketHandle adopt,
                       int clientType) {
    if (!QM_VERIFY(!IsConnected())) return 0;
    platform::SocketHandle socket = adopt;
    if (socket == platform::kNoSocket) {
        socket = platform::OpenStreamSocket();
        if (socket == platform::kNoSocket) return 0;
        if (!platform::ConnectSocket(socket, address)) {
            platform::CloseSocketHandle(socket);
            return 0;
        }
    }
    m_hSocket = socket;
    m_dwLastReceive = platform::TickCount();
    SetBlocking(m_hSocket);
    SetNoDelay(m_bNoDelay);
    if (!AllocateReceiveBuffer()) {
        Disconnect();
        return 0;
    }
    if (m_bGreeting && !Send(kGreetingLength, kGreeting)) return 0;
    if (anonymousLogin && (!SendAnonymousLogin(clientType) || !Flush())) return 0;
    if (m_bGreeting) Owner().SetNotifyPending();
    return 1;
}

// The login of a client that needs no account: the build text as name, a zero response, and
// no answer awaited.
int CQMSocket::SendAnonymousLogin(int clientType) {
    CQMSocketOwner& owner = Owner();
    static const std::uint8_t zeroResponse[16] = {};
    CQMMSG login(0, kMsgLogin);
    login.PutInt(kLoginProtocol);
    login.PutInt(clientType == -1 ? owner.DefaultClientType() : clientType);
    login.PutString(CQMString(kQMBuildText));
    login.PutInt(sizeof zeroResponse);
    login.PutData(zeroResponse, sizeof zeroResponse);
    login.PutInt(owner.PlatformCode());
    for (int i = 0; i < 3; ++i) login.PutString(owner.IdentityText(i));
    return Send(login);
}

int CQMSocket::Attach(platform::SocketHandle socket) {
    if (socket == platform::kNoSocket) {
        m_hSocket = platform::kNoSocket;  // the handle goes back to whoever gave it
        FreeReceiveBuffer();
        return 1;
    }
    if (!QM_VERIFY(!IsConnected())) return 0;
    if (!AllocateReceiveBuffer()) return 0;
    ClosePingSocket();
    m_hSocket = socket;
    SetBlocking(m_hSocket);
    SetNoDelay(m_bNoDelay);
    m_dwLastReceive = platform::TickCount();
    return 1;
}

void CQMSocket::Disconnect() {
    if (IsConnected()) {
        CloseSocket(m_hSocket);
        m_hSocket = platform::kNoSocket;
        ++m_nDisconnects;
        if (m_bGreeting) Owner().SetNotifyPending();
    }
    FreeReceiveBuffer();
}

int CQMSocket::ConnectByPing(const char* systemName, CConnectStatus* status) {
    Disconnect();
    if (Owner().IsLoginMode()) return 0;  // a remote client logs in with its account instead
    platform::SocketAddress address;
    if (!Ping(address, systemName, status)) return 0;
    return Connect(address, 1);
}

int CQMSocket::Send(int length, const void* bytes) {
    if (!IsConnected() || length < 0 || (length > 0 && !bytes)) return 0;
    // What came is read first, so that a peer that writes too is not held up; a full buffer waits
    // for its records to be taken instead.
    const bool room = m_pReceiveBuffer && m_nHeld < m_nBufferSize;
    if (room && IsSocketReadable(m_hSocket) && !ReadInput()) return 0;
    if (!WaitWritable(m_hSocket, kWritableWaitMs)) {
        Disconnect();
        return 0;
    }
    if (platform::SendOnSocket(m_hSocket, bytes, length) != length) {
        Disconnect();
        return 0;
    }
    m_dwLastSend = platform::TickCount();
    m_nBytesSent += length;
    return 1;
}

int CQMSocket::Send(CQMMSG& record) { return Send(record.MessageSize(), record.Header()); }

int CQMSocket::Receive(int timeoutMs) {
    if (m_pReceiveBuffer && m_nHeld - m_nReadOffset >= static_cast<int>(sizeof(QMT_HEADER))) {
        QMT_HEADER header;
        std::memcpy(&header, m_pReceiveBuffer.get() + m_nReadOffset, sizeof header);
        std::int64_t frame = static_cast<std::int64_t>(header.nDataSize) + static_cast<std::int64_t>(sizeof header);
        // A record that cannot fit the buffer would never complete: the stream is beyond repair.
        bool sizeOk = QM_VERIFY(header.nDataSize >= 0 && frame < m_nBufferSize);
        if (!sizeOk || !QM_VERIFY(m_nReadOffset + frame <= m_nBufferSize)) {
            Disconnect();
            return 0;
        }
        std::int64_t held = m_nHeld - m_nReadOffset;
        if (m_pProgress) {
            std::int64_t received = held - static_cast<std::int64_t>(sizeof header);
            m_pProgress->OnReceiveProgress(header.nMessageID, header.nSenderID,
                                           static_cast<std::int32_t>(received < header.nDataSize ? received : header.nDataSize),
                                           header.nDataSize);
        }
        if (frame <= held) return 3;
    }
    if (!IsConnected()) return 0;
    if (timeoutMs == -1) return 1;
    if (!WaitReadable(m_hSocket, timeoutMs)) return 1;
    return ReadInput() ? 2 : 0;
}

// One read into the free part of the receive buffer; the link closes when it finds the peer gone.
int CQMSocket::ReadInput() {
    if (!IsConnected()) return 0;
    if (!QM_VERIFY(m_pReceiveBuffer && m_nHeld < m_nBufferSize)) {
        Disconnect();
        return 0;
    }
    m_dwLastReceive = platform::TickCount();
    int count = platform::ReceiveOnSocket(m_hSocket, m_pReceiveBuffer.get() + m_nHeld, m_nBufferSize - m_nHeld);
    if (count <= 0) {
        Disconnect();
        return 0;
    }
    m_nHeld += count;
    m_nBytesReceived += count;
    return 1;
}

int CQMSocket::DrainInput() {
    if (!IsConnected()) return 0;
    return IsSocketReadable(m_hSocket) ? ReadInput() : 1;
}

const QMT_HEADER* CQMSocket::NextMessage() {
    int available = m_nHeld - m_nReadOffset;
    if (!QM_VERIFY(m_pReceiveBuffer && available >= static_cast<int>(sizeof(QMT_HEADER)) && m_nReadOffset % 4 == 0))
        return nullptr;
    const auto* header = reinterpret_cast<const QMT_HEADER*>(m_pReceiveBuffer.get() + m_nReadOffset);
    if (!QM_VERIFY(header->nDataSize >= 0 && header->nDataSize <= available - static_cast<int>(sizeof(QMT_HEADER))))
        return nullptr;
    m_nReadOffset += static_cast<int>(sizeof(QMT_HEADER)) + header->nDataSize;
    return header;
}

// Removes the bytes and moves everything behind them down, partial records included, so that
// the stream keeps its framing whatever has arrived of the next record.
void CQMSocket::Consume(const QMT_HEADER* header, int count) {
    if (!m_pReceiveBuffer || !header) return;
    auto start = reinterpret_cast<std::uintptr_t>(header);
    auto base = reinterpret_cast<std::uintptr_t>(m_pReceiveBuffer.get());
    if (!QM_VERIFY(start >= base && start - base <= static_cast<std::uintptr_t>(m_nHeld) && count >= 0 &&
                   count <= m_nHeld - static_cast<int>(start - base))) {
        Disconnect();
        return;
    }
    int at = static_cast<int>(start - base);
    std::memmove(m_pReceiveBuffer.get() + at, m_pReceiveBuffer.get() + at + count,
                 static_cast<std::size_t>(m_nHeld - at - count));
    m_nHeld -= count;
    if (m_nReadOffset >= at + count)
        m_nReadOffset -= count;
    else if (m_nReadOffset > at)
        m_nReadOffset = at;
}

int CQMSocket::CheckAlive() {
    std::uint32_t deadLinkMs = Owner().IsLoginMode() ? kLoginModeDeadLinkMs : kDeadLinkMs;
    std::uint32_t silence = TicksSince(m_dwLastReceive);
    if (silence > kKeepAliveSilenceMs && TicksSince(m_dwLastSend) > kKeepAliveIdleSendMs) {
        CQMMSG keepAlive(0, kMsgKeepAlive);
        if (!Send(keepAlive)) return 1;
    }
    if (silence > deadLinkMs) {
        if (!WaitReadable(m_hSocket, kDeadLinkInputWaitMs)) return 1;
        m_dwLastReceive = platform::TickCount();
    }
    return 0;
}

// Records go out directly, so there is nothing buffered to send; what remains is to take in
// waiting input and make sure the link can still take output.
int CQMSocket::Flush() {
    if (!DrainInput()) return 0;
    if (!WaitWritable(m_hSocket, kWritableWaitMs)) {
        Disconnect();
        return 0;
    }
    m_dwLastSend = platform::TickCount();
    return 1;
}

int CQMSocket::CanWrite() {
    return IsConnected() && !IsSocketReadable(m_hSocket) && IsSocketWritable(m_hSocket);
}

void CQMSocket::SetNoDelay(int noDelay) {
    m_bNoDelay = noDelay;
    if (IsConnected()) QM_VERIFY(platform::SetSocketNoDelay(m_hSocket, noDelay != 0));
}

void CQMSocket::ResetStatistics() {
    m_nBytesReceived = 0;
    m_nBytesSent = 0;
    m_nDisconnects = 0;
}

bool CQMSocket::OpenPingSocket(CConnectStatus* status) {
    if (m_hPingSocket != platform::kNoSocket && TicksSince(m_dwPingSocketTime) > kPingSocketLifeMs) ClosePingSocket();
    if (m_hPingSocket != platform::kNoSocket) return true;
    m_hPingSocket = platform::OpenDatagramSocket();
    if (m_hPingSocket == platform::kNoSocket) return false;
    if (!platform::SetSocketBroadcast(m_hPingSocket, true)) {
        Status(status, CQMString("Error in setsockopt()"));
        ClosePingSocket();
        return false;
    }
    m_dwPingSocketTime = platform::TickCount();
    m_bPingDue = true;
    return true;
}

void CQMSocket::ClosePingSocket() {
    platform::CloseSocketHandle(m_hPingSocket);
    m_hPingSocket = platform::kNoSocket;
}

int CQMSocket::Ping(platform::SocketAddress& address, const char* systemName, CConnectStatus* status) {
    if (!OpenPingSocket(status)) return 0;
    if (m_bPingDue || TicksSince(m_dwLastPing) > kPingIntervalMs) {
        const QMT_PING_REQUEST request{kPingRequestType, 0};
        if (platform::SendDatagram(m_hPingSocket, &request, sizeof request, m_pingTarget) != sizeof request) {
            // No network to broadcast on: a controller on this machine is the one left to try.
            Status(status, CQMString("Error sending ping packet"));
            ClosePingSocket();
            address = Loopback(m_nBasePort);
            return 1;
        }
        m_dwLastPing = platform::TickCount();
        m_bPingDue = false;
    }
    Status(status, CQMString("Waiting for ping response."));
    address = platform::SocketAddress{};
    for (int read = 0; read < kPingAnswerReads; ++read) {
        if (!WaitReadable(m_hPingSocket, kPingAnswerWaitMs)) return 0;
        QMT_PING_REPLY reply{};
        platform::SocketAddress source;
        int length = platform::ReceiveDatagram(m_hPingSocket, &reply, sizeof reply, &source);
        if (length < 0) {
            ClosePingSocket();
            return 0;
        }
        if (length != sizeof reply || reply.nType != kPingReplyType || !IsControllerKind(reply.nKind)) continue;
        reply.szName[sizeof reply.szName - 1] = '\0';
        CQMString from;
        QMFormatAddress(from, source);
        CQMString text(CQMSTRING_CHAR);  // 8-bit, so that %s takes the 8-bit name and address
        text.Format("Ping From %s %s", static_cast<const char*>(from), reply.szName);
        Status(status, text);
        if (systemName && *systemName && std::strcmp(reply.szName, systemName) != 0) {
            text.Format("Wrong System, Looking For: %s", systemName);
            Status(status, text);
            continue;
        }
        // The answer's own address field is not trusted: the controller is where it answered from.
        address = platform::SocketAddress{source.address, platform::NetworkOrder16(reply.nPort)};
        return 1;
    }
    return 0;
}

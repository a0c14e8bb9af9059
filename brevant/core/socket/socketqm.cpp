#include "brevant/core/socket/socketqm.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/tickdifference.h"

namespace {
constexpr int kHeaderSize = static_cast<int>(sizeof(QMT_HEADER));
constexpr int kMaxCount = 2147483646;

// Capacity in 64-byte steps, always more than asked for.
int GrownCapacity(int size) { return (size / 64 + 1) * 64; }

std::int32_t HeldDataSize(const std::uint8_t* bytes) {
    std::int32_t size = 0;
    std::memcpy(&size, bytes + 4, sizeof size);
    return size;
}
}  // namespace

CSocketQM::CSocketQM(const std::uint8_t address[4], std::uint16_t port, int timeoutMs)
    : m_nTimeout(timeoutMs), m_nPort(port), m_dwLastByte(platform::TickCount()) {
    std::memcpy(m_address, address, sizeof m_address);
    m_strAddress.Format("%d.%d.%d.%d", m_address[0], m_address[1], m_address[2], m_address[3]);
    Connect();
}

CSocketQM::CSocketQM(const char* address, std::uint16_t port, int timeoutMs)
    : m_nTimeout(timeoutMs), m_nPort(port), m_strAddress(address), m_dwLastByte(platform::TickCount()) {
    const char* at = address ? address : "";
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (*at != '.') {
                m_strError = "Address invalid";
                return;
            }
            ++at;
        }
        m_address[i] = static_cast<std::uint8_t>(std::atoi(at));
        while (*at && *at != '.') ++at;
    }
    Connect();
}

void CSocketQM::Connect() {
    m_strAddressAndPort.Format("%d.%d.%d.%d:%d", m_address[0], m_address[1], m_address[2], m_address[3], m_nPort);
    m_hSocket = platform::OpenStreamSocket();
    if (m_hSocket == platform::kNoSocket) {
        SetSocketError("socket()");
        return;
    }
    platform::SocketAddress peer = platform::MakeSocketAddress(m_address[0], m_address[1], m_address[2], m_address[3], m_nPort);
    if (!platform::ConnectSocket(m_hSocket, peer)) {
        SetSocketError("connect()");
        platform::CloseSocketHandle(m_hSocket);
        m_hSocket = platform::kNoSocket;
        return;
    }
    m_bConnected = 1;
    SetBlocking(m_bBlocking);
    SetNoDelay(m_bNoDelay);
    m_bOk = 1;
}

// The last socket error as "Error #%d in <call>: <text>", formatted 8-bit so that %s takes the text.
void CSocketQM::SetSocketError(const char* call) {
    int code = 0;
    const char* text = LastSocketErrorText(&code);
    CQMString error(CQMSTRING_CHAR);
    error.Format("Error #%d in %s: %s", code, call, text);
    m_strError = error;
}

void CSocketQM::SetBlocking(int blocking) {
    if (!platform::SetSocketNonBlocking(m_hSocket, !blocking)) QMAssert("SocketQM", 398, 1);
    m_bBlocking = blocking;
}

void CSocketQM::SetNoDelay(int noDelay) {
    if (!platform::SetSocketNoDelay(m_hSocket, noDelay != 0)) QMAssert("SocketQM", 424, 1);
    m_bNoDelay = noDelay;
}

// Sends what it can of a block. Output must leave in the order it was given: while earlier
// bytes wait, a new block queues behind them, and the untaken rest of a partly sent block is
// parked rather than lost.
int CSocketQM::Send(int length, const void* data, int queueIfBlocked) {
    if (!m_bConnected || length < 0) return 0;
    if (m_nPending > 0) {
        if (AppendPending(length, data)) return 1;
        Close("Cannot Send");
        return 0;
    }
    int sent = platform::SendOnSocket(m_hSocket, data, length);
    if (sent == length) return 1;
    if (sent > 0) {
        if (AppendPending(length - sent, static_cast<const std::uint8_t*>(data) + sent)) return 1;
    } else if (platform::LastSocketError() == platform::kSocketWouldBlock) {
        if (!queueIfBlocked || AppendPending(length, data)) return 1;
    }
    Close("Cannot Send");
    return 0;
}

int CSocketQM::AppendPending(int length, const void* data) {
    if (length < 0 || m_nPending + length > kPendingSize) return 0;
    if (length > 0) std::memcpy(m_pending + m_nPending, data, static_cast<std::size_t>(length));
    m_nPending += length;
    return 1;
}

void CSocketQM::DropPending(int count) {
    std::memmove(m_pending, m_pending + count, static_cast<std::size_t>(m_nPending - count));
    m_nPending -= count;
}

int CSocketQM::FlushPending() {
    if (m_nPending == 0) return 1;
    if (!m_bConnected) return 0;
    int step = m_nPending < kFlushStep ? m_nPending : kFlushStep;
    int sent = platform::SendOnSocket(m_hSocket, m_pending, step);
    if (sent == step) {
        DropPending(step);
        return m_nPending == 0 ? 1 : 0;
    }
    // What a partial send took has left: only the rest stays parked.
    if (sent > 0) {
        DropPending(sent);
        return 0;
    }
    if (platform::LastSocketError() != platform::kSocketWouldBlock) Close("Cannot Send");
    return 0;
}

int CSocketQM::GrowReceiveBuffer(int size) {
    if (size <= m_nReceiveCapacity) {
        if (m_nReceiveCapacity > 0 && !m_pReceive) QMAssert("SocketQM", 844, 1);
        return m_pReceive != nullptr || size == 0;
    }
    int capacity = GrownCapacity(size);
    std::unique_ptr<std::uint8_t[]> grown(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(capacity)]);
    if (!grown) {
        QMAssert("SocketQM", 839, 1);
        return 0;
    }
    if (m_nReceiveFill > 0) std::memcpy(grown.get(), m_pReceive.get(), static_cast<std::size_t>(m_nReceiveFill));
    m_pReceive = std::move(grown);
    m_nReceiveCapacity = capacity;
    return 1;
}

int CSocketQM::GrowCopyBuffer(int size) {
    if (size <= m_nCopyCapacity && m_pCopy) return 1;
    int capacity = GrownCapacity(size);
    m_pCopy.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(capacity)]);
    if (!m_pCopy) {
        m_nCopyCapacity = 0;
        QMAssert("SocketQM", 865, 1);
        return 0;
    }
    m_nCopyCapacity = capacity;
    return 1;
}

// Hands the first count held bytes out through the copy buffer; the rest moves to the front.
int CSocketQM::HandOut(int count) {
    if (!GrowCopyBuffer(count)) return 0;
    std::memcpy(m_pCopy.get(), m_pReceive.get(), static_cast<std::size_t>(count));
    m_nReceiveFill -= count;
    std::memmove(m_pReceive.get(), m_pReceive.get() + count, static_cast<std::size_t>(m_nReceiveFill));
    return 1;
}

int CSocketQM::Receive(int minimum) {
    if (!m_bConnected) return 0;
    int readable = platform::SocketReadableCount(m_hSocket);
    if (readable < 0) {
        Close(LastSocketErrorText());
        return 0;
    }
    if (readable < (minimum > 1 ? minimum : 1)) return 0;
    if (readable > kMaxCount) QMAssert("SocketQM", 778, 1);
    if (minimum > kMaxCount) QMAssert("SocketQM", 781, 1);
    int count = minimum >= 1 ? minimum : readable;
    if (!GrowReceiveBuffer(m_nReceiveFill + readable)) return 0;
    m_nLastRecv = platform::ReceiveOnSocket(m_hSocket, m_pReceive.get() + m_nReceiveFill, count);
    if (m_nLastRecv <= 0) {
        Close(LastSocketErrorText());
        return 0;
    }
    m_nReceiveFill += m_nLastRecv;
    return HandOut(m_nLastRecv);
}

// A complete held record goes out whole: 1. -1 when the held header announces an impossible size.
int CSocketQM::TakeRecord() {
    if (m_nReceiveFill < kHeaderSize) return 0;
    std::int32_t size = HeldDataSize(m_pReceive.get());
    if (size < 0 || size > kMaxRecordSize) return -1;
    if (m_nReceiveFill < size + kHeaderSize) return 0;
    return HandOut(size + kHeaderSize);
}

// Reads count readable bytes behind the held ones; a read that brings only part of them is
// completed within a short bound.
int CSocketQM::ReadMore(int count) {
    if (!GrowReceiveBuffer(m_nReceiveFill + count)) return 0;
    std::uint8_t* into = m_pReceive.get() + m_nReceiveFill;
    m_nLastRecv = platform::ReceiveOnSocket(m_hSocket, into, count);
    if (m_nLastRecv < 0) {
        Fail("Bad Receive2");
        return 0;
    }
    if (m_nLastRecv > 0) m_dwLastByte = platform::TickCount();
    int got = m_nLastRecv;
    std::uint32_t start = platform::TickCount();
    while (got < count) {
        if (TicksSince(start) > kCompletionMs) {
            Fail("Bad Receive3");
            return 0;
        }
        int more = platform::ReceiveOnSocket(m_hSocket, into + got, count - got);
        if (more > 0) {
            got += more;
            m_dwLastByte = platform::TickCount();
        } else {
            platform::Sleep(1);
        }
    }
    m_nReceiveFill += count;
    return 1;
}

int CSocketQM::ReceiveMessage() {
    if (!FlushPending()) return 0;
    int held = TakeRecord();
    if (held == -1) {
        Fail("Input Message too big");
        return 0;
    }
    if (held == 1) return 1;
    if (!m_bConnected) return 0;
    int readable = platform::SocketReadableCount(m_hSocket);
    if (readable < 0) {
        Close(LastSocketErrorText());
        return 0;
    }
    if (readable == 0) {
        std::uint8_t byte = 0;
        m_nLastRecv = platform::ReceiveOnSocket(m_hSocket, &byte, 1);
        if (m_nLastRecv == 1) {
            m_dwLastByte = platform::TickCount();
            if (GrowReceiveBuffer(m_nReceiveFill + 1)) m_pReceive[m_nReceiveFill++] = byte;
            return 0;
        }
        bool wouldBlock = m_nLastRecv < 0 && platform::LastSocketError() == platform::kSocketWouldBlock;
        if (m_nTimeout >= 0 && TicksSince(m_dwLastByte) > static_cast<std::uint32_t>(m_nTimeout))
            Fail("Timeout");
        else if (!wouldBlock)
            Close("Assume socket is closed");
        return 0;
    }
    if (readable > kMaxCount) QMAssert("SocketQM", 657, 1);
    if (!ReadMore(readable)) return 0;
    // A bad size stays held; the next call rejects it.
    return TakeRecord() == 1 ? 1 : 0;
}

void CSocketQM::Fail(const char* text) {
    m_strError = text;
    Close(text);
}

void CSocketQM::Close(const char* /*reason*/) {
    if (m_bConnected) {
        platform::ShutdownSocketReceive(m_hSocket);
        platform::CloseSocketHandle(m_hSocket);
        m_hSocket = platform::kNoSocket;
    }
    m_bConnected = 0;
    m_pReceive.reset();
    m_nReceiveCapacity = 0;
    m_nReceiveFill = 0;
    m_pCopy.reset();
    m_nCopyCapacity = 0;
}

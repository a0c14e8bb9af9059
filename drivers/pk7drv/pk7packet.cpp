#include "drivers/pk7drv/pk7packet.h"

#include "varkel/links/generalcommthread.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kLongFrameLine = 191;

void PushEscaped(std::vector<std::uint8_t>& frame, std::uint8_t byte) {
    switch (byte) {
        case PK7Frame::kEscape: frame.insert(frame.end(), {PK7Frame::kEscape, PK7Frame::kEscapedEscape}); break;
        case PK7Frame::kStart: frame.insert(frame.end(), {PK7Frame::kEscape, PK7Frame::kEscapedStart}); break;
        case PK7Frame::kKeepAlive: frame.insert(frame.end(), {PK7Frame::kEscape, PK7Frame::kEscapedKeepAlive}); break;
        default: frame.push_back(byte);
    }
}

}  // namespace

void CPK7Packet::Init(std::uint8_t streamId, std::uint8_t sequence) {
    m_nStreamID = streamId;
    m_nSequence = sequence;
    m_nLength = 0;
    m_nEncodedLength = 0;
    m_bSent = 0;
}

void CPK7Packet::PutByte(std::uint8_t byte) {
    if (m_nLength >= kCapacity) return;
    m_payload[m_nLength++] = byte;
    m_nEncodedLength += PK7Frame::IsEscaped(byte) ? 2 : 1;
}

void CPK7Packet::PutShort(std::uint16_t value) {
    PutByte(static_cast<std::uint8_t>(value));
    PutByte(static_cast<std::uint8_t>(value >> 8));
}

void CPK7Packet::PutLong(std::uint32_t value) {
    PutShort(static_cast<std::uint16_t>(value));
    PutShort(static_cast<std::uint16_t>(value >> 16));
}

void CPK7Packet::PutColor24(std::uint32_t color) {
    PutShort(static_cast<std::uint16_t>(color));
    PutByte(static_cast<std::uint8_t>(color >> 16));
}

void CPK7Packet::PutBytes(const void* bytes, int n) {
    const auto* at = static_cast<const std::uint8_t*>(bytes);
    for (int i = 0; i < n; ++i) PutByte(at[i]);
}

void CPK7Packet::PadTo(int n) {
    while (m_nLength < n && m_nLength < kCapacity) PutByte(0);
}

std::vector<std::uint8_t> CPK7Packet::Frame() const {
    std::vector<std::uint8_t> frame{PK7Frame::kStart};
    std::uint8_t sum = 0;
    auto push = [&](std::uint8_t byte) {
        sum = static_cast<std::uint8_t>(sum + byte);
        PushEscaped(frame, byte);
    };
    push(m_nStreamID);
    push(m_nSequence);
    push(static_cast<std::uint8_t>(m_nLength));
    push(static_cast<std::uint8_t>(m_nLength >> 8));
    for (int i = 0; i < m_nLength; ++i) push(m_payload[i]);
    PushEscaped(frame, static_cast<std::uint8_t>(-sum));
    if (static_cast<int>(frame.size()) >= kFrameLimit) AssertWrap("pk7serv", kLongFrameLine);
    return frame;
}

bool CPK7Packet::Send(platform::SocketHandle socket, const platform::SocketAddress& peer, CGeneralCommThread* commThread) const {
    const std::vector<std::uint8_t> frame = Frame();
    const int n = static_cast<int>(frame.size());
    if (commThread) {
        commThread->AddNSends(1);
        commThread->AddNBytesSent(n);
    }
    return platform::SendDatagram(socket, frame.data(), n, peer) == n;
}

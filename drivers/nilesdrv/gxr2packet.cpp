/*
 * Builds outgoing datagrams and takes received ones apart. A packet starts as a bare header, grows
 * by its payload and is stamped last, because the length field is computed from the bytes present
 * then. On the way in, the header is read first and the items are then walked one by one.
 */
#include "drivers/nilesdrv/gxr2packet.h"

CGXR2Packet::CGXR2Packet(std::uint8_t cmd, std::uint8_t src, std::uint8_t dst, const platform::SocketAddress& to,
                         std::uint32_t delayMs)
    : m_bytes{0, 0, src, dst, 0, kHeaderBytes, 0, cmd}, m_to(to), m_nDelayMs(delayMs) {}

void CGXR2Packet::Add(std::uint8_t byte) {
    if (PayloadCount() < kMaxPayload) m_bytes.push_back(byte);
}

void CGXR2Packet::Add(const std::uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i) Add(bytes[i]);
}

void CGXR2Packet::AddItem(std::uint8_t type, const std::uint8_t* data, int count) {
    Add(type);
    // The length is a single byte, so an item carries at most 255 data bytes.
    Add(static_cast<std::uint8_t>(count));
    Add(data, count);
}

void CGXR2Packet::Stamp(std::uint8_t tid) {
    const auto length = static_cast<std::uint16_t>(m_bytes.size());
    m_bytes[1] = tid;
    // Big-endian: a datagram of 300 bytes is written as 1 and 44.
    m_bytes[4] = static_cast<std::uint8_t>(length >> 8);
    m_bytes[5] = static_cast<std::uint8_t>(length & 0xFF);
}

bool GXR2Header::Read(const std::uint8_t* bytes, int count, GXR2Header& header) {
    if (!bytes || count < CGXR2Packet::kHeaderBytes) return false;
    header.length = bytes[4] << 8 | bytes[5];
    if (header.length < CGXR2Packet::kHeaderBytes || header.length > CGXR2Packet::kMaxBytes) return false;
    header.cip = bytes[0];
    header.tid = bytes[1];
    header.src = bytes[2];
    header.dst = bytes[3];
    header.cmd = bytes[7];
    return true;
}

bool CGXR2Items::Next(Item& item) {
    if (m_bTruncated || m_nAt >= m_nCount) return false;
    item.type = m_pBytes[m_nAt];
    // Tested before the length is looked at, because the end mark has no length byte. Anything
    // after it is ignored.
    if (item.type == CGXR2Packet::kEndOfItems) {
        item.data = nullptr;
        item.length = 0;
        m_nAt = m_nCount;
        return true;
    }
    // The first test makes sure that the length byte exists before the second reads it. With 5
    // bytes in all, an item claiming 5 data bytes would need 7 and ends the run.
    if (m_nAt + 2 > m_nCount || m_nAt + 2 + m_pBytes[m_nAt + 1] > m_nCount) {
        m_bTruncated = true;
        return false;
    }
    item.length = m_pBytes[m_nAt + 1];
    item.data = m_pBytes + m_nAt + 2;
    m_nAt += 2 + item.length;
    return true;
}

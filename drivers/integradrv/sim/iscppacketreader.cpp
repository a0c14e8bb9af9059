/*
 * Builds ISCP packets and cuts commands out of a stream of them. Next aligns the buffer on a
 * signature, checks the header sizes, waits for the full packet and passes its data to Accept.
 * Rejected input is removed before the loop goes on, so each round makes progress.
 */
#include "drivers/integradrv/sim/iscppacketreader.h"

namespace qmtest {

static const std::string kSignature = "ISCP";

static void PutBigEndian(std::string* out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(value >> shift));
}

static std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The cast to an unsigned byte keeps values from 0x80 up from being sign-extended over the
    // higher bytes.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::string MakeIscpPacket(const std::string& data) {
    std::string packet = kSignature;
    PutBigEndian(&packet, IscpPacketReader::kHeaderSize);
    PutBigEndian(&packet, static_cast<std::uint32_t>(data.size()));
    packet.push_back(static_cast<char>(IscpPacketReader::kVersion));
    packet.append(3, '\0');
    return packet + data;
}

// Leaves the buffer starting at a signature (true), or holding only what may still become one.
bool IscpPacketReader::SkipToSignature() {
    std::size_t start = m_buffer.find(kSignature);
    if (start == std::string::npos) {
        // Keep a tail that may be the first letters of a signature still on its way.
        std::size_t keep = 0;
        // The longest tail is tried first: a buffer ending in "xIS" keeps "IS", so a signature
        // split between two arrivals is still found.
        for (std::size_t n = kSignature.size() - 1; n > 0 && keep == 0; --n)
            if (m_buffer.size() >= n && m_buffer.compare(m_buffer.size() - n, n, kSignature, 0, n) == 0)
                keep = n;
        if (m_buffer.size() > keep) CountDropped();
        m_buffer.erase(0, m_buffer.size() - keep);
        return false;
    }
    if (start > 0) {
        CountDropped();
        m_buffer.erase(0, start);
    }
    return true;
}

std::optional<std::string> IscpPacketReader::Next() {
    while (SkipToSignature() && m_buffer.size() >= kHeaderSize) {
        std::uint32_t headerSize = BigEndianAt(m_buffer, 4);
        std::uint32_t dataSize = BigEndianAt(m_buffer, 8);
        // Checking both sizes before adding them keeps the sum at 1088 or less, so it cannot
        // overflow and a bad header cannot make the reader wait for data without limit.
        if (headerSize < kHeaderSize || headerSize > kMaxHeaderSize || dataSize > kMaxData) {
            CountDropped();
            m_buffer.erase(0, kSignature.size());
            continue;
        }
        if (m_buffer.size() < headerSize + dataSize) return std::nullopt;
        bool rightVersion = static_cast<std::uint8_t>(m_buffer[12]) == kVersion;
        std::string data = m_buffer.substr(headerSize, dataSize);
        // The version byte and data are copied out first, because this removes the whole packet
        // whether or not it is accepted.
        m_buffer.erase(0, headerSize + dataSize);
        if (!rightVersion) {
            CountDropped();
            continue;
        }
        if (auto command = Accept(data)) return command;
    }
    return std::nullopt;
}

}  // namespace qmtest

/*
 * Builds request frames and cuts the incoming bytes back into replies, both with the same 8-bit
 * sum over everything before the last byte. The reader's buffer lives across calls, so a reply may
 * arrive in pieces, and one call may hand on several replies.
 */
#include "drivers/haidrv/haitframe.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr std::uint8_t kReplyBit = 0x80;

std::uint8_t Sum(const std::uint8_t* bytes, std::size_t n) { return static_cast<std::uint8_t>(std::accumulate(bytes, bytes + n, 0u)); }

}  // namespace

std::vector<std::uint8_t> HAITFrame(int address, int kind, const std::vector<std::uint8_t>& data) {
    // Register 58 set to 1 at address 5 becomes 05 21 3A 01 and the sum 61. The count has four
    // bits, so data must be 15 bytes at most.
    std::vector<std::uint8_t> frame{static_cast<std::uint8_t>(address & 0x7F), static_cast<std::uint8_t>(data.size() << 4 | (kind & 0x0F))};
    frame.insert(frame.end(), data.begin(), data.end());
    frame.push_back(Sum(frame.data(), frame.size()));
    return frame;
}

CHAITFrameReader::CHAITFrameReader(ReplyHandler onReply, TroubleHandler onTrouble) : m_onReply(std::move(onReply)), m_onTrouble(std::move(onTrouble)) {}

void CHAITFrameReader::Receive(const std::uint8_t* bytes, int n) {
    if (n < 0) n = 0;
    if (Size() + n > kCapacity) {
        m_onTrouble("Error: Buffer Overflow", false);
        m_buffer.clear();
    }
    // A chunk longer than the capacity is cut to its first 1024 bytes, so the buffer cannot
    // outgrow it.
    m_buffer.insert(m_buffer.end(), bytes, bytes + std::min(n, kCapacity));
    for (;;) {
        const auto start = std::find_if(m_buffer.begin(), m_buffer.end(), [](std::uint8_t byte) { return byte & kReplyBit; });
        if (start != m_buffer.begin()) {
            m_buffer.erase(m_buffer.begin(), start);
            m_onTrouble("Warning: Incoming Data Misalignment", false);
        }
        if (m_buffer.size() < 2) return;
        // A second byte of 0x60 means six data bytes and 9 bytes in all.
        const std::size_t size = (m_buffer[1] >> 4) + 3u;
        if (m_buffer.size() < size) return;
        if (Sum(m_buffer.data(), size - 1) != m_buffer[size - 1]) {
            m_onTrouble("CheckSum Error", true);
            // Only the start byte goes, since a real reply may begin among the bytes after it.
            m_buffer.erase(m_buffer.begin());
            continue;
        }
        // Handed on from a copy: the handler may feed the reader again.
        const std::vector<std::uint8_t> reply(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(size));
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(size));
        m_onReply(reply.data(), static_cast<int>(size));
    }
}

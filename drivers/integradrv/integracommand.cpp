#include "integracommand.h"

#include <cstdint>

// "ISCP", header size 16 and data size (big-endian), version 1, three reserved bytes, then the
// text and CR. The data size is written whole, so no text length wraps it.
static std::string IscpPacket(const std::string& text) {
    std::string packet = "ISCP";
    auto putBigEndian = [&packet](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) packet.push_back(static_cast<char>(value >> shift));
    };
    putBigEndian(static_cast<std::uint32_t>(CIntegraCommand::kHeaderSize));
    putBigEndian(static_cast<std::uint32_t>(text.size() + 1));
    packet.push_back('\x01');
    packet.append(3, '\0');
    return packet + text + '\r';
}

CIntegraCommand::CIntegraCommand(int network, const std::string& text, int expectReply, int gap)
    : m_text(network ? IscpPacket(text) : text),
      m_bNetwork(network ? 1 : 0),
      m_bExpectReply(expectReply),
      m_nGap(gap) {}

std::string CIntegraCommand::CommandText() const {
    if (!m_bNetwork) return m_text;
    return m_text.substr(kHeaderSize, m_text.size() - kHeaderSize - 1);
}

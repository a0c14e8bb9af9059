/*
 * Cuts the incoming byte stream into frames, records them and builds the replies. Receive drops
 * bytes up to a packet start and calls TakeFrame once a whole frame is at the front of m_pending,
 * which is all that TakeFrame relies on. Incomplete frames wait in m_pending for the next call.
 */
#include "drivers/x10drv/sim/lynx10simulator.h"

#include <cstdio>

namespace qmtest {

namespace {

constexpr std::uint8_t kPacket = 0x10;
constexpr std::uint8_t kAck = 0x01;
constexpr std::uint8_t kNak = 0x00;
constexpr std::uint8_t kLevelQuery = 0xB7;
constexpr std::size_t kHeader = 4;

// The cast matters where char is signed: 0xB7 would otherwise turn negative and equal no constant.
std::uint8_t Byte(const std::string& bytes, std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); }

std::uint8_t Sum(const std::string& bytes, std::size_t n) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + Byte(bytes, i));
    return sum;
}

}  // namespace

Lynx10Simulator::Lynx10Simulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

std::string Lynx10Simulator::Frame(std::uint8_t kind, const std::string& payload, std::uint8_t sequence) {
    // The length has one byte, so a payload may hold at most 255. An acknowledgement of sequence 5
    // is 01 00 05 00 06, the last byte summing the four before it.
    std::string frame{static_cast<char>(kind), '\0', static_cast<char>(sequence), static_cast<char>(payload.size())};
    frame += payload;
    frame += static_cast<char>(Sum(frame, frame.size()));
    return frame;
}

std::vector<std::string> Lynx10Simulator::Payloads() const {
    std::vector<std::string> texts;
    for (const Packet& packet : m_packets) {
        std::string text;
        for (char c : packet.payload) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", static_cast<std::uint8_t>(c));
            text += (text.empty() ? "" : "-") + std::string(hex);
        }
        texts.push_back(text);
    }
    return texts;
}

std::string Lynx10Simulator::Receive(const std::string& bytes) {
    m_raw += bytes;
    m_pending += bytes;
    std::string answer;
    for (;;) {
        // Whatever does not open a packet is no frame of ours (the computer's 0x52 on opening).
        while (!m_pending.empty() && Byte(m_pending, 0) != kPacket) {
            m_stray += m_pending[0];
            m_pending.erase(0, 1);
        }
        // The first test guards the second: byte 3, the length, is read only once the smallest
        // frame of five bytes is there.
        if (m_pending.size() < kHeader + 1 || m_pending.size() < kHeader + 1 + Byte(m_pending, 3)) return answer;
        answer += TakeFrame();
    }
}

std::string Lynx10Simulator::TakeFrame() {
    const std::size_t n = kHeader + 1 + Byte(m_pending, 3);
    const std::string frame = m_pending.substr(0, n);
    m_pending.erase(0, n);
    const std::uint8_t sequence = Byte(frame, 2);
    // A refused frame has already left m_pending at its claimed length and is counted, but never
    // reaches m_packets.
    if (Sum(frame, n - 1) != Byte(frame, n - 1)) {
        ++m_nRefused;
        return Frame(kNak, "", sequence);
    }
    Packet packet{Byte(frame, 1), sequence, frame.substr(kHeader, n - kHeader - 1)};
    m_packets.push_back(packet);
    if (!m_bAcknowledging) return {};
    std::string answer = Frame(kAck, "", sequence);
    const std::string& p = packet.payload;
    if (p.size() == 5 && Byte(p, 0) == kLevelQuery) {
        // House and unit count from zero on the wire: bytes 2 and 4 look up C5. A dimmer without a
        // level gets the bare acknowledgement.
        const auto level = m_levels.find({static_cast<char>('A' + Byte(p, 1)), Byte(p, 2) + 1});
        if (level != m_levels.end())
            answer += Frame(kPacket, std::string{'\x31', p[1], p[2], '\0', static_cast<char>(level->second), '\x38'});
    }
    return answer;
}

}  // namespace qmtest

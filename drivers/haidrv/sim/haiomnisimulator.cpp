#include "drivers/haidrv/sim/haiomnisimulator.h"

namespace qmtest {

namespace {

constexpr std::uint8_t kStart = 0x5A;
constexpr int kAcknowledge = 5;
constexpr int kNegativeAcknowledge = 6;

std::uint16_t Crc(const std::uint8_t* bytes, std::size_t n) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

}  // namespace

std::string HAIOmniSimulator::Frame(int type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> frame{kStart, static_cast<std::uint8_t>(data.size() + 1), static_cast<std::uint8_t>(type)};
    frame.insert(frame.end(), data.begin(), data.end());
    const std::uint16_t crc = Crc(frame.data() + 1, frame.size() - 1);
    frame.push_back(static_cast<std::uint8_t>(crc));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return {frame.begin(), frame.end()};
}

std::string HAIOmniSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (;;) {
        const std::size_t start = m_pending.find(static_cast<char>(kStart));
        if (start == std::string::npos) {
            m_pending.clear();
            break;
        }
        m_pending.erase(0, start);
        if (m_pending.size() < 2) break;
        const std::size_t whole = static_cast<std::uint8_t>(m_pending[1]) + 4u;
        if (m_pending.size() < whole) break;
        std::vector<std::uint8_t> frame(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(whole));
        const std::uint16_t crc = Crc(frame.data() + 1, whole - 3);
        if (frame[1] == 0 || frame[whole - 2] != static_cast<std::uint8_t>(crc) || frame[whole - 1] != static_cast<std::uint8_t>(crc >> 8)) {
            m_pending.erase(0, 1);
            continue;
        }
        m_pending.erase(0, whole);
        out += Answer(frame);
    }
    return out;
}

std::string HAIOmniSimulator::Answer(const std::vector<std::uint8_t>& frame) {
    const int type = frame[2];
    types.push_back(type);
    const std::vector<std::uint8_t> data(frame.begin() + 3, frame.end() - 2);
    int answer = kAcknowledge;
    std::vector<std::uint8_t> body;
    switch (type) {
    case 33:
        loggedIn = false;
        if (refuseLogout) answer = kNegativeAcknowledge;
        break;
    case 32: {
        logins.push_back(data);
        std::vector<std::uint8_t> digits;
        for (char c : code) digits.push_back(static_cast<std::uint8_t>(c - '0'));
        digits.resize(4, 0);
        loggedIn = data == digits;
        if (!loggedIn) answer = kNegativeAcknowledge;
        break;
    }
    case 17:
        answer = 18;
        body = {static_cast<std::uint8_t>(modelCode), 2, 1, 0};
        break;
    case 15:
        if (data.size() >= 4) commands.push_back({data[0], data[1], data[2] << 8 | data[3]});
        break;
    default:
        return {};
    }
    if (silent) return {};
    std::string reply = Frame(wrongType ? wrongType : answer, body);
    if (spoilNextCrc) {
        reply.back() = static_cast<char>(reply.back() ^ 0x01);
        spoilNextCrc = false;
    }
    return reply;
}

}  // namespace qmtest

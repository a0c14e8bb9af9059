#include "drivers/haidrv/sim/haitstatsimulator.h"

#include <algorithm>
#include <numeric>

namespace qmtest {

namespace {

enum { kRead = 0, kWrite = 1, kGroup1 = 2, kGroup2 = 3 };
constexpr int kRoom = 64, kHumidity = 71;

std::uint8_t Sum(const std::string& bytes) {
    return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u, [](unsigned sum, char c) { return sum + static_cast<std::uint8_t>(c); }));
}

std::uint8_t Raw(int fahrenheit) { return static_cast<std::uint8_t>(((fahrenheit - 32) * 5 / 9.0 + 40) * 2 + 0.5); }

}  // namespace

HAITStatNetworkSimulator::HAITStatNetworkSimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

std::string HAITStatNetworkSimulator::Reply(int address, int kind, const std::vector<std::uint8_t>& data) {
    std::string reply{static_cast<char>(address | 0x80), static_cast<char>(data.size() << 4 | kind)};
    reply.append(data.begin(), data.end());
    reply += static_cast<char>(Sum(reply));
    return reply;
}

HAITStatNetworkSimulator::Registers& HAITStatNetworkSimulator::Add(int address) {
    Registers& registers = thermostats[address];
    registers = {{59, Raw(76)}, {60, Raw(68)}, {61, 1}, {62, 0}, {63, 0}, {kRoom, Raw(72)}, {kHumidity, 45}, {72, 0}, {134, 35}, {135, 55}};
    for (int reg : {58, 65, 66, 67, 68}) registers[reg] = 0;
    return registers;
}

int HAITStatNetworkSimulator::Count(const std::string& line) const { return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line)); }

std::string HAITStatNetworkSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (m_pending.size() >= 2) {
        const std::size_t size = (static_cast<std::uint8_t>(m_pending[1]) >> 4) + 3u;
        if (m_pending.size() < size) break;
        const std::string frame = m_pending.substr(0, size);
        if (Sum(frame.substr(0, size - 1)) != static_cast<std::uint8_t>(frame[size - 1])) {
            m_pending.erase(0, 1);
            continue;
        }
        m_pending.erase(0, size);
        out += Answer({frame.begin(), frame.end()});
    }
    return out;
}

std::string HAITStatNetworkSimulator::Answer(const std::vector<std::uint8_t>& frame) {
    const int address = frame[0] & 0x7F, kind = frame[1] & 0x0F;
    const std::vector<std::uint8_t> data(frame.begin() + 2, frame.end() - 1);
    std::string line = std::to_string(address) + " " + std::to_string(kind);
    for (std::uint8_t byte : data) line += " " + std::to_string(byte);
    m_lines.push_back(line);
    const auto found = thermostats.find(address);
    if (silent || found == thermostats.end()) return {};
    Registers& registers = found->second;
    std::vector<std::uint8_t> reply;
    switch (kind) {
    case kRead:
        if (data.empty()) return {};
        reply = {data[0], registers[data[0]]};
        break;
    case kWrite:
        if (data.size() < 2) return {};
        registers[data[0]] = data[1];
        break;
    case kGroup1:
        for (int reg : {59, 60, 61, 62, 63, kRoom}) reply.push_back(registers[reg]);
        break;
    case kGroup2:
        for (int reg : {kHumidity, 134, 135}) reply.push_back(registers[reg]);
        break;
    default:
        return {};
    }
    std::string out(static_cast<std::size_t>(strayBytes), '\x11');
    const bool misaddressed = answerAs.first == address;
    out += Reply(misaddressed ? answerAs.second : address, kind, reply);
    if (spoilNextSum) out.back() = static_cast<char>(out.back() + 1);
    strayBytes = 0;
    spoilNextSum = false;
    if (misaddressed) answerAs = {0, 0};
    return out;
}

}  // namespace qmtest

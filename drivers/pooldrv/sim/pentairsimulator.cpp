#include "drivers/pooldrv/sim/pentairsimulator.h"

#include <algorithm>

namespace qmtest {

namespace {

constexpr std::size_t kHeader = 9;  // preamble to length
constexpr std::size_t kSum = 2;
constexpr int kBroadcastAddress = 0x0F;
constexpr std::size_t kStatusLength = 29;

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

// The equipment blocks it keeps empty, by request: the reply action and its length.
struct Block {
    int request, reply;
    std::size_t length;
};
constexpr Block kBlocks[] = {{208, 16, 10}, {214, 22, 16}, {215, 23, 15}, {216, 24, 45}, {217, 25, 22}, {219, 27, 45},
                             {221, 29, 24}, {222, 30, 8},  {224, 32, 10}, {225, 33, 4},  {226, 34, 3},  {227, 35, 2},
                             {231, 39, 12}, {233, 41, 14}, {19, 147, 42}};

}  // namespace

std::string PentairSimulator::Frame::Text() const {
    std::string text = std::to_string(action);
    for (std::uint8_t byte : data) text += " " + std::to_string(byte);
    return text;
}

PentairSimulator::PentairSimulator(int model) : m_nModel(model), m_wire(*this, DeviceWire::Transport::kSerial, 0) {
    auto lock = Lock();
    // Spa, aux 1-3, pool, a light and a feature, as a small EasyTouch comes configured.
    m_circuits = {{1, {1, 72, 100}}, {2, {0, 3, 100}}, {3, {7, 63, 100}}, {4, {0, 5, 100}}, {5, {5, 22, 100}},
                  {6, {2, 61, 100}}, {7, {16, 74, 100}}, {8, {13, 94, 100}}};
    for (std::size_t i = 0; i < m_customNames.size(); ++i) m_customNames[i] = "Custom " + std::to_string(i + 1);
    m_programs[1] = {6, 8, 0, 16, 0, 0x7F};
}

std::string PentairSimulator::BusFrame(int houseCode, int destination, int source, int action, const std::vector<std::uint8_t>& data,
                                       bool bad) {
    std::string frame = {'\xFF', '\x00', '\xFF', '\xA5'};
    for (int byte : {houseCode, destination, source, action, static_cast<int>(data.size())}) frame += static_cast<char>(Byte(byte));
    for (std::uint8_t byte : data) frame += static_cast<char>(byte);
    unsigned sum = 0;
    for (std::size_t i = 3; i < frame.size(); ++i) sum += static_cast<std::uint8_t>(frame[i]);
    frame += static_cast<char>(Byte(static_cast<int>(sum >> 8)));
    frame += static_cast<char>(Byte(static_cast<int>(sum) + (bad ? 1 : 0)));
    return frame;
}

void PentairSimulator::SetCircuitOn(int circuit, bool on) {
    if (circuit < 1 || circuit > 56) return;
    std::uint8_t& bits = m_circuitBits[static_cast<std::size_t>((circuit - 1) / 8)];
    const auto bit = Byte(1 << ((circuit - 1) % 8));
    bits = on ? Byte(bits | bit) : Byte(bits & ~bit);
}

bool PentairSimulator::CircuitOn(int circuit) const {
    if (circuit < 1 || circuit > 56) return false;
    return m_circuitBits[static_cast<std::size_t>((circuit - 1) / 8)] & (1 << ((circuit - 1) % 8));
}

std::vector<std::uint8_t> PentairSimulator::Status() const {
    std::vector<std::uint8_t> data(kStatusLength, 0);
    data[0] = Byte(m_nHour);
    data[1] = Byte(m_nMinute);
    std::copy(m_circuitBits.begin(), m_circuitBits.end(), data.begin() + 2);
    data[9] = Byte(m_nMode);
    data[10] = Byte(m_nHeating);
    data[12] = Byte(m_nDelays);
    data[14] = Byte(m_nPoolTemp);
    data[15] = Byte(m_nSpaTemp);
    data[16] = Byte(m_nMajor);
    data[17] = Byte(m_nMinor);
    data[18] = Byte(m_nAirTemp);
    const bool easyTouch = m_nModel == 10 || m_nModel == 13 || m_nModel == 14;
    data[easyTouch ? 20 : 21] = Byte(m_nSensorErrors);
    data[22] = Byte(m_nHeatModes);
    data[27] = Byte(m_nSubModel);
    data[28] = Byte(m_nModel);
    return data;
}

std::string PentairSimulator::StatusBroadcast() {
    return std::string(4, '\xFF') + BusFrame(m_nHouseCode, kBroadcastAddress, kAddress, 2, Status());
}

bool PentairSimulator::Broadcast() {
    std::string bytes;
    {
        auto lock = Lock();
        bytes = StatusBroadcast();
    }
    return Send(bytes);
}

std::string PentairSimulator::Due() {
    const auto now = std::chrono::steady_clock::now();
    if (m_bSilent || m_period.count() == 0 || now - m_lastBroadcast < m_period) return {};
    m_lastBroadcast = now;
    return StatusBroadcast();
}

std::vector<std::string> PentairSimulator::FrameTexts() const {
    std::vector<std::string> texts;
    for (const Frame& frame : m_frames) texts.push_back(frame.Text());
    return texts;
}

std::string PentairSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string answers;
    for (;;) {
        const std::size_t at = m_pending.find("\xFF\x00\xFF\xA5", 0, 4);
        if (at == std::string::npos) {
            // Keep what could still start a preamble.
            if (m_pending.size() > 3) m_pending.erase(0, m_pending.size() - 3);
            return answers;
        }
        m_pending.erase(0, at);
        if (m_pending.size() < kHeader) return answers;
        const std::size_t size = kHeader + static_cast<std::uint8_t>(m_pending[8]) + kSum;
        if (m_pending.size() < size) return answers;
        const std::string raw = m_pending.substr(0, size);
        m_pending.erase(0, size);
        unsigned sum = 0;
        for (std::size_t i = 3; i < size - kSum; ++i) sum += static_cast<std::uint8_t>(raw[i]);
        const unsigned told = (static_cast<std::uint8_t>(raw[size - 2]) << 8) | static_cast<std::uint8_t>(raw[size - 1]);
        if ((sum & 0xFFFF) != told) {
            ++m_nBadSums;
            continue;
        }
        if (static_cast<std::uint8_t>(raw[5]) != kAddress) continue;
        Frame frame;
        frame.source = static_cast<std::uint8_t>(raw[6]);
        frame.action = static_cast<std::uint8_t>(raw[7]);
        frame.data.assign(raw.begin() + kHeader, raw.end() - kSum);
        m_frames.push_back(frame);
        // A master of another house code is not this controller's.
        if (static_cast<std::uint8_t>(raw[4]) != m_nHouseCode || m_bSilent) continue;
        answers += Answer(frame);
    }
}

std::string PentairSimulator::Reply(const Frame& to, int action, const std::vector<std::uint8_t>& data) const {
    return BusFrame(m_nHouseCode, to.source, kAddress, action, data);
}

std::string PentairSimulator::Answer(const Frame& frame) {
    const int first = frame.data.empty() ? 0 : frame.data[0];
    switch (frame.action) {
    case 197:
        return Reply(frame, 5, {Byte(m_nHour), Byte(m_nMinute), 1, 1, 1, 26, 0, 1});
    case 200:
        return Reply(frame, 8,
                     {Byte(m_nPoolTemp), Byte(m_nSpaTemp), Byte(m_nAirTemp), Byte(m_nPoolSP), Byte(m_nSpaSP), Byte(m_nHeatModes), 0, 0, 0,
                      Byte(m_nCoolSP), 0, 0, 0});
    case 202: {
        if (first >= static_cast<int>(m_customNames.size())) return {};
        std::vector<std::uint8_t> data(12, 0);
        data[0] = Byte(first);
        const std::string& name = m_customNames[static_cast<std::size_t>(first)];
        std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 11), data.begin() + 1);
        return Reply(frame, 10, data);
    }
    case 203: {
        const auto at = m_circuits.find(first);
        // A circuit the equipment lacks reads as not used.
        const Circuit circuit = at == m_circuits.end() ? Circuit{19, 0, 100} : at->second;
        return Reply(frame, 11, {Byte(first), Byte(circuit.function), Byte(circuit.nameCode), 0, 0});
    }
    case 209: {
        const auto at = m_programs.find(first);
        const Program p = at == m_programs.end() ? Program{} : at->second;
        return Reply(frame, 17,
                     {Byte(first), Byte(p.circuit), Byte(p.startHour), Byte(p.startMinute), Byte(p.stopHour), Byte(p.stopMinute), Byte(p.days)});
    }
    case 232:
        return Reply(frame, 40, std::vector<std::uint8_t>(m_settings.begin(), m_settings.end()));
    case 235: {
        const auto at = m_circuits.find(first);
        return Reply(frame, 43, {Byte(first), Byte(at == m_circuits.end() ? 0 : (at->second.level - 30) / 10)});
    }
    case 239: {
        std::vector<std::uint8_t> data(16, 0);
        for (const auto& [number, program] : m_programs)
            if (number >= 1 && number <= 99 && program.circuit) data[static_cast<std::size_t>((number - 1) / 8)] |= Byte(1 << ((number - 1) % 8));
        return Reply(frame, 47, data);
    }
    case 253: {
        std::vector<std::uint8_t> data(17, 0);
        data[1] = Byte(m_nMajor);
        data[2] = Byte(m_nMinor);
        return Reply(frame, 252, data);
    }
    default:
        break;
    }
    for (const Block& block : kBlocks)
        if (block.request == frame.action) return Reply(frame, block.reply, std::vector<std::uint8_t>(block.length, 0));
    if (frame.action >= 96 && frame.action < 197) {
        Apply(frame);
        return Reply(frame, 1, {Byte(frame.action)});
    }
    return {};
}

void PentairSimulator::Apply(const Frame& frame) {
    const std::vector<std::uint8_t>& d = frame.data;
    auto has = [&](std::size_t n) { return d.size() >= n; };
    switch (frame.action) {
    case 131:
        m_nDelays = 0;
        break;
    case 133:
        if (has(2)) SetClock(d[0], d[1]);
        break;
    case 134:
        if (has(2)) SetCircuitOn(d[0], d[1] != 0);
        break;
    case 135:
        if (has(1)) m_nMode = d[0] ? (m_nMode | 0x20) : (m_nMode & ~0x20);
        break;
    case 136:
        if (!has(4)) break;
        m_nPoolSP = d[0];
        m_nSpaSP = d[1];
        m_nHeatModes = (m_nHeatModes & ~0x0F) | (d[2] & 0x0F);
        m_nCoolSP = d[3];
        break;
    case 138:
        if (has(12) && d[0] < m_customNames.size()) {
            std::string name(d.begin() + 1, d.begin() + 12);
            m_customNames[d[0]] = name.substr(0, name.find('\0'));
        }
        break;
    case 139:
        if (has(3)) m_circuits[d[0]] = {d[1] & 0x3F, d[2], m_circuits[d[0]].level};
        break;
    case 145:
        if (has(7)) m_programs[d[0]] = {d[1], d[2], d[3], d[4], d[5], d[6]};
        break;
    case 171:
        if (has(2)) m_circuits[d[0]].level = d[1] * 10 + 30;
        break;
    default:
        break;
    }
}

}  // namespace qmtest

/*
 * Speaks the controller's part on the bus, turning received bytes into frames, state changes and
 * reply bytes. Receive collects bytes until a frame is complete, checks and records it, and hands
 * it to Answer. Answer serves requests from the stored tables, with AnswerEquipment for the bus
 * equipment, and sends set commands through Apply and ApplyEquipment before acknowledging them.
 * Replies and broadcasts are both built by BusFrame, so they share one layout and sum. Due
 * supplies the periodic status, while Broadcast sends one on demand and takes the lock itself.
 */
#include "drivers/pooldrv/sim/pentairsimulator.h"

#include <algorithm>

namespace qmtest {

namespace {

// Four preamble bytes, then house code, destination, source, action and length: the length is at
// index 8 and the data starts at 9.
constexpr std::size_t kHeader = 9;  // preamble to length
constexpr std::size_t kSum = 2;
constexpr int kBroadcastAddress = 0x0F;
constexpr std::size_t kStatusLength = 29;

// Keeps the low eight bits, which is how 16-bit values are split below: Byte(value >> 8), then
// Byte(value).
std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

template <typename Block>
std::vector<std::uint8_t> Bytes(const Block& block) {
    return std::vector<std::uint8_t>(block.begin(), block.end());
}

// Copies the frame's data from offset on into the block, as far as both reach.
template <typename Block>
void Take(Block& block, const std::vector<std::uint8_t>& data, std::size_t offset = 0) {
    // Without this test the unsigned subtraction below would wrap for a short frame. Bytes of the
    // block beyond the data keep their old values.
    if (data.size() <= offset) return;
    std::copy_n(data.begin() + static_cast<long>(offset), std::min(block.size(), data.size() - offset), block.begin());
}

bool IsEasyTouch(int model) { return model == 13 || model == 14; }

}  // namespace

std::string PentairSimulator::Frame::Text() const {
    std::string text = std::to_string(action);
    for (std::uint8_t byte : data) text += " " + std::to_string(byte);
    return text;
}

PentairSimulator::PentairSimulator(int model) : m_nModel(model), m_wire(*this, DeviceWire::Transport::kSerial, 0) {
    // m_wire is declared last, so all other state is initialised before it is handed *this.
    auto lock = Lock();
    // Spa, aux 1-3, pool, a light and a feature, as a small EasyTouch comes configured.
    m_circuits = {{1, {1, 72, 100}}, {2, {0, 3, 100}}, {3, {7, 63, 100}}, {4, {0, 5, 100}}, {5, {5, 22, 100}},
                  {6, {2, 61, 100}}, {7, {16, 74, 100}}, {8, {13, 94, 100}}};
    for (std::size_t i = 0; i < m_customNames.size(); ++i) m_customNames[i] = "Custom " + std::to_string(i + 1);
    // Program 1 runs circuit 6 from 8:00 to 16:00 with all seven day bits set.
    m_programs[1] = {6, 8, 0, 16, 0, 0x7F};
}

std::string PentairSimulator::BusFrame(int houseCode, int destination, int source, int action, const std::vector<std::uint8_t>& data,
                                       bool bad) {
    // A list of characters, because a string literal would end at the zero byte.
    std::string frame = {'\xFF', '\x00', '\xFF', '\xA5'};
    // The length has one byte, so a frame carries at most 255 data bytes.
    for (int byte : {houseCode, destination, source, action, static_cast<int>(data.size())}) frame += static_cast<char>(Byte(byte));
    for (std::uint8_t byte : data) frame += static_cast<char>(byte);
    unsigned sum = 0;
    // The sum starts at A5, index 3. For house code 1, destination 16, source 32, action 134 and
    // data 6 1 it is 165 + 1 + 16 + 32 + 134 + 2 + 6 + 1 = 357, sent as 01 65 in hex.
    for (std::size_t i = 3; i < frame.size(); ++i) sum += static_cast<std::uint8_t>(frame[i]);
    frame += static_cast<char>(Byte(static_cast<int>(sum >> 8)));
    // Adding one always spoils the low byte, even when FF wraps to 00, and the high byte stays
    // right.
    frame += static_cast<char>(Byte(static_cast<int>(sum) + (bad ? 1 : 0)));
    return frame;
}

void PentairSimulator::SetCircuitOn(int circuit, bool on) {
    // Seven bytes hold 56 circuits; other numbers are ignored here and read as off in CircuitOn.
    if (circuit < 1 || circuit > 56) return;
    std::uint8_t& bits = m_circuitBits[static_cast<std::size_t>((circuit - 1) / 8)];
    // Circuit 6 is bit 5 of the first byte, circuit 9 bit 0 of the second.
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
    // Models 10, 13 and 14 carry the sensor errors in byte 20, the others in byte 21. This set is
    // wider than IsEasyTouch, which leaves out 10.
    const bool easyTouch = m_nModel == 10 || m_nModel == 13 || m_nModel == 14;
    data[easyTouch ? 20 : 21] = Byte(m_nSensorErrors);
    data[22] = Byte(m_nHeatModes);
    data[27] = Byte(m_nSubModel);
    data[28] = Byte(m_nModel);
    return data;
}

std::string PentairSimulator::StatusBroadcast() {
    // Takes no lock itself; Broadcast calls it while holding one.
    std::string bytes = std::string(4, '\xFF') + BusFrame(m_nHouseCode, kBroadcastAddress, kAddress, 2, Status());
    for (int pump = 0; pump < static_cast<int>(m_pumps.size()); ++pump)
        if (m_pumps[static_cast<std::size_t>(pump)].config[0]) bytes += PumpStatusFrame(pump);
    return bytes;
}

std::string PentairSimulator::PumpStatusFrame(int pump) const {
    // Pumps count from 0 here, so pump 0 sends from 0x60 and pump 7 from 0x67. The mask keeps the
    // array index in range.
    return BusFrame(m_nHouseCode, kAddress, 0x60 + pump, 7, Bytes(m_pumps[static_cast<std::size_t>(pump & 7)].status));
}

void PentairSimulator::SetPump(int pump, std::uint8_t kind, int rpm) {
    Pump& p = m_pumps[static_cast<std::size_t>(pump & 7)];
    p.config[0] = kind;
    // Two-byte values go high byte first: 2000 rpm gives 500 as 1, 244 and the speed as 7, 208.
    // The six status bytes not listed become 0.
    p.status = {10, 0, 0, Byte(rpm / 4 >> 8), Byte(rpm / 4), Byte(rpm >> 8), Byte(rpm), 40, 60};
}

void PentairSimulator::SetPH(int ph) {
    // A pH of 750 is stored as 2 and 238, and PH() reads it back as 2 * 256 + 238.
    m_chemistry[1] = Byte(ph >> 8);
    m_chemistry[2] = Byte(ph);
}

std::vector<std::uint8_t> PentairSimulator::LightsReply(int half) const {
    std::vector<std::uint8_t> data;
    // An EasyTouch tells its eight positions at once.
    const bool all = IsEasyTouch(m_nModel);
    if (!all) data.push_back(Byte(half));
    // Other models send the half's number and six positions, 0-5 or 6-11, so 25 bytes against the
    // EasyTouch's 32. Any half but 0 means the second.
    const std::size_t first = all ? 0 : static_cast<std::size_t>(half ? 6 : 0);
    for (std::size_t i = first; i < first + (all ? 8 : 6); ++i) data.insert(data.end(), m_lights[i].begin(), m_lights[i].end());
    return data;
}

bool PentairSimulator::Broadcast() {
    std::string bytes;
    {
        // The lock covers only the building of the bytes and is released before Send, which must
        // not run under it.
        auto lock = Lock();
        bytes = StatusBroadcast();
    }
    return Send(bytes);
}

std::string PentairSimulator::Due() {
    const auto now = std::chrono::steady_clock::now();
    // The time is noted only when a status really goes out, so one is due at once after a silence
    // longer than the period. Broadcast does not shift this schedule.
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
    // Bytes may arrive in any split, so an incomplete frame waits here for the next call.
    m_pending += bytes;
    std::string answers;
    for (;;) {
        // The explicit length 4 is needed because the preamble contains a zero byte.
        const std::size_t at = m_pending.find("\xFF\x00\xFF\xA5", 0, 4);
        if (at == std::string::npos) {
            // Keep what could still start a preamble.
            if (m_pending.size() > 3) m_pending.erase(0, m_pending.size() - 3);
            return answers;
        }
        // Dropping everything before the preamble makes the fixed offsets below count from its
        // first byte.
        m_pending.erase(0, at);
        if (m_pending.size() < kHeader) return answers;
        // A frame with two data bytes takes 9 + 2 + 2 = 13.
        const std::size_t size = kHeader + static_cast<std::uint8_t>(m_pending[8]) + kSum;
        if (m_pending.size() < size) return answers;
        const std::string raw = m_pending.substr(0, size);
        // The frame is removed before it is checked, so each continue below goes on to the next
        // one instead of finding this one again.
        m_pending.erase(0, size);
        unsigned sum = 0;
        for (std::size_t i = 3; i < size - kSum; ++i) sum += static_cast<std::uint8_t>(raw[i]);
        const unsigned told = (static_cast<std::uint8_t>(raw[size - 2]) << 8) | static_cast<std::uint8_t>(raw[size - 1]);
        // The mask matters for the longest frames: 261 summed bytes of 255 would exceed 16 bits.
        // Bad sums are counted before the address is looked at, whoever the frame was for.
        if ((sum & 0xFFFF) != told) {
            ++m_nBadSums;
            continue;
        }
        if (static_cast<std::uint8_t>(raw[5]) != kAddress) continue;
        Frame frame;
        frame.source = static_cast<std::uint8_t>(raw[6]);
        frame.action = static_cast<std::uint8_t>(raw[7]);
        frame.data.assign(raw.begin() + kHeader, raw.end() - kSum);
        // Recorded before the house code and silence are tested, so FrameTexts also lists frames
        // that got no answer.
        m_frames.push_back(frame);
        // A master of another house code is not this controller's.
        if (static_cast<std::uint8_t>(raw[4]) != m_nHouseCode || m_bSilent) continue;
        answers += Answer(frame);
    }
}

std::string PentairSimulator::Reply(const Frame& to, int action, const std::vector<std::uint8_t>& data) const {
    // The asker's source address becomes the destination.
    return BusFrame(m_nHouseCode, to.source, kAddress, action, data);
}

std::string PentairSimulator::Answer(const Frame& frame) {
    // A request without data is treated as asking for number 0.
    const int first = frame.data.empty() ? 0 : frame.data[0];
    switch (frame.action) {
    case 197:
        // Only hour and minute come from the state; the other six bytes are fixed.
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
        // At most 11 characters follow the index; a shorter name is padded with the zeros already
        // there.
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
        // An unknown program is answered with zeros rather than with silence.
        const Program p = at == m_programs.end() ? Program{} : at->second;
        return Reply(frame, 17,
                     {Byte(first), Byte(p.circuit), Byte(p.startHour), Byte(p.startMinute), Byte(p.stopHour), Byte(p.stopMinute), Byte(p.days)});
    }
    case 232:
        return Reply(frame, 40, std::vector<std::uint8_t>(m_settings.begin(), m_settings.end()));
    case 235: {
        const auto at = m_circuits.find(first);
        // The inverse of action 171: level 100 is sent as (100 - 30) / 10 = 7.
        return Reply(frame, 43, {Byte(first), Byte(at == m_circuits.end() ? 0 : (at->second.level - 30) / 10)});
    }
    case 239: {
        std::vector<std::uint8_t> data(16, 0);
        // Program 1 is bit 0 of byte 0, program 9 bit 0 of byte 1. A program whose circuit is 0
        // counts as absent.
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
    // An empty string means no equipment request matched, or its number was out of range, and the
    // set commands are tried next.
    if (std::string answer = AnswerEquipment(frame); !answer.empty()) return answer;
    // The acknowledgement carries the action's number and is sent even when the data was too short
    // to change anything.
    if (frame.action >= 96 && frame.action < 197) {
        Apply(frame);
        return Reply(frame, 1, {Byte(frame.action)});
    }
    // The one set command outside the range above, so it goes straight to ApplyEquipment.
    if (frame.action == 211) {
        ApplyEquipment(frame);
        return Reply(frame, 1, {Byte(frame.action)});
    }
    return {};
}

std::string PentairSimulator::AnswerEquipment(const Frame& frame) {
    const int first = frame.data.empty() ? 0 : frame.data[0];
    // Requests number the pumps 1-8, while the array counts from 0.
    const bool pumpNumber = first >= 1 && first <= 8;
    // Puts the requested number in front of the block's first length bytes.
    const auto withNumber = [&](const auto& block, std::size_t length) {
        std::vector<std::uint8_t> data{Byte(first)};
        data.insert(data.end(), block.begin(), block.begin() + static_cast<long>(length));
        return data;
    };
    switch (frame.action) {
    case 215:
        if (!pumpNumber) return {};
        return Reply(frame, 23, withNumber(m_pumps[static_cast<std::size_t>(first - 1)].status, 15));
    case 216:
    case 219: {
        if (!pumpNumber) return {};
        const auto& config = m_pumps[static_cast<std::size_t>(first - 1)].config;
        // Both requests read the same 45 stored bytes; 216 shows only the first 30.
        return frame.action == 216 ? Reply(frame, 24, withNumber(config, 30)) : Reply(frame, 27, withNumber(config, 45));
    }
    case 217: return Reply(frame, 25, Bytes(m_chlorinator));
    case 19: return Reply(frame, 147, Bytes(m_chemistry));
    case 208: return Reply(frame, 16, Bytes(m_heatPump));
    case 231: return Reply(frame, 39, LightsReply(first));
    case 214: return Reply(frame, 22, Bytes(m_blocks.is10));
    case 221: return Reply(frame, 29, Bytes(m_blocks.valves));
    case 222: return Reply(frame, 30, Bytes(m_blocks.highSpeed));
    case 224:
        if (first > 3) return {};
        return Reply(frame, 32, withNumber(m_blocks.remotes[static_cast<std::size_t>(first)], 10));
    case 225: return Reply(frame, 33, Bytes(m_blocks.quickTouch));
    case 226: return Reply(frame, 34, Bytes(m_blocks.sensors));
    case 227: return Reply(frame, 35, Bytes(m_blocks.delays));
    case 233:
        if (first > 9) return {};
        return Reply(frame, 41, withNumber(m_blocks.macros[static_cast<std::size_t>(first)], 14));
    default: return {};
    }
}

void PentairSimulator::ApplyEquipment(const Frame& frame) {
    const std::vector<std::uint8_t>& d = frame.data;
    const std::size_t first = d.empty() ? 0 : d[0];
    switch (frame.action) {
    case 150: Take(m_blocks.is10, d); break;
    case 152:
    case 155:
        if (first >= 1 && first <= 8) {
            auto& config = m_pumps[first - 1].config;
            // 152 is the short form, so bytes 30-44 are cleared before its data is copied. 155
            // leaves alone whatever its data does not reach.
            if (frame.action == 152) std::fill(config.begin() + 30, config.end(), 0);
            Take(config, d, 1);
        }
        break;
    case 153:
        if (d.size() >= 3) {
            // The third data byte goes to block byte 5; the bytes between and after keep their
            // values.
            m_chlorinator[0] = d[0];
            m_chlorinator[1] = d[1];
            m_chlorinator[5] = d[2];
        }
        break;
    case 157:
        // Each group is five bytes after the first four: group 0 fills 4-8 and group 3 fills
        // 19-23, the end of the block.
        if (first < 4 && d.size() >= 6) std::copy_n(d.begin() + 1, 5, m_blocks.valves.begin() + static_cast<long>(4 + 5 * first));
        break;
    case 158: Take(m_blocks.highSpeed, d); break;
    case 160:
        if (first < 4) Take(m_blocks.remotes[first], d, 1);
        break;
    case 161: Take(m_blocks.quickTouch, d); break;
    case 162: Take(m_blocks.sensors, d); break;
    case 163: Take(m_blocks.delays, d); break;
    case 167: {
        // The size tells the form, not the model: 32 bytes are eight positions from 0, anything
        // else starts with the half's number.
        const bool all = d.size() == 32;
        const std::size_t from = all ? 0 : first ? 6 : 0;
        for (std::size_t i = 0; i < (all ? 8u : 6u); ++i) {
            // With the leading number the second position starts at 1 + 4 = 5. A position whose
            // four bytes are not all present is left unchanged.
            const std::size_t at = (all ? 0 : 1) + 4 * i;
            if (at + 4 <= d.size()) std::copy_n(d.begin() + static_cast<long>(at), 4, m_lights[from + i].begin());
        }
        break;
    }
    case 168: Take(m_settings, d); break;
    case 169:
        if (first < 10) Take(m_blocks.macros[first], d, 1);
        break;
    // Data bytes 1-4 land in block bytes 5-8, so 2 and 238 as the first pair set a pH set point of
    // 750.
    case 211:
        // The pH and ORP set points; the further settings have no reading here.
        if (d.size() >= 5) std::copy_n(d.begin() + 1, 4, m_chemistry.begin() + 5);
        break;
    default: break;
    }
}

void PentairSimulator::Apply(const Frame& frame) {
    const std::vector<std::uint8_t>& d = frame.data;
    // Each case checks its length first; a frame that is too short changes nothing.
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
        // Only bit 0x20 of the mode byte is switched; the others stay.
        if (has(1)) m_nMode = d[0] ? (m_nMode | 0x20) : (m_nMode & ~0x20);
        break;
    case 136:
        if (!has(4)) break;
        m_nPoolSP = d[0];
        m_nSpaSP = d[1];
        // Replaces the low four bits and keeps the high ones: 0x30 with data 0x05 becomes 0x35.
        m_nHeatModes = (m_nHeatModes & ~0x0F) | (d[2] & 0x0F);
        m_nCoolSP = d[3];
        break;
    case 138:
        if (has(12) && d[0] < m_customNames.size()) {
            std::string name(d.begin() + 1, d.begin() + 12);
            // The name ends at its first zero byte, or takes all 11 bytes if there is none.
            m_customNames[d[0]] = name.substr(0, name.find('\0'));
        }
        break;
    case 139:
        // The two top bits of the function byte are dropped, so 0x47 is stored as 7. The level is
        // carried over, and is 100 for a circuit new to the map.
        if (has(3)) m_circuits[d[0]] = {d[1] & 0x3F, d[2], m_circuits[d[0]].level};
        break;
    case 145:
        if (has(7)) m_programs[d[0]] = {d[1], d[2], d[3], d[4], d[5], d[6]};
        break;
    case 171:
        // A value of 2 means level 50. An unknown circuit is created by this, after which 203
        // reports function 0 instead of 19.
        if (has(2)) m_circuits[d[0]].level = d[1] * 10 + 30;
        break;
    default:
        ApplyEquipment(frame);
        break;
    }
}

}  // namespace qmtest

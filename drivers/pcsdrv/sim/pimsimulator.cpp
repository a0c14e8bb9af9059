/*
 * Plays a powerline interface module and the devices behind it, from received characters to reply
 * lines. Receive() gathers characters into m_pending and hands each finished frame to Take(),
 * which checks it and then uses the module's own m_registers or passes a Packet to Transmit().
 * Transmit() records the packet, settles the acknowledgement and lets Powerline() apply it to
 * m_setup or m_devices, with configuration messages going on to Configure(). The replies come back
 * through the same calls as one string, in sending order.
 */
#include "drivers/pcsdrv/sim/pimsimulator.h"

#include <algorithm>
#include <cstdio>

namespace qmtest {

namespace {

constexpr char kTransmit = 0x14;
constexpr char kReadRegisters = 0x12;
constexpr char kWriteRegisters = 0x17;
constexpr std::uint8_t kNull = 0x00, kWriteEnable = 0x01, kWriteProtect = 0x02, kStopSetup = 0x04,
                       kGetSignature = 0x0F, kGetRegisters = 0x10, kSetRegisters = 0x11, kSignature = 0x8F,
                       kRegisterValues = 0x90;
constexpr int kSetupUnit = 254;
constexpr std::uint16_t kIdPulse = 0x20;
constexpr std::uint8_t kActivate = 0x20, kDeactivate = 0x21, kGoto = 0x22, kFadeStart = 0x23, kFadeStop = 0x24,
                       kReportState = 0x30, kDeviceState = 0x86;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char pair[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += pair;
    }
    return text;
}

// Two's complement of the byte sum, so a frame with its checksum appended sums to zero: 70 01 adds
// up to 0x71 and gets 0x8F. Take() checks a whole frame by expecting 0.
std::uint8_t Checksum(const std::vector<std::uint8_t>& bytes) {
    std::uint8_t sum = 0;
    for (std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
    return static_cast<std::uint8_t>(-sum);
}

std::vector<std::uint8_t> Bytes(const PimSimulator::Packet& p) {
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(p.control >> 8), static_cast<std::uint8_t>(p.control),
                                    p.nid, p.did, p.sid, p.mdid};
    bytes.insert(bytes.end(), p.data.begin(), p.data.end());
    return bytes;
}

}  // namespace

PimSimulator::PimSimulator(std::uint8_t network) : m_network(network), m_wire(*this, DeviceWire::Transport::kSerial) {}

PimSimulator::Device& PimSimulator::AddDevice(int unit) {
    Device& device = m_devices[unit];
    device.registers[0] = m_network;
    device.registers[1] = static_cast<std::uint8_t>(unit);
    return device;
}

// Replaces a device still in setup mode. The reference is good only until Stop Setup Mode, when
// Powerline() copies the device to m_devices and empties m_setup.
PimSimulator::Device& PimSimulator::AddSetupDevice() {
    m_setup = Device{};
    return *m_setup;
}

// Each round (xor, then multiply by an odd number) is reversible modulo 2^32, so changing a single
// register always changes the signature.
std::uint32_t PimSimulator::Device::Signature() const {
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t b : registers) hash = (hash ^ b) * 16777619u;
    return hash;
}

PimSimulator::Device* PimSimulator::DeviceAt(int unit) {
    auto it = m_devices.find(unit);
    return it == m_devices.end() ? nullptr : &it->second;
}

std::string PimSimulator::Report(const Packet& packet) {
    std::vector<std::uint8_t> bytes = Bytes(packet);
    bytes.push_back(Checksum(bytes));
    return "PU" + Hex(bytes) + "\r";
}

bool PimSimulator::Decode(const std::string& hex, std::vector<std::uint8_t>& bytes) {
    if (hex.size() % 2) return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value;
        if (std::sscanf(hex.substr(i, 2).c_str(), "%2X", &value) != 1) return false;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

// m_pending outlives the call, so a frame may come in pieces, even one character at a time. While
// it is empty no frame has begun, and characters are dropped.
std::string PimSimulator::Receive(const std::string& bytes) {
    std::string answer;
    for (char c : bytes) {
        if (c == kTransmit || c == kReadRegisters || c == kWriteRegisters) {
            m_pending.assign(1, c);
        } else if (c == '\r') {
            if (!m_pending.empty()) answer += Take(m_pending);
            m_pending.clear();
        } else if (!m_pending.empty()) {
            m_pending += c;
        }
    }
    return m_bSilent ? std::string() : answer;
}

std::string PimSimulator::Take(const std::string& frame) {
    m_frames.push_back(frame.substr(1));
    std::vector<std::uint8_t> bytes;
    // The checksum byte is part of the sum here and removed below; at least one byte must remain,
    // since the register frames read bytes[0].
    if (!Decode(frame.substr(1), bytes) || bytes.size() < 2 || Checksum(bytes) != 0) return "PE\r";
    bytes.pop_back();
    if (frame[0] == kReadRegisters) {
        // 70 01 reports register 0x70 alone, as does 70 without a count. The answer starts with
        // the first register's number, and numbers wrap from 0xFF to 0x00.
        const int first = bytes[0];
        std::vector<std::uint8_t> report{bytes[0]};
        for (int i = 0; i < (bytes.size() > 1 ? bytes[1] : 1); ++i) report.push_back(m_registers[(first + i) & 0xFF]);
        report.push_back(Checksum(report));
        return "PR" + Hex(report) + "\r";
    }
    if (frame[0] == kWriteRegisters) {
        for (std::size_t i = 1; i < bytes.size(); ++i) m_registers[(bytes[0] + i - 1) & 0xFF] = bytes[i];
        return "PA\r";
    }
    if (bytes.size() < 6) return "PE\r";
    Packet packet;
    packet.control = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
    packet.nid = bytes[2];
    packet.did = bytes[3];
    packet.sid = bytes[4];
    packet.mdid = bytes[5];
    packet.data.assign(bytes.begin() + 6, bytes.end());
    return Transmit(packet);
}

std::string PimSimulator::Transmit(const Packet& packet) {
    m_packets.push_back(packet);
    const bool pulseMode = !(m_registers[0x70] & 0x02);
    // In pulse mode this request gets no PK or PN: the 256 id lines follow the PA directly.
    if (pulseMode && !packet.Link() && packet.did == 0 && packet.mdid == kNull && (packet.control & kIdPulse))
        return "PA\r" + PulseReplies();
    const bool toSetup = !packet.Link() && packet.did == kSetupUnit && m_setup &&
                         !(packet.mdid == kStopSetup && m_setup->staysInSetup);
    // Settled before Powerline() runs, because a Stop Setup Mode empties m_setup there; asked
    // afterwards, the device that just obeyed would count as absent and the answer would be PN.
    const bool heard = Reaches(packet) && (packet.Link() || toSetup || DeviceAt(packet.did));
    const std::string reports = Powerline(packet);
    const bool pulse = packet.AckPulse() || (packet.control & kIdPulse);
    // PK needs both a requested pulse and a hearer: control 0x0810 to an existing unit gives PK,
    // while 0x8904 requests none and gives PN even if devices act on it.
    return std::string("PA\r") + (pulse && heard ? "PK\r" : "PN\r") + reports;
}

std::string PimSimulator::PulseReplies() const {
    std::string lines;
    for (int id = 0; id < 256; ++id) lines += m_devices.count(id) ? "A\r" : "N\r";
    return lines;
}

std::string PimSimulator::Answer(int unit, std::uint8_t mdid, std::vector<std::uint8_t> data) const {
    Packet answer;
    // The high byte holds the packet length: six header bytes, the data and the checksum. Eight
    // signature bytes give 15, so control is 0x0F00. The size must be read before data is moved
    // away.
    answer.control = static_cast<std::uint16_t>((data.size() + 7) << 8);
    answer.nid = m_network;
    answer.did = 0xFF;
    answer.sid = static_cast<std::uint8_t>(unit);
    answer.mdid = mdid;
    answer.data = std::move(data);
    return Report(answer);
}

std::string PimSimulator::Configure(const Packet& packet, int unit, Device& device) {
    const auto& d = packet.data;
    switch (packet.mdid) {
        case kWriteEnable:
            // A wrong or short password also withdraws an earlier permission, since the result is
            // assigned either way.
            device.writeEnabled = d.size() >= 2 && d[0] == device.registers[2] && d[1] == device.registers[3];
            return {};
        case kWriteProtect: device.writeEnabled = false; return {};
        case kGetSignature: {
            const std::uint32_t s = device.Signature();
            return Answer(unit, kSignature,
                          {device.registers[0], device.registers[1], 0, 0, static_cast<std::uint8_t>(s),
                           static_cast<std::uint8_t>(s >> 8), static_cast<std::uint8_t>(s >> 16),
                           static_cast<std::uint8_t>(s >> 24)});
        }
        case kGetRegisters: {
            if (d.empty()) return {};
            std::vector<std::uint8_t> values{d[0]};
            const int n = d.size() > 1 ? std::min<int>(d[1], 16) : 1;
            for (int i = 0; i < n; ++i) values.push_back(device.registers[(d[0] + i) & 0xFF]);
            return Answer(unit, kRegisterValues, values);
        }
        case kSetRegisters:
            // Data is the start register, then the values: 40 05 07 sets 0x40 to 5 and 0x41 to 7.
            if (!d.empty() && (device.writeEnabled || unit == kSetupUnit))
                for (std::size_t i = 1; i < d.size(); ++i) device.registers[(d[0] + i - 1) & 0xFF] = d[i];
            return {};
        default: return {};
    }
}

// Goes straight to Powerline(), so the packet does not show up in Transmitted() and gets no PA.
// The line is returned, not sent; the caller has to put it on the wire.
std::string PimSimulator::PressButton(int unit, int link, std::uint8_t mdid) {
    Packet packet;
    packet.control = 0x8904;  // a link packet with two data bytes, sent once
    packet.nid = m_network;
    packet.did = static_cast<std::uint8_t>(link);
    packet.sid = static_cast<std::uint8_t>(unit);
    packet.mdid = mdid;
    packet.data = {0xFF, 0xFF};
    Powerline(packet);
    return Report(packet);
}

std::string PimSimulator::Powerline(const Packet& packet) {
    if (!Reaches(packet)) return {};
    std::string reports;
    if (!packet.Link() && packet.did == kSetupUnit && m_setup) {
        if (!m_setup->silent) reports = Configure(packet, kSetupUnit, *m_setup);
        if (packet.mdid == kStopSetup && !m_setup->staysInSetup) {
            // The unit number written during setup decides where the device lands: with 5 in
            // register 1 it answers as unit 5 from now on and replaces a unit 5 already there.
            const int unit = m_setup->registers[1];
            m_devices[unit] = *m_setup;
            m_setup.reset();
        }
        return reports;
    }
    for (auto& [unit, device] : m_devices) {
        if (packet.Link()) {
            if (packet.mdid != kActivate && packet.mdid != kDeactivate) continue;
            // The receive table is 16 entries of three registers from 0x40: link id, level, and a
            // third not read here. Entry 2 has its link id in 0x46 and its level in 0x47. If
            // several entries name the link, the last one wins.
            for (int i = 0; i < 16; ++i) {
                if (device.registers[0x40 + 3 * i] != packet.did) continue;
                const int level = device.registers[0x41 + 3 * i];
                device.level = packet.mdid == kDeactivate ? 0 : level == 0xFF ? 100 : level;
            }
            continue;
        }
        if (packet.did != unit) continue;
        switch (packet.mdid) {
            case kGoto:
                if (!packet.data.empty()) device.level = packet.data[0];
                break;
            case kFadeStart:
                // The level jumps to the target at once; only the rate tells of a running fade. A
                // fade to 100 stopped straight away therefore reports 100.
                if (!packet.data.empty()) device.level = packet.data[0];
                device.fadeRate = packet.data.size() > 1 ? packet.data[1] : -1;
                break;
            case kFadeStop: device.fadeRate = -1; break;
            case kReportState: reports += DeviceState(unit, device); break;
            default:
                if (!device.silent) reports += Configure(packet, unit, device);
                break;
        }
    }
    return reports;
}

std::string PimSimulator::DeviceState(int unit, const Device& device) const {
    Packet state;
    // Length 8 for one data byte. Unit 5 on network 1 at level 50 gives PU080001FF0586323B.
    state.control = 0x0800;
    state.nid = m_network;
    state.did = 0xFF;
    state.sid = static_cast<std::uint8_t>(unit);
    state.mdid = kDeviceState;
    state.data = {static_cast<std::uint8_t>(device.level)};
    return Report(state);
}

}  // namespace qmtest

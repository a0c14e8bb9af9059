/*
 * Wraps the PIM simulator and turns its answers into what a three-phase repeater would print.
 * Receive() feeds m_pim one character at a time; each answer goes through Translate(), which
 * passes status lines on, drops the acknowledgement letters and rewrites packets and pulse replies
 * as phase lines through PacketLines(), Transmission() and PulseLines(). The inner simulator's
 * mode register decides whether device packets and pulses are reported at all.
 */
#include "drivers/pcsdrv/sim/repeatersimulator.h"

#include <cstdio>

namespace qmtest {

namespace {

constexpr int kSlots = 256;
constexpr char kIdle[] = "1-";

// One report line: each phase's pair, then the line end.
std::string Line(const std::string (&pairs)[RepeaterSimulator::kPhases], const std::string& tail = "") {
    return pairs[0] + pairs[1] + pairs[2] + tail + "\r";
}

// The packet's bytes, the checksum included, from its "PU" report.
std::vector<std::uint8_t> WireBytes(const std::string& report) {
    std::vector<std::uint8_t> bytes;
    // Cuts off "PU" in front and the carriage return behind, three characters in all.
    if (report.size() > 3) PimSimulator::Decode(report.substr(2, report.size() - 3), bytes);
    return bytes;
}

// The two-bit symbols of the bytes, high bits first.
std::vector<char> Symbols(const std::vector<std::uint8_t>& bytes) {
    // 0x6C is 01 10 11 00 and becomes '1', '2', '3', '0'.
    std::vector<char> symbols;
    for (std::uint8_t b : bytes)
        for (int shift = 6; shift >= 0; shift -= 2) symbols.push_back(static_cast<char>('0' + ((b >> shift) & 3)));
    return symbols;
}

}  // namespace

RepeaterSimulator::RepeaterSimulator(std::uint8_t network)
    : m_pim(network), m_wire(*this, DeviceWire::Transport::kSerial) {}

int RepeaterSimulator::PhaseOf(int unit) const {
    const auto it = m_phases.find(unit);
    return it == m_phases.end() ? unit % kPhases : it->second;
}

// Each symbol takes a line of its own, with the other two phases idle, so an 8-byte packet makes
// 32 lines and a closing 0E line.
std::string RepeaterSimulator::PacketLines(int phase, const std::vector<std::uint8_t>& bytes) {
    std::string lines;
    std::string pairs[kPhases] = {kIdle, kIdle, kIdle};
    for (char symbol : Symbols(bytes)) {
        pairs[phase] = std::string("0") + symbol;
        lines += Line(pairs);
    }
    pairs[phase] = "0E";
    return lines + Line(pairs);
}

std::string RepeaterSimulator::PressButton(int unit, int link, std::uint8_t mdid) {
    const std::string report = m_pim.PressButton(unit, link, mdid);
    return Reporting() ? PacketLines(PhaseOf(unit), WireBytes(report)) : std::string();
}

std::string RepeaterSimulator::Receive(const std::string& bytes) {
    // The noise is used up by this call even when no frame completes.
    std::string out(m_nBabble, '~');
    m_nBabble = 0;
    // Frame by frame, so that each transmission is told right after its acceptance.
    for (char c : bytes) {
        // A grown count means this character completed an accepted transmit frame. A register
        // write also answers PA but must not be followed by a transmission report.
        const std::size_t sent = m_pim.Transmitted().size();
        const std::string answer = m_pim.Receive(std::string(1, c));
        if (answer.empty()) continue;
        out += Translate(answer, m_pim.Transmitted().size() > sent ? &m_pim.Transmitted().back() : nullptr);
    }
    return out;
}

std::string RepeaterSimulator::Translate(const std::string& answer, const PimSimulator::Packet* sent) {
    std::string out;
    std::vector<bool> slots;
    bool pulses = false;
    for (std::size_t at = 0; at < answer.size();) {
        const std::size_t end = answer.find('\r', at);
        if (end == std::string::npos) break;
        const std::string line = answer.substr(at, end + 1 - at);
        at = end + 1;
        if (line == "PA\r" && sent) {
            out += line + Transmission(*sent);
        } else if (line == "PK\r" || line == "PN\r") {
            // The phases report what they hear instead.
        } else if (line.rfind("PU", 0) == 0) {
            const std::vector<std::uint8_t> packet = WireBytes(line);
            // Byte 4 is the source unit, after two control bytes, network and destination: a
            // device's answer is heard on its own phase.
            if (Reporting() && packet.size() > 4) out += PacketLines(PhaseOf(packet[4]), packet);
        } else if (line == "A\r" || line == "N\r") {
            pulses = true;
            slots.push_back(line[0] == 'A');
        } else {
            out += line;
        }
    }
    if (pulses && Reporting()) out += PulseLines(slots);
    return out;
}

std::string RepeaterSimulator::Transmission(const PimSimulator::Packet& packet) const {
    if (m_transmits == Transmits::kUnreported) return {};
    std::string lines;
    for (char symbol : Symbols(WireBytes(PimSimulator::Report(packet)))) {
        const std::string pair = std::string("8") + symbol;
        const std::string pairs[kPhases] = {pair, pair, pair};
        lines += Line(pairs);
    }
    if (m_transmits == Transmits::kNeverEnded) return lines;
    const std::string done[kPhases] = {"0E", "0E", "0E"};
    return lines + Line(done);
}

std::string RepeaterSimulator::PulseLines(const std::vector<bool>& slots) const {
    const int n = static_cast<int>(slots.size());
    const auto verdict = [&](int slot, int phase) -> std::string {
        if (slot < 0 || slot >= n) return kIdle;
        // Only the phase the unit sits on shows its pulse: unit 5, by default on phase 2, gives
        // 0N0N0E05 when no phase lags.
        return slots[slot] && PhaseOf(slot) == phase ? "0E" : "0N";
    };
    std::string lines;
    const int lag = m_bLagging ? 1 : 0;
    for (int line = 0; line < n + lag; ++line) {
        const std::string pairs[kPhases] = {verdict(line, 0), verdict(line - lag, 1), verdict(line - lag, 2)};
        char counter[4];
        std::snprintf(counter, sizeof counter, "%02X", line % kSlots);
        lines += Line(pairs, counter);
    }
    return lines;
}

}  // namespace qmtest

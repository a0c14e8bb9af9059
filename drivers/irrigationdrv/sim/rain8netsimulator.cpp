/*
 * Plays the relay units on a shared line. Receive finds message starts, records each whole message
 * as text and lets Answer apply it to the addressed unit's relays. Replies are gathered in order
 * and returned together. The tests read the relays, resets and recorded messages to see what
 * arrived.
 */
#include "drivers/irrigationdrv/sim/rain8netsimulator.h"

#include <algorithm>
#include <cstdio>

namespace qmtest {

namespace {

constexpr std::uint8_t kStart = 0x40;
constexpr std::uint8_t kReset = 0x80;
constexpr std::uint8_t kStatus = 0xF0;

std::string Hex(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    char text[12];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X", a, b, c);
    return text;
}

}  // namespace

Rain8netSimulator::Rain8netSimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

void Rain8netSimulator::SetSilent(int address, bool silent) {
    if (silent) m_silent.insert(address);
    else m_silent.erase(address);
}

int Rain8netSimulator::Relays(int address) const {
    const auto at = m_relays.find(address);
    // An address without a unit reads 0, the same as a unit with all relays off.
    return at == m_relays.end() ? 0 : at->second;
}

int Rain8netSimulator::Resets(int address) const {
    const auto at = m_resets.find(address);
    return at == m_resets.end() ? 0 : at->second;
}

int Rain8netSimulator::Count(const std::string& message) const {
    return static_cast<int>(std::count(m_messages.begin(), m_messages.end(), message));
}

std::string Rain8netSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (!m_pending.empty()) {
        const auto first = static_cast<std::uint8_t>(m_pending[0]);
        if (first != kStart && first != kReset) {
            // Drops one byte at a time, so a start byte right behind stray bytes is still found.
            m_pending.erase(0, 1);
            continue;
        }
        if (m_pending.size() < 3) break;
        const auto address = static_cast<std::uint8_t>(m_pending[1]);
        const auto command = static_cast<std::uint8_t>(m_pending[2]);
        m_pending.erase(0, 3);
        // Recorded before the address is looked up, so messages to no unit are listed too.
        m_messages.push_back(Hex(first, address, command));
        out += Answer(first, address, command);
    }
    return out;
}

std::string Rain8netSimulator::Answer(std::uint8_t start, std::uint8_t address, std::uint8_t command) {
    const auto unit = m_relays.find(address);
    if (unit == m_relays.end()) return {};
    if (start == kReset) {
        // The inversion is done in int, so it is cut back to a byte before comparing: address 1
        // needs 0xFE.
        if (command != static_cast<std::uint8_t>(~address)) return {};
        unit->second = 0;
        ++m_resets[address];
        return {};
    }
    std::uint8_t answer = command;
    // The command's offset is the bit number: 0x33 sets bit 2 (0x04) for relay 3, and 0x43 clears
    // it.
    if (command >= 0x31 && command <= 0x38) unit->second = static_cast<std::uint8_t>(unit->second | (1u << (command - 0x31)));
    else if (command >= 0x41 && command <= 0x48) unit->second = static_cast<std::uint8_t>(unit->second & ~(1u << (command - 0x41)));
    else if (command == kStatus) answer = unit->second;
    else return {};
    // Checked after the relays have changed, so a silent unit still switches and only its reply is
    // missing.
    if (m_silent.count(address)) return {};
    return std::string{static_cast<char>(kStart), static_cast<char>(address), static_cast<char>(answer)};
}

}  // namespace qmtest

/*
 * Plays the receiver's end of the link from a small state in memory. Receive cuts the arriving
 * bytes into messages, records each one and passes it to Handle, which changes the zones or
 * parameters and returns the reply text; Receive joins the replies and hands them back. One mutex
 * guards the state, the record and the cutter. Receive holds it for the whole batch, so Handle,
 * KeyCode and Value rely on it being held and must not lock it again.
 */
#include "drivers/bkdrv/sim/avrsimulator.h"

#include <algorithm>

namespace qmtest {

using dip::Hex;
using dip::Hex2;

namespace {
// Maps a select key to the input number stored in the zone: B0 gives 4, which is also a new zone's
// input.
const std::map<int, int> kInputKeys = {{0x70, 0}, {0xA0, 1}, {0x90, 2}, {0x60, 3},
                                       {0xB0, 4}, {0xF0, 5}, {0x52, 6}, {0xD0, 7}};
}  // namespace

AvrSimulator::AvrSimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {
    m_zones[1] = Zone{};
    m_zones[2] = Zone{};
    m_parameters = {{0x04, 1}, {0x05, 2}, {0x06, 67}, {0xF3, 2}, {0xF2, 5}, {0x63, 0}, {0x9B, 0}};
}

AvrSimulator::~AvrSimulator() = default;

// An unknown zone reads as a default Zone, so the caller cannot tell it from a real one at its
// defaults.
AvrSimulator::Zone AvrSimulator::ZoneState(int number) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_zones.find(number);
    return found == m_zones.end() ? Zone{} : found->second;
}

void AvrSimulator::SetZone(int number, const Zone& zone) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_zones[number] = zone;
}

int AvrSimulator::Parameter(int item) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_parameters.find(item);
    return found == m_parameters.end() ? -1 : found->second;
}

void AvrSimulator::SetEcho(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bEcho = on;
}

// Only puts the event on the wire; the stored zone stays as it was.
void AvrSimulator::FrontPanel(int zone, int event) {
    m_wire.Send(dip::Frame("0", "U", "F," + Hex2(zone) + "=" + Hex2(event), dip::Checksum::kNone));
}

std::vector<std::string> AvrSimulator::Messages() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messages;
}

std::size_t AvrSimulator::Count(const std::string& message) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<std::size_t>(std::count(m_messages.begin(), m_messages.end(), message));
}

std::string AvrSimulator::Receive(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string out;
    for (const std::string& message : m_cutter.Take(bytes)) {
        m_messages.push_back(message);
        out += Handle(message);
    }
    return out;
}

// A code that is neither power, mute nor input changes nothing but is still echoed; an unknown
// zone gets no echo. With the echo on, zone 2 and F1 set its mute and return "(0,U,I,02=F1;)".
std::string AvrSimulator::KeyCode(int number, int code) {
    auto zone = m_zones.find(number);
    if (zone == m_zones.end()) return {};
    if (code == 0x40) zone->second.power = 1;
    else if (code == 0x80) zone->second.power = 0;
    else if (code == 0xF1) zone->second.mute = 1;
    else if (code == 0xF2) zone->second.mute = 0;
    else if (auto input = kInputKeys.find(code); input != kInputKeys.end()) zone->second.input = input->second;
    return m_bEcho ? dip::Frame("0", "U", "I," + Hex2(number) + "=" + Hex2(code), dip::Checksum::kNone) : std::string();
}

std::string AvrSimulator::Value(int number, int item) const {
    const Zone& zone = m_zones.at(number);
    switch (item) {
    case 0x01: return Hex2(zone.volume);
    case 0x03: return Hex2(zone.input);
    case 0x4A: return Hex2(zone.bass);
    case 0x52: return Hex2(zone.treble);
    // The other items live in one map for the whole receiver, so the zone number plays no part
    // here; an item never set reads as 00.
    default: {
        auto found = m_parameters.find(item);
        return Hex2(found == m_parameters.end() ? 0 : found->second);
    }
    }
}

std::string AvrSimulator::Handle(const std::string& message) {
    const dip::Parsed parsed = dip::Parse(message);
    if (!parsed.ok) return {};
    if (parsed.group == "I") {
        const std::vector<std::string> pair = parsed.items.empty() ? std::vector<std::string>{} : dip::Split(parsed.items[0], '=');
        return pair.size() == 2 ? KeyCode(Hex(pair[0]), Hex(pair[1])) : std::string();
    }
    // Items 13 and 14 are the power of zones 1 and 2, 15 and 16 their mute. An item outside these
    // four still falls into one of the cases.
    if (parsed.command == "G" && parsed.group == "R" && !parsed.items.empty()) {
        const int item = Hex(parsed.items[0]);
        const int zone = item == 0x13 || item == 0x15 ? 1 : 2;
        const int value = item <= 0x14 ? m_zones.at(zone).power : m_zones.at(zone).mute;
        return dip::Frame("0", "R", "R," + parsed.items[0] + "=" + Hex2(value), dip::Checksum::kNone);
    }
    if (parsed.group.empty() || parsed.group[0] != 'P') return {};
    // Only the part before "=" is the zone: "P01=FF" gives "01" and so 1. A bare "P" gives 0,
    // which is no zone, and gets no reply.
    const int number = Hex(dip::Split(parsed.group.substr(1), '=')[0]);
    if (!m_zones.count(number)) return {};
    std::string body = "P" + Hex2(number) + "=FF";
    for (const std::string& item : parsed.items) {
        const std::vector<std::string> pair = dip::Split(item, '=');
        const int key = Hex(pair[0]);
        // The set comes before Value reads the item, so the reply carries the new state:
        // "(0,S,P01=FF,1=6F;)" stores 111 and returns "(0,R,P01=FF,01=6F;)". A get, or an item
        // without "=", changes nothing and just reads.
        if (parsed.command == "S" && pair.size() == 2) {
            const int value = Hex(pair[1]);
            Zone& zone = m_zones[number];
            if (key == 0x01) zone.volume = value;
            else if (key == 0x4A) zone.bass = value;
            else if (key == 0x52) zone.treble = value;
            else m_parameters[key] = value;
        }
        body += "," + Hex2(key) + "=" + Value(number, key);
    }
    return dip::Frame("0", "R", body, dip::Checksum::kNone);
}

}  // namespace qmtest

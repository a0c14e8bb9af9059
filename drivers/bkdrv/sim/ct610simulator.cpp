/*
 * Plays the controller's end of the link. Receive cuts the bytes into messages and records them,
 * and Handle sends each to Get or Set, whose reply text goes back joined in order of arrival. The
 * test side changes the same state through the setters and sends unasked messages straight to the
 * wire. One mutex guards state and record; Receive holds it while Handle and its helpers run, so
 * those must not lock it themselves.
 */
#include "drivers/bkdrv/sim/ct610simulator.h"

#include <algorithm>

namespace qmtest {
using dip::Hex;
using dip::Hex2;
using dip::Quoted;
using dip::Split;

// The values follow the field order of Zone, so a field added in the middle shifts them. Two
// titles carry trailing blanks and one does not, which gives clients both forms to read.
Ct610Simulator::Ct610Simulator() : m_wire(*this, DeviceWire::Transport::kSerial) {
    m_zones[1] = Zone{"Kitchen     ", "A.", 0, 10, 0, 3, 1, 6, 6, 0};
    m_zones[2] = Zone{"Living Room ", "A.C.", 0, 20, 0, 4, 2, 6, 6, 0};
    m_zones[3] = Zone{"Patio", "B.", 0, 0, 0, 3, 1, 6, 6, 0};
}

Ct610Simulator::~Ct610Simulator() = default;

void Ct610Simulator::SetZone(int number, const Zone& zone) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_zones[number] = zone;
}

Ct610Simulator::Zone Ct610Simulator::ZoneState(int number) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_zones.find(number);
    return found == m_zones.end() ? Zone{} : found->second;
}

void Ct610Simulator::SetFirmware(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_firmware = text;
}

// Codes 0 to 11 are kept and others ignored, which keeps the index inside the array; Get reads
// them back as items ED to F8.
void Ct610Simulator::SetKeypadDevice(int inputCode, int device) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (inputCode >= 0 && inputCode < 12) m_keypadDevices[inputCode] = device;
}

void Ct610Simulator::SetChecksum(Checksum mode) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_checksum = mode;
}

void Ct610Simulator::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSilent = silent;
}

// Goes out without a checksum whatever SetChecksum chose, and leaves the stored zone as it was.
void Ct610Simulator::FrontPanel(int zone, int event) {
    m_wire.Send(Frame("0", "U", "F," + Hex2(zone) + "=" + Hex2(event), Checksum::kNone));
}

void Ct610Simulator::Restart() { m_wire.Send(Frame("0", "U", "S,0=" + Quoted("BKC-DIP ACTIVE"), Checksum::kNone)); }

void Ct610Simulator::SendRaw(const std::string& bytes) { m_wire.Send(bytes); }

std::vector<std::string> Ct610Simulator::Messages() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messages;
}

std::size_t Ct610Simulator::Count(const std::string& message) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<std::size_t>(std::count(m_messages.begin(), m_messages.end(), message));
}

// The lock is taken inside the condition, for one look at a time. Held across the whole wait it
// would block Receive, and the awaited message could never be recorded.
bool Ct610Simulator::WaitFor(const std::string& message, int realMs) {
    return m_wire.WaitUntil(
        [&] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return std::find(m_messages.begin(), m_messages.end(), message) != m_messages.end();
        },
        realMs);
}

std::string Ct610Simulator::Receive(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string out;
    for (const std::string& message : m_cutter.Take(bytes)) {
        m_messages.push_back(message);
        // A silent unit still records what it takes and a set changes nothing, so a test can see
        // what was sent while the client gets no reply.
        if (!m_bSilent) out += Handle(message);
    }
    return out;
}

std::string Ct610Simulator::Reply(const std::string& body) const { return Frame("0", "R", body, m_checksum); }

// "(a,G,group,items;)" or "(a,S,group,item=value,...;)"; keypad and key-code sets are taken
// without a reply.
std::string Ct610Simulator::Handle(const std::string& message) {
    const dip::Parsed parsed = dip::Parse(message);
    // A message that did not parse has an empty command, so it passes both tests and gets no
    // reply.
    if (parsed.command == "G") return Get(parsed.group, parsed.items);
    if (parsed.command == "S") return Set(parsed.group, parsed.items);
    return {};
}

std::string Ct610Simulator::ZoneValue(int number, int item) const {
    const Zone& zone = m_zones.at(number);
    switch (item) {
    case 0x01: return Hex2(zone.volume);
    // Items 02 and 03 both read the audio input, but Set stores it through 03 alone.
    case 0x02:
    case 0x03: return Hex2(zone.audioIn);
    case 0x04: return Hex2(zone.videoIn);
    case 0x05: return Hex2(zone.bass);
    case 0x06: return Hex2(zone.treble);
    case 0x07: return Hex2(zone.loudness);
    default: return "00";
    }
}

std::string Ct610Simulator::Get(const std::string& group, const std::vector<std::string>& items) {
    // Item 1 asks for the firmware text; any other item gets the zone list. The map keeps the
    // numbers ascending, so the starting zones give "01 02 03" in quotes.
    if (group == "F4" && !items.empty()) {
        if (Hex(items[0]) == 1) return Reply("F4,1=" + Quoted(m_firmware));
        std::string list;
        for (const auto& [number, zone] : m_zones) list += (list.empty() ? "" : " ") + Hex2(number);
        return Reply("F4,12=" + Quoted(list));
    }
    // This reply comes from address FF instead of 0, and its value is 01 whatever was asked.
    if (group == "O" && !items.empty()) return Frame("FF", "R", "O," + items[0] + "=01", m_checksum);
    if (group == "S") {
        std::string body = "S";
        for (const std::string& item : items) {
            const int key = Hex(item);
            // Items ED to F8 index the keypad devices from 0: EF is entry 2. An item outside the
            // known ones is answered as 00 and not left out.
            const int value = key == 0xAD ? m_echo : key == 0xAE ? m_feedback : (key >= 0xED && key <= 0xF8 ? m_keypadDevices[key - 0xED] : 0);
            body += "," + item + "=" + Hex2(value);
        }
        return Reply(body);
    }
    // Skips the letter and reads two digits, so "P02=FF" and "Z02" both give 2.
    const int number = Hex(group.substr(1, 2));
    if (!m_zones.count(number) || items.empty()) return {};
    if (group[0] == 'Z') {
        const Zone& zone = m_zones.at(number);
        // A zone query answers its first item only, while the parameter query below answers the
        // whole list.
        const int item = Hex(items[0]);
        std::string value;
        if (item == 0x00) value = Quoted(zone.title);
        else if (item == 0x13) value = Quoted(zone.groups);
        else if (item == 0x24) value = Hex2(zone.power);
        else if (item == 0x25) value = Hex2(zone.mute);
        else return {};
        return Reply("Z" + Hex2(number) + "," + items[0] + "=" + value);
    }
    if (group[0] == 'P') {
        std::string body = "P" + Hex2(number) + "=FF";
        for (const std::string& item : items) body += "," + item + "=" + ZoneValue(number, Hex(item));
        return Reply(body);
    }
    return {};
}

std::string Ct610Simulator::Set(const std::string& group, const std::vector<std::string>& items) {
    // These settings are stored without a reply; Get shows them under the same items, AD and AE.
    if (group == "S") {
        for (const std::string& item : items) {
            const std::vector<std::string> pair = Split(item, '=');
            if (pair.size() != 2) continue;
            if (Hex(pair[0]) == 0xAD) m_echo = Hex(pair[1]);
            if (Hex(pair[0]) == 0xAE) m_feedback = Hex(pair[1]);
        }
        return {};
    }
    if (group == "I") {
        // A key code for a zone: 40 powers it on.
        const std::vector<std::string> pair = items.empty() ? std::vector<std::string>{} : Split(items[0], '=');
        // The count check comes first because indexing the map with an unknown number would create
        // that zone. Key codes other than 40 have no effect here.
        if (pair.size() == 2 && Hex(pair[1]) == 0x40 && m_zones.count(Hex(pair[0]))) m_zones[Hex(pair[0])].power = 1;
        return {};
    }
    // A letter and two digits are the least that can name a zone, so the length check also covers
    // the reads of group[0] and the digits.
    if (group.size() < 3 || (group[0] != 'Z' && group[0] != 'P')) return {};
    const int number = Hex(group.substr(1, 2));
    if (!m_zones.count(number)) return {};
    Zone& zone = m_zones[number];
    std::string body = group[0] == 'Z' ? "Z" + Hex2(number) : "P" + Hex2(number) + "=FF";
    for (const std::string& item : items) {
        const std::vector<std::string> pair = Split(item, '=');
        // An item without a value is skipped and also missing from the reply.
        if (pair.size() != 2) continue;
        const int key = Hex(pair[0]);
        const int value = Hex(pair[1]);
        if (group[0] == 'Z') {
            if (key == 0x24) zone.power = value;
            if (key == 0x25) zone.mute = value;
        } else {
            switch (key) {
            case 0x01: zone.volume = value; break;
            case 0x03: zone.audioIn = value; break;
            case 0x04: zone.videoIn = value; break;
            case 0x05: zone.bass = value; break;
            case 0x06: zone.treble = value; break;
            case 0x07: zone.loudness = value; break;
            default: break;
            }
        }
        // The reply repeats the key as it was sent and the value from the message, even for a key
        // that stored nothing: "(0,S,P01=FF,1=0A;)" sets volume 10 and returns "P01=FF,1=0A" as
        // its body.
        body += "," + pair[0] + "=" + Hex2(value);
    }
    return Reply(body);
}

}  // namespace qmtest

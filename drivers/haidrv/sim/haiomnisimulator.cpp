/*
 * Plays the controller's end of the serial protocol from state held in memory. Receive collects
 * bytes until a whole frame with a good CRC is there, Answer logs it, reads or changes the state
 * and hands the answer to Reply, which applies the fault switches. Names and setup memory are
 * queued as ready frames instead, and NextUpload gives out one for each acknowledge. Remote
 * changes the same state from the house's side and queues events, which wait for the computer's
 * next event request. The state is public and shared with the wire, so Remote takes the lock
 * before it touches it.
 */
#include "drivers/haidrv/sim/haiomnisimulator.h"

#include <algorithm>
#include <sstream>

namespace qmtest {

namespace {

constexpr std::uint8_t kStart = 0x5A;
// The status and information replies have no names here: each is its request's type plus one, such
// as 17 answered by 18 and 30 by 31.
enum {
    kSetupData = 2,
    kEndOfData = 3,
    kRequestSetup = 4,
    kAcknowledge = 5,
    kNegativeAcknowledge = 6,
    kNameData = 11,
    kRequestNames = 12,
    kCommand = 15,
    kRequestSystemInformation = 17,
    kRequestSystemStatus = 19,
    kRequestZoneStatus = 21,
    kRequestUnitStatus = 23,
    kRequestTemperatures = 25,
    kRequestThermostatStatus = 30,
    kLogin = 32,
    kLogout = 33,
    kRequestEvents = 34,
};
// With the type and the two address bytes a full block gives a length of 131, which fits the
// frame's single length byte.
constexpr int kBlock = 128;
// The distance from one user's code to the next; SetupBlocks fills bytes 0, 1 and 3 of a record
// and leaves the rest zero.
constexpr int kCodeRecord = 14;

// The controller's own memory map and sizes, by the model codes that share them.
struct Memory {
    std::vector<int> codes;
    // Apart from the counts zones and areas these are byte offsets into setup memory, with -1
    // where the model has no such place. lastCode is where the last code record starts, not where
    // it ends: 329 + 15 * 14 = 539 makes 16 users.
    int zones, areas, zoneTypes, zoneAreas, areaCount, unitGroups, firstCode, lastCode;
};
// Null for a model code not in the table; the zone count is then 0 and no setup blocks are sent.
// The table is static, so the pointer stays valid.
const Memory* MemoryOf(int modelCode) {
    static const std::vector<Memory> kMemories = {
        {{2, 7}, 32, 2, 684, 872, 858, 618, 329, 539},
        {{4, 8}, 96, 8, 2317, 2755, 2619, 1900, 383, 1755},
        {{9, 10}, 24, 1, 590, -1, -1, 486, 320, 418},
        {{15, 17, 21, 30}, 48, 2, 780, 1006, 986, 622, 329, 525},
        {{16, 18, 19}, 176, 8, 2572, 3106, 3034, 1917, 383, 1755},
    };
    for (const Memory& memory : kMemories)
        if (std::find(memory.codes.begin(), memory.codes.end(), modelCode) != memory.codes.end()) return &memory;
    return nullptr;
}

// Works from the low bit up, with the polynomial reversed as 0xA001 and a start value of 0. The
// nine characters "123456789" give 0xBB3D, a quick check after a change.
std::uint16_t Crc(const std::uint8_t* bytes, std::size_t n) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

// The text has a fixed width, so a two-byte number shows in the record's length: unit 300 gives 2,
// 1, 44 and 13 text bytes, 16 in place of 15.
std::string Name(int nameType, int number, const std::string& name, int length) {
    std::vector<std::uint8_t> data{static_cast<std::uint8_t>(nameType)};
    if (number > 255) data.push_back(static_cast<std::uint8_t>(number >> 8));
    data.push_back(static_cast<std::uint8_t>(number));
    std::string text = name.substr(0, static_cast<std::size_t>(length));
    // One byte more than the longest name, so that a name cut to full length still ends in a zero.
    text.resize(static_cast<std::size_t>(length) + 1, '\0');
    data.insert(data.end(), text.begin(), text.end());
    return HAIOmniSimulator::Frame(kNameData, data);
}

}  // namespace

// m_wire is declared last, so the members Receive works on are built before the wire and destroyed
// after it.
HAIOmniSimulator::HAIOmniSimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

// The length counts the type too, so a logout without data is 5A 01 21 C1 88. Data must stay
// within 254 bytes for the length to fit its byte.
std::string HAIOmniSimulator::Frame(int type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> frame{kStart, static_cast<std::uint8_t>(data.size() + 1), static_cast<std::uint8_t>(type)};
    frame.insert(frame.end(), data.begin(), data.end());
    // The start byte is outside the CRC, as it is in Receive's check.
    const std::uint16_t crc = Crc(frame.data() + 1, frame.size() - 1);
    frame.push_back(static_cast<std::uint8_t>(crc));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return {frame.begin(), frame.end()};
}

// The code here is the one a user arms with; the login code is a separate member and stays as it
// was.
void HAIOmniSimulator::SetUpDemoHouse(int userCode) {
    modelCode = 16;
    areas = 1;
    const char* names[] = {"Front Door", "Back Door", "Living Room Motion", "Garage Door"};
    for (int zone = 1; zone <= 4; ++zone) zones[zone].name = names[zone - 1];
    // Raw 100 is 100 / 2 - 40 = 10 °C, which is 50 °F.
    zones[5] = {"Outdoor Temp", 0, 82, 1, 100};
    buttons[1] = "All Lights";
    // A user's number is the place in this list counted from 1, so this is user 1, and the mask
    // 0x01 lets that user arm area 1 alone.
    users = {{userCode, 0x01}};
}

void HAIOmniSimulator::AddDemoUnitsAndThermostat() {
    units[1] = {"Porch Light", 0};
    units[2] = {"Garden", 150};  // dimmed to half
    // 70 °F in the room, heating to 68 °F, cooling from 76 °F (raw: half degrees Celsius from -40).
    thermostats[1] = {"Guest Room", 122, 120, 129, 1, 0, 0};
}

// Whole lines are compared, so a command must be given with its parameters as Answer writes them.
int HAIOmniSimulator::Count(const std::string& line) const { return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line)); }

int HAIOmniSimulator::ZoneCount() const {
    const Memory* memory = MemoryOf(modelCode);
    return memory ? memory->zones : 0;
}

// An override of 0 counts as set; only a negative one falls back to the model.
int HAIOmniSimulator::AreaCount() const {
    const Memory* memory = MemoryOf(modelCode);
    return areas >= 0 ? areas : memory ? memory->areas : 0;
}

// Each test checks the word before it reads numbers, so a word that does not match leaves the
// stream untouched for the tests below.
bool HAIOmniSimulator::Remote(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    int a = 0, b = 0;
    in >> word;
    auto lock = Lock();
    if ((word == "fault" || word == "restore") && in >> a && a > 0 && a <= ZoneCount()) {
        Zone& zone = zones[a];
        const bool fault = word == "fault";
        // Only the condition bits change; a latched alarm or a bypass stays, so a bypassed zone at
        // 0x30 goes to 0x31 when it opens.
        zone.status = static_cast<std::uint8_t>((zone.status & ~0x03) | (fault ? 1 : 0));
        // Zone 3 opening gives the pair 6, 3 and closing 4, 3.
        Event(static_cast<std::uint8_t>(4 | (fault ? 2 : 0) | (a >> 8)), static_cast<std::uint8_t>(a));
        return true;
    }
    if (word == "arm" && in >> a >> b && a >= 1 && a <= 8 && b >= 1 && b <= 6) {
        areaModes[static_cast<std::size_t>(a - 1)] = b;
        // Mode in the high four bits, area in the low: area 2 to mode 3 is 0x32. Disarming is the
        // same event with mode 0.
        Event(static_cast<std::uint8_t>(b << 4 | a), 0);
        return true;
    }
    if (word == "disarm" && in >> a && a >= 1 && a <= 8) {
        areaModes[static_cast<std::size_t>(a - 1)] = 0;
        Event(static_cast<std::uint8_t>(a), 0);
        return true;
    }
    if (word == "temp" && in >> a >> b && a > 0 && a <= ZoneCount() && b >= 0 && b <= 255) {
        zones[a].temperature = static_cast<std::uint8_t>(b);
        return true;
    }
    if (word == "unit" && in >> a >> word && units.count(a) && (word == "on" || word == "off")) {
        SwitchUnit(units[a], a, word == "on" ? 1 : 0);
        return true;
    }
    if (word == "silent" || word == "answer") {
        silent = word == "silent";
        return true;
    }
    return false;
}

// Bytes may come in pieces or several frames at once: an unfinished frame waits in m_pending for
// the next call, and the answers to finished ones are joined in order.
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
        // Start byte, length byte and two CRC bytes come on top of the length itself, so a logout
        // with length 1 takes 5 bytes.
        const std::size_t whole = static_cast<std::uint8_t>(m_pending[1]) + 4u;
        if (m_pending.size() < whole) break;
        std::vector<std::uint8_t> frame(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(whole));
        const std::uint16_t crc = Crc(frame.data() + 1, whole - 3);
        // Only the start byte is dropped on a mismatch, because 0x5A may have been data or noise
        // and a real frame may begin inside the supposed one. Length 0 is refused since Answer
        // reads a type at index 2.
        if (frame[1] == 0 || frame[whole - 2] != static_cast<std::uint8_t>(crc) || frame[whole - 1] != static_cast<std::uint8_t>(crc >> 8)) {
            m_pending.erase(0, 1);
            continue;
        }
        m_pending.erase(0, whole);
        out += Answer(frame);
    }
    return out;
}

// Takes a frame whose length and CRC Receive has checked. It is logged before the silent switch is
// looked at, so requests that get no answer are still counted.
std::string HAIOmniSimulator::Answer(const std::vector<std::uint8_t>& frame) {
    const int type = frame[2];
    types.push_back(type);
    const std::vector<std::uint8_t> data(frame.begin() + 3, frame.end() - 2);
    std::string line = std::to_string(type);
    if (type != kLogin)
        for (std::uint8_t byte : data) line += " " + std::to_string(byte);
    m_lines.push_back(line);
    switch (type) {
    case kLogout:
        // The session ends whichever of the two answers goes out.
        loggedIn = false;
        return Reply(refuseLogout ? kNegativeAcknowledge : kAcknowledge, {});
    case kLogin: {
        logins.push_back(data);
        std::vector<std::uint8_t> digits;
        for (char c : code) digits.push_back(static_cast<std::uint8_t>(c - '0'));
        // A code shorter than four digits is filled with zeros at the end: "12" is matched by 1,
        // 2, 0, 0. A login of any other length than the code's fails the comparison.
        digits.resize(4, 0);
        loggedIn = data == digits;
        return Reply(loggedIn ? kAcknowledge : kNegativeAcknowledge, {});
    }
    case kAcknowledge:
        return NextUpload();
    case kRequestNames:
    case kRequestSetup: {
        const std::vector<std::string> frames = type == kRequestNames ? NameRecords() : SetupBlocks();
        // A new request throws away what was left of an earlier upload. With nothing to send, the
        // end-of-data frame is the first answer.
        m_upload.assign(frames.begin(), frames.end());
        m_upload.push_back(Frame(kEndOfData, {}));
        return NextUpload();
    }
    case kRequestSystemInformation:
        return Reply(18, {static_cast<std::uint8_t>(modelCode), 2, 1, 0});
    case kRequestSystemStatus: {
        std::vector<std::uint8_t> status(14, 0);
        const Memory* memory = MemoryOf(modelCode);
        for (int area = 1; area <= (memory ? memory->areas : 0); ++area) status.push_back(static_cast<std::uint8_t>(areaModes[static_cast<std::size_t>(area - 1) % 8]));
        return Reply(20, status);
    }
    case kRequestZoneStatus:
        // Too short to hold a range, a status request is met with silence, whereas a short command
        // is refused with 6.
        if (data.size() < 2) return {};
        return Reply(22, ZoneStatus(data[0], data[1]));
    case kRequestTemperatures: {
        if (data.size() < 2) return {};
        std::vector<std::uint8_t> records;
        // Zones not set up still get a record of zeros, since the computer can tell a record's
        // zone only by its position. The int counter lets a range end at 255 without wrapping.
        for (int zone = data[0]; zone <= data[1]; ++zone) {
            const auto found = zones.find(zone);
            records.insert(records.end(), {0, found == zones.end() ? std::uint8_t{0} : found->second.temperature, 0, 0});
        }
        return Reply(26, records);
    }
    case kRequestUnitStatus: {
        // Four bytes mean two-byte numbers, high byte first: 1, 0, 1, 4 asks for units 256 to 260.
        const bool wide = data.size() >= 4;
        if (data.size() < 2) return {};
        const int first = wide ? data[0] << 8 | data[1] : data[0], last = wide ? data[2] << 8 | data[3] : data[1];
        std::vector<std::uint8_t> records;
        for (int number = first; number <= last; ++number) {
            const auto found = units.find(number);
            records.insert(records.end(), {found == units.end() ? std::uint8_t{0} : found->second.state, 0, 0});
        }
        return Reply(24, records);
    }
    case kRequestThermostatStatus: {
        if (data.size() < 2) return {};
        std::vector<std::uint8_t> records;
        for (int number = data[0]; number <= data[1]; ++number) {
            const auto found = thermostats.find(number);
            const Thermostat t = found == thermostats.end() ? Thermostat{} : found->second;
            records.insert(records.end(), {0, t.room, t.heat, t.cool, t.mode, t.fan, t.hold});
        }
        return Reply(31, records);
    }
    case kRequestEvents: {
        std::vector<std::uint8_t> pairs;
        // At most 125 events go in one reply, which keeps the length within its byte; the rest
        // wait for the next request. An empty queue gives an empty reply.
        while (!events.empty() && pairs.size() < 250) {
            pairs.push_back(events.front().first);
            pairs.push_back(events.front().second);
            events.pop_front();
        }
        return Reply(35, pairs);
    }
    case kCommand:
        if (data.size() < 4) return Reply(kNegativeAcknowledge, {});
        return Reply(Command15(data), {});
    default:
        return {};
    }
}

std::string HAIOmniSimulator::NextUpload() {
    // Tested before the frame is taken off, so a silent spell loses nothing from the upload. These
    // frames do not pass through Reply, and its other switches leave them alone.
    if (m_upload.empty() || silent) return {};
    std::string next = m_upload.front();
    m_upload.pop_front();
    return next;
}

// A reply as the switches make it: none, of the wrong type, with a bad CRC or cut short.
std::string HAIOmniSimulator::Reply(int type, const std::vector<std::uint8_t>& data) {
    // silentReply is compared with the right type, before wrongType replaces it. Leaving here also
    // keeps the two one-time switches set for the next answer that is really sent.
    if (silent || type == silentReply) return {};
    std::string reply = Frame(wrongType ? wrongType : type, data);
    if (spoilNextCrc) {
        reply.back() = static_cast<char>(reply.back() ^ 0x01);
        spoilNextCrc = false;
    }
    if (halveNext) {
        // An acknowledge of 5 bytes shrinks to its first 2, leaving the computer waiting for the
        // rest.
        reply.resize(reply.size() / 2);
        halveNext = false;
    }
    return reply;
}

// Returns the type to answer with. Answer has made sure of four data bytes; the second parameter
// takes two, high byte first. "15 51 1 0 1" is mode 3 by user 1 for area 1. A command no branch
// takes is acknowledged without effect.
int HAIOmniSimulator::Command15(const std::vector<std::uint8_t>& data) {
    const int command = data[0], parameter1 = data[1], parameter2 = data[2] << 8 | data[3];
    // Recorded before any test, so refused commands are listed too.
    commands.push_back({command, parameter1, parameter2});
    if (command >= 48 && command <= 54) {
        const int area = parameter2, mode = command - 48;
        // The range tests must stand before the lookup in users, which they keep inside the list.
        // A user with mask 0x02 holds area 2 (2 >> 1 & 1 is 1) and is refused for area 1.
        const bool holds = parameter1 >= 1 && parameter1 <= static_cast<int>(users.size()) && area >= 1 && area <= 8 &&
                           (users[static_cast<std::size_t>(parameter1 - 1)].areas >> (area - 1) & 1);
        // The keypads' automatic arming goes as user 1 too.
        if (!holds) return kNegativeAcknowledge;
        areaModes[static_cast<std::size_t>(area - 1)] = mode;
        Event(static_cast<std::uint8_t>(mode << 4 | area), 0);
        return kAcknowledge;
    }
    if (command == 4 || command == 5) {
        if (!zones.count(parameter2)) return kNegativeAcknowledge;
        Zone& zone = zones[parameter2];
        // Bypassing turns 0x01 into 0x31 and restoring turns it back: the condition and the
        // latched alarm are kept.
        zone.status = static_cast<std::uint8_t>((zone.status & 0x0F) | (command == 4 ? 0x30 : 0));
        return kAcknowledge;
    }
    // Units and thermostats may share a number; the command ranges do not overlap, so the command
    // decides which one is meant.
    if (const auto unit = units.find(parameter2); unit != units.end() && (command <= 1 || command == 9 || command == 14 || (command >= 17 && command <= 41)))
        return UnitCommand(command, parameter1, unit->second, parameter2);
    if (const auto found = thermostats.find(parameter2); found != thermostats.end() && command >= 66 && command <= 70) {
        Thermostat& t = found->second;
        // The order follows the command numbers, 66 for heat to 70 for hold, because the command
        // less 66 is the index.
        std::uint8_t* fields[] = {&t.heat, &t.cool, &t.mode, &t.fan, &t.hold};
        *fields[command - 66] = static_cast<std::uint8_t>(parameter1);
        return kAcknowledge;
    }
    if (command == 7) {
        if (!buttons.count(parameter2)) return kNegativeAcknowledge;
        Event(0, static_cast<std::uint8_t>(parameter2));
    }
    return kAcknowledge;
}

// Dimming and brightening start from the present level and stop at 0 and 100: from state 150,
// command 18 takes off 20 and gives 130, and command 38 adds 60 and ends at 200. Numbers 26 to 32
// and parameters out of range are refused with the state unchanged.
int HAIOmniSimulator::UnitCommand(int command, int parameter1, Unit& unit, int number) {
    // Plain on counts as 100 percent; off and scenes count as 0, so brightening a scene by one
    // step gives level 10.
    const int level = unit.state >= 100 ? unit.state - 100 : unit.state == 1 ? 100 : 0;
    // Only plain on and off raise an event; levels and scenes show up when the unit status is next
    // asked for.
    if (command <= 1) SwitchUnit(unit, number, static_cast<std::uint8_t>(command));
    else if (command == 9 && parameter1 <= 100) unit.state = static_cast<std::uint8_t>(100 + parameter1);
    else if (command == 14 && parameter1 >= 2 && parameter1 <= 13) unit.state = static_cast<std::uint8_t>(parameter1);
    else if (command >= 17 && command <= 25) unit.state = static_cast<std::uint8_t>(100 + std::max(0, level - 10 * (command - 16)));
    else if (command >= 33) unit.state = static_cast<std::uint8_t>(100 + std::min(100, level + 10 * (command - 32)));
    else return kNegativeAcknowledge;
    return kAcknowledge;
}

void HAIOmniSimulator::SwitchUnit(Unit& unit, int number, std::uint8_t state) {
    unit.state = state;
    // The lowest bit carries bit 8 of the unit's number: unit 300 switched on gives 11, 44.
    Event(static_cast<std::uint8_t>(8 | (state ? 2 : 0) | (number >> 8 & 1)), static_cast<std::uint8_t>(number));
}

std::vector<std::uint8_t> HAIOmniSimulator::ZoneStatus(int first, int last) {
    std::vector<std::uint8_t> pairs;
    for (int number = first; number <= last; ++number) {
        std::uint8_t status = 0;
        if (number > ZoneCount()) {
            // Numbers after the last zone run on into the status points, so with 176 zones number
            // 177 is point 0.
            const auto point = statusPoints.find(number - ZoneCount() - 1);
            if (point != statusPoints.end()) status = point->second;
        } else if (const auto zone = zones.find(number); zone != zones.end()) {
            status = zone->second.status;
        }
        pairs.push_back(status);
        // The loop reading just follows the condition: 200 when either condition bit is set, 100
        // otherwise.
        pairs.push_back(status & 0x03 ? 200 : 100);
    }
    return pairs;
}

std::vector<std::string> HAIOmniSimulator::NameRecords() const {
    std::vector<std::string> frames;
    // An entry can exist without a name, as Remote and ZoneAt create zones on first use; such
    // zones are left out here. The maps keep each kind in ascending number.
    for (const auto& [number, zone] : zones)
        if (!zone.name.empty()) frames.push_back(Name(1, number, zone.name, 15));
    for (const auto& [number, unit] : units) frames.push_back(Name(2, number, unit.name, 12));
    for (const auto& [number, name] : buttons) frames.push_back(Name(3, number, name, 12));
    for (const auto& [number, thermostat] : thermostats) frames.push_back(Name(6, number, thermostat.name, 12));
    for (const auto& [number, name] : messages) frames.push_back(Name(7, number, name, 15));
    return frames;
}

std::vector<std::string> HAIOmniSimulator::SetupBlocks() const {
    const Memory* memory = MemoryOf(modelCode);
    if (!memory) return {};
    // Room for a full run of zones and a code record past the highest offset. Model 16 gives 3106
    // + 176 + 14 = 3296 bytes, sent as 26 blocks, the last of 96 bytes.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max({memory->zoneTypes, memory->zoneAreas, memory->lastCode}) + memory->zones + kCodeRecord), 0);
    std::copy(unitGroups.begin(), unitGroups.end(), bytes.begin() + memory->unitGroups);
    for (const auto& [number, zone] : zones) {
        // Zones beyond the model's range have no place in its memory, and writing them would
        // overrun other fields.
        if (number < 1 || number > memory->zones) continue;
        bytes[static_cast<std::size_t>(memory->zoneTypes + number - 1)] = zone.type;
        if (memory->zoneAreas >= 0) bytes[static_cast<std::size_t>(memory->zoneAreas + number - 1)] = zone.areas;
    }
    if (memory->areaCount >= 0) bytes[static_cast<std::size_t>(memory->areaCount)] = static_cast<std::uint8_t>(AreaCount());
    for (std::size_t i = 0; i < users.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(memory->firstCode) + i * kCodeRecord;
        // Users past the model's last code record are not written.
        if (at > static_cast<std::size_t>(memory->lastCode)) break;
        // The code is a number in two bytes, high first: 1234 is stored as 0x04, 0xD2.
        bytes[at] = static_cast<std::uint8_t>(users[i].code >> 8);
        bytes[at + 1] = static_cast<std::uint8_t>(users[i].code);
        bytes[at + 3] = users[i].areas;
    }
    std::vector<std::string> frames;
    for (std::size_t at = 0; at < bytes.size(); at += kBlock) {
        // Each block starts with its own address, high byte first, so the third one, at 256,
        // begins with 1, 0.
        std::vector<std::uint8_t> block{static_cast<std::uint8_t>(at >> 8), static_cast<std::uint8_t>(at)};
        block.insert(block.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + kBlock)));
        frames.push_back(Frame(kSetupData, block));
    }
    return frames;
}

}  // namespace qmtest

/*
 * Plays the thermostats' side of the Enviracom bus for tests. Received bytes are joined into
 * lines; each line is recorded, parsed, applied to the simulated state and answered with report
 * lines. Remote changes the same state from text commands and sends the reports unasked. The
 * selected fault distorts answers only, not what Remote sends. Checksums and temperature
 * conversions are its own code, not the driver's, so a change of the format has to be made on both
 * sides.
 */
#include "drivers/honeywelldrv/sim/enviracomsimulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace qmtest {

namespace {

constexpr int kRoomTemp = 0x12C0, kSchedule = 0x1F80, kFan = 0x22C0, kSystemSwitch = 0x22D0, kSetpoints = 0x2330,
              kEquipment = 0x3110, kClock = 0x313F, kOutdoorTemp = 0x1290, kHumidity = 0x1280;
// As a set point this word leaves the thermostat's value alone. Word also returns it for data too
// short to hold the field, so a missing set point changes nothing either.
constexpr int kUnchanged = 0x7FFF;

struct Message {
    char priority = 0, type = 0;
    int messageClass = 0, instance = 0;
    std::vector<int> data;
};

int Sum(char priority, int messageClass, int instance, char type, const std::vector<int>& data) {
    int sum = (priority == 'H' ? 0x80 : priority == 'M' ? 0x40 : 0) ^ (messageClass & 0xFF) ^ (messageClass >> 8 & 0xFF) ^ instance ^
              (type == 'C' ? 0x80 : type == 'R' ? 0x40 : 0) ^ static_cast<int>(data.size());
    for (int byte : data) sum ^= byte & 0xFF;
    return sum & 0xFF;
}

// A line the computer sent, when its fields are all there and its checksum matches.
bool Read(const std::string& line, Message* m) {
    // Fields are split at white space, not read at fixed offsets. Data bytes are appended, so the
    // message passed in must be a fresh one.
    std::istringstream in(line);
    std::string priority, messageClass, instance, type, length;
    if (!(in >> priority >> messageClass >> instance >> type >> length) || priority.size() != 1 || type.size() != 1) return false;
    // std::stoi throws on a field that does not start with a hex digit or is out of range; such a
    // line counts as unreadable.
    try {
        m->priority = priority[0];
        m->type = type[0];
        m->messageClass = std::stoi(messageClass, nullptr, 16);
        m->instance = std::stoi(instance, nullptr, 16);
        const int n = std::stoi(length, nullptr, 16);
        std::string field;
        for (int i = 0; i < n; ++i) {
            if (!(in >> field)) return false;
            m->data.push_back(std::stoi(field, nullptr, 16) & 0xFF);
        }
        if (!(in >> field)) return false;
        return std::stoi(field, nullptr, 16) == Sum(m->priority, m->messageClass, m->instance, m->type, m->data);
    } catch (const std::exception&) {
        return false;
    }
}

int Word(const std::vector<int>& data, std::size_t at) { return data.size() > at + 1 ? data[at] << 8 | data[at + 1] : kUnchanged; }

// The system switch's number of a mode word.
int ModeNumber(const std::string& word) {
    // The position is the number on the wire, so the order must stay: "heat" is 1, "off" 2.
    const char* names[] = {"emheat", "heat", "off", "cool", "auto"};
    for (int i = 0; i < 5; ++i)
        if (word == names[i]) return i;
    return -1;
}

}  // namespace

EnviracomSimulator::EnviracomSimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

// Adding an instance that exists already hands back the same thermostat with its state kept.
EnviracomSimulator::Thermostat& EnviracomSimulator::Add(int instance) { return m_thermostats[instance]; }

EnviracomSimulator::Thermostat* EnviracomSimulator::At(int instance) {
    const auto found = m_thermostats.find(instance);
    return found == m_thermostats.end() ? nullptr : &found->second;
}

// Compares whole lines as recorded, without CR or LF but with the checksum.
int EnviracomSimulator::Count(const std::string& line) const { return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line)); }

// 68 degrees give 36 * 100 / 1.8 = 2000.
int EnviracomSimulator::Hundredths(int fahrenheit) { return static_cast<int>(std::lround((fahrenheit - 32) * 100 / 1.8)); }

// Set points are kept as unsigned 16-bit words, so the cast restores the sign: FE0C is -500, which
// gives 23 degrees.
int EnviracomSimulator::Fahrenheit(int hundredths) { return static_cast<int>(std::lround(static_cast<std::int16_t>(hundredths) * 0.018 + 32)); }

std::string EnviracomSimulator::Line(char type, int messageClass, int instance, const std::vector<int>& data) {
    char field[32];
    std::snprintf(field, sizeof field, "M %04X %02X %c %02X", messageClass, instance, type, static_cast<int>(data.size()));
    std::string line = field;
    for (int byte : data) {
        std::snprintf(field, sizeof field, " %02X", byte & 0xFF);
        line += field;
    }
    std::snprintf(field, sizeof field, " %02X\r\n", Sum('M', messageClass, instance, type, data));
    return line + field;
}

std::string EnviracomSimulator::Receive(const std::string& bytes) {
    std::string answer;
    for (char c : bytes) {
        // An unfinished line stays in m_pending for the next call.
        if (c != '\r' && c != '\n') {
            m_pending.push_back(c);
            continue;
        }
        // The LF after a CR finds nothing pending, so CR LF ends one line and not two.
        if (m_pending.empty()) continue;
        // Recorded before it is parsed, so lines that get no answer are counted as well.
        m_lines.push_back(m_pending);
        answer += Answer(m_pending);
        m_pending.clear();
    }
    return answer;
}

std::string EnviracomSimulator::Equipment(int instance) const {
    // Throws for an unknown instance, so callers look the thermostat up first.
    const Thermostat& t = m_thermostats.at(instance);
    int status = t.fan ? 0x02 : 0;
    // The room temperature is in whole degrees Fahrenheit, the set points in hundredths Celsius.
    // In mode 1 with the room at 66 and heat at 2000 (68 degrees) the status is 0x11, or 0x13 with
    // the fan on. In mode 4 heating is tested first.
    if ((t.mode == 1 || t.mode == 4) && t.roomTemp < Fahrenheit(t.heat)) status |= 0x11;
    else if ((t.mode == 3 || t.mode == 4) && t.roomTemp > Fahrenheit(t.cool)) status |= 0x01;
    return Line('R', kEquipment, instance, {0, 0, status});
}

std::string EnviracomSimulator::Report(int messageClass, int instance) {
    // The system-wide switch belongs to no thermostat, so it is reported before the lookup that
    // would fail for instance 0.
    if (messageClass == kSystemSwitch && instance == 0) return Line('R', kSystemSwitch, 0, {m_nSystemMode, 0x40, 0});
    const Thermostat* t = At(instance);
    if (!t || t->silent) return "";
    switch (messageClass) {
        case kRoomTemp: return Line('R', kRoomTemp, instance, {t->roomTemp & 0xFF, 0, 0, 0});
        case kSetpoints:
            return Line('R', kSetpoints, instance, {t->heat >> 8 & 0xFF, t->heat & 0xFF, t->programState, t->cool >> 8 & 0xFF, t->cool & 0xFF, 0, 0, 0});
        case kFan: return Line('R', kFan, instance, {t->fan, 0});
        case kSystemSwitch: return Line('R', kSystemSwitch, instance, {t->mode, 0, 0});
        default: return "";
    }
}

std::string EnviracomSimulator::Faulty(const std::string& answer) const {
    if (answer.empty()) return answer;
    switch (m_fault) {
        case Fault::kBracketLines: return "[Enviracom busy]\r\n" + answer;
        // The fourth character from the end is the checksum's first digit, before its second digit
        // and CR LF. It is replaced by a different one, so the sum is sure to be wrong; of two
        // lines only the last is spoiled.
        case Fault::kWrongChecksum: return answer.substr(0, answer.size() - 4) + (answer[answer.size() - 4] == '0' ? "1" : "0") + answer.substr(answer.size() - 3);
        // Both lines are too short for the driver's parser: the first lacks a length field, and 18
        // characters cannot hold even one data byte and the checksum, which need 20.
        case Fault::kShortLines: return "M 22C0 05\r\n" + answer.substr(0, 18) + "\r\n";
        default: return answer;
    }
}

std::string EnviracomSimulator::Answer(const std::string& line) {
    Message m;
    if (!Read(line, &m)) return "";
    // The clock is stored whatever the instance and gets no answer.
    if (m.messageClass == kClock) {
        m_clock = m.data;
        return "";
    }
    const bool all = m.instance == 0;
    Thermostat* t = At(m.instance);
    if (!all && (!t || t->silent)) return "";
    if (m.type == 'Q') {
        if (m.messageClass != kSchedule) return Faulty(Report(m.messageClass, m.instance));
        if (m.data.empty()) return "";
        // A copy, so the wrong bit set below does not reach the stored entry. Entries are kept by
        // thermostat and first data byte; one never uploaded is reported as that byte and seven
        // zeros.
        std::vector<int> entry = m_schedule[m.instance][m.data[0]];
        if (entry.size() != 8) entry = {m.data[0], 0, 0, 0, 0, 0, 0, 0};
        if (m_bWrongValidation) entry[7] ^= 0x04;
        return Faulty(Line('R', kSchedule, m.instance, entry));
    }
    if (m.type != 'C') return "";
    std::string answer;
    switch (m.messageClass) {
        case kSetpoints:
            if (!t) return "";
            // Each set point is taken by itself, so a change can carry one and leave the other at
            // 7FFF. The program state is taken in either case.
            if (Word(m.data, 0) != kUnchanged) t->heat = Word(m.data, 0);
            if (Word(m.data, 3) != kUnchanged) t->cool = Word(m.data, 3);
            if (m.data.size() > 2) t->programState = m.data[2];
            // Two lines in one answer: the report of the class that was sent, then the equipment
            // status that follows from the new values.
            answer = Report(kSetpoints, m.instance) + Equipment(m.instance);
            break;
        case kFan:
            if (!t || m.data.empty()) return "";
            t->fan = m.data[0];
            answer = Report(kFan, m.instance) + Equipment(m.instance);
            break;
        case kSystemSwitch:
            if (m.data.empty()) return "";
            if (all) {
                m_nSystemMode = m.data[0] & 0x0F;
                // A change to instance 0 reaches silent thermostats too.
                for (auto& [instance, each] : m_thermostats) each.mode = m_nSystemMode;
            } else {
                t->mode = m.data[0] & 0x0F;
            }
            answer = Report(kSystemSwitch, m.instance);
            break;
        case kSchedule:
            if (!t || m.data.size() != 8) return "";
            // The stored entry is echoed unchanged, and later queries for the same first byte
            // return it.
            m_schedule[m.instance][m.data[0]] = m.data;
            answer = Line('R', kSchedule, m.instance, m.data);
            break;
        default: return "";
    }
    return Faulty(answer);
}

bool EnviracomSimulator::Remote(const std::string& line) {
    std::istringstream in(line);
    std::string word, value;
    int instance = 0;
    if (!(in >> word)) return false;
    std::string report;
    {
        // The state is changed and the report built under the lock; the block ends before Send is
        // called.
        auto lock = Lock();
        if (word == "outdoor" || word == "humidity") {
            int number = 0;
            if (!(in >> number)) return false;
            // "outdoor 0" gives -1778 hundredths, sent as the bytes F9 0E.
            report = word == "outdoor" ? Line('R', kOutdoorTemp, 0, {Hundredths(number) >> 8 & 0xFF, Hundredths(number) & 0xFF})
                                       : Line('R', kHumidity, 0, {number & 0xFF});
        } else {
            if (!(in >> instance)) return false;
            Thermostat* t = At(instance);
            if (!t) return false;
            in >> value;
            // The number is converted before anything is assigned, so a bad one returns false and
            // leaves the thermostat as it was.
            try {
                if (word == "temp") t->roomTemp = std::stoi(value), report = Report(kRoomTemp, instance);
                // A set point changed on its keys holds the program until its next period.
                else if (word == "heat") t->heat = Hundredths(std::stoi(value)), t->programState = 1, report = Report(kSetpoints, instance);
                else if (word == "cool") t->cool = Hundredths(std::stoi(value)), t->programState = 1, report = Report(kSetpoints, instance);
                else if (word == "hold") t->programState = 2, report = Report(kSetpoints, instance);
                else if (word == "run") t->programState = 0, report = Report(kSetpoints, instance);
                else if (word == "fan") t->fan = value == "on" ? 200 : 0, report = Report(kFan, instance);
                else if (word == "mode" && ModeNumber(value) >= 0) t->mode = ModeNumber(value), report = Report(kSystemSwitch, instance);
                else if (word == "silent") t->silent = true;
                else if (word == "answer") t->silent = false;
                else return false;
            } catch (const std::exception&) {
                return false;
            }
            // A silent thermostat still takes the change, but its report is empty, so no equipment
            // line is added.
            if (!report.empty() && word != "silent") report += Equipment(instance);
        }
    }
    // With nothing to send, as after "silent" or "answer", the command still counts as done.
    return report.empty() || Send(report);
}

}  // namespace qmtest

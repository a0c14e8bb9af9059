/*
 * Plays the panel's side of the serial line, keeping its own zones, users and arming states.
 * Receive cuts the incoming bytes into packets and Answer checks each one, records it and builds
 * the reply from that state. Remote stands for keypads and sensors: it changes the same state
 * under the lock and sends the report unasked. Arming from either side goes through ArmingChange,
 * so both give the same event. The m_bFbp flag picks the event layout, the event codes and the
 * form of the arm commands.
 */
#include "drivers/ademcodrv/sim/vistasimulator.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "tests/support/crlfpackets.h"

namespace qmtest {

namespace {

// The panel's event codes: 128BP, 128FBP.
struct EventCodes {
    int away, stay, disarm, fault, restore;
};
constexpr EventCodes kVistaCodes{0x18, 0x15, 0x16, 0x2B, 0x2C};
constexpr EventCodes kFbpCodes{0x07, 0xB7, 0x08, 0xF5, 0xF6};

// Pads with zeros to the width but never cuts: a value too large for it comes out longer.
std::string Hex(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", width, value);
    return text;
}

// The checksum is what brings the byte sum to a multiple of 256. For "08as00" the sum is 412, 412
// & 0xff is 156, and 256 - 156 = 100, sent as 64. The outer mask turns 256 into 0 when the sum is
// already a multiple.
int Sum(const std::string& text) {
    unsigned sum = 0;
    for (char c : text) sum += static_cast<unsigned char>(c);
    return static_cast<int>((256 - (sum & 0xff)) & 0xff);
}

bool Digits(const std::string& text) { return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos; }

}  // namespace

VistaSimulator::VistaSimulator(bool fbp) : m_bFbp(fbp), m_wire(*this, DeviceWire::Transport::kSerial) { m_arming.fill('D'); }

void VistaSimulator::SetUpDemoHouse(const std::string& code) {
    const char* names[] = {"Front Door", "Back Door", "Living Room Motion", "Garage Door"};
    for (int zone = 1; zone <= 4; ++zone) ZoneAt(zone) = {1, names[zone - 1], false, false};
    AddUser(1, code, 1);
}

std::string VistaSimulator::Packet(char type, char subtype, const std::string& data) {
    // The length counts itself, the two type letters, the data, the "00" and the checksum, 8
    // characters besides the data, but not the CR LF. A report on 96 zones has length 104, sent as
    // 68.
    std::string text = Hex(static_cast<int>(data.size()) + 8, 2);
    text += type;
    text += subtype;
    text += data + "00";
    return text + Hex(Sum(text), 2) + "\r\n";
}

// The FBP form puts the partition at 8, where ProcessEvent reads it, and is 2 + 3 + 3 + 1 + 10 =
// 19 characters long. The other sends the number less one and no partition: a fault on zone 2
// starts "2B01".
std::string VistaSimulator::Event(int code, int number, int partition) const {
    if (m_bFbp) return Packet('n', 'q', Hex(code, 2) + Hex(number, 3) + "000" + Hex(partition, 1) + std::string(10, '0'));
    return Packet('N', 'Q', Hex(code, 2) + Hex(number - 1, 2) + std::string(8, '0'));
}

// Columns: P and the partition, the time and date, the keyword from 14, the number at 33-35,
// the kind at 44, the name from 50 in 16 characters.
std::string VistaSimulator::Printed(const std::string& keyword, int partition, int number, char kind, const std::string& name) {
    // 66 columns: the name's 16 start at 50.
    std::string line(66, ' ');
    line.replace(0, 2, "P" + std::to_string(partition % 10));
    line.replace(3, 11, "12:00 12/17");
    line.replace(14, keyword.size(), keyword);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", number % 1000);
    line.replace(33, 3, digits);
    line[44] = kind;
    line.replace(50, std::min<std::size_t>(name.size(), 16), name.substr(0, 16));
    return line + "\r\n";
}

int VistaSimulator::Count(const std::string& typeAndSubtype) const { return CountPackets(m_lines, typeAndSubtype); }

std::string VistaSimulator::Receive(const std::string& bytes) {
    return AnswerPackets(m_pending, bytes, 256, [&](const std::string& packet) { return Answer(packet); });
}

std::string VistaSimulator::Answer(const std::string& packet) {
    // Eight characters are the shortest packet, one without data, and make the substr calls below
    // valid. A bad packet gets no reply, as if it hadn't been heard.
    if (packet.size() < 8 || packet.substr(packet.size() - 2) != Hex(Sum(packet.substr(0, packet.size() - 2)), 2)) return {};
    const std::string head = packet.substr(0, 2);
    // The digits are checked before std::stoi, which throws on text that isn't a number;
    // lower-case digits are refused.
    if (head.find_first_not_of("0123456789ABCDEF") != std::string::npos || std::stoi(head, nullptr, 16) != static_cast<int>(packet.size()))
        return {};
    // Recorded once it is valid, so requests that get no reply are counted too.
    m_lines.push_back(packet);
    const std::string request = packet.substr(2, 2), data = packet.substr(4, packet.size() - 8);
    std::string text;
    if (request == "as") {
        for (int partition = 1; partition <= 8; ++partition) {
            bool used = false;
            for (const Zone& zone : m_zones) used = used || zone.partition == partition;
            for (const auto& [number, user] : m_users) used = used || user.partition == partition;
            // A partition that no zone or user belongs to reports 'N'. The demo house, with
            // everything in partition 1, starts as "DNNNNNNN".
            text += used ? ArmingAt(partition) : 'N';
        }
        return Packet('A', 'S', text);
    }
    if (request == "zs") {
        // Only the fault and bypass bits are simulated: a zone with both gives '9'.
        for (const Zone& zone : m_zones) text += Hex((zone.faulted ? 1 : 0) | (zone.bypassed ? 8 : 0), 1);
        return Packet('Z', 'S', text);
    }
    if (request == "zp") {
        for (const Zone& zone : m_zones) text += static_cast<char>('0' + zone.partition % 10);
        return Packet('Z', 'P', text);
    }
    if (request == "aa" || request == "ah" || request == "ad") return Arm(request[1], data);
    return {};
}

// Takes two digits of user number and the four-digit code; the FBP form adds 0, the partition and
// six more zeros. A wrong length, user, code or filler gets no reply and changes nothing.
std::string VistaSimulator::Arm(char subtype, const std::string& data) {
    const std::size_t length = m_bFbp ? 14 : 6;
    if (data.size() != length || !Digits(data)) return {};
    const int number = std::stoi(data.substr(0, 2));
    const auto user = m_users.find(number);
    if (user == m_users.end() || user->second.code != data.substr(2, 4)) return {};
    if (m_bFbp && data.substr(6, 1) + data.substr(8) != "0000000") return {};
    // Only the FBP command names its partition; otherwise the user's own is armed.
    const int partition = m_bFbp ? data[7] - '0' : user->second.partition;
    if (partition < 1 || partition > 8) return {};
    return ArmingChange(partition, subtype == 'a' ? 'A' : subtype == 'h' ? 'H' : 'D', number);
}

std::string VistaSimulator::ArmingChange(int partition, char state, int user) {
    ArmingAt(partition) = state;
    const EventCodes& codes = m_bFbp ? kFbpCodes : kVistaCodes;
    return Event(state == 'A' ? codes.away : state == 'H' ? codes.stay : codes.disarm, user, partition);
}

std::string VistaSimulator::ZoneChange(int zone, bool faulted) {
    Zone& z = ZoneAt(zone);
    z.faulted = faulted;
    const EventCodes& codes = m_bFbp ? kFbpCodes : kVistaCodes;
    // The printer line goes out ahead of the event, both in one string.
    return Printed(faulted ? " FAULT " : " RESTORE ", z.partition, zone, 'S', z.name) + Event(faulted ? codes.fault : codes.restore, zone, z.partition);
}

bool VistaSimulator::Remote(const std::string& line) {
    std::istringstream in(line);
    std::string word, mode;
    // Partition 1 stands when an event line names none, since a read at the end of the line leaves
    // the variable unchanged.
    int first = 0, second = 0, third = 1;
    in >> word;
    std::string report;
    {
        auto lock = Lock();
        // A zone without a partition is refused, and the line then falls through to the false at
        // the end.
        if ((word == "fault" || word == "restore") && in >> first && first >= 1 && first <= 96 && ZoneAt(first).partition) {
            report = ZoneChange(first, word == "fault");
        } else if (word == "arm" && in >> first >> mode && first >= 1 && first <= 8 && (mode == "away" || mode == "stay")) {
            report = ArmingChange(first, mode == "away" ? 'A' : 'H', 1);
        } else if (word == "disarm" && in >> first && first >= 1 && first <= 8) {
            report = ArmingChange(first, 'D', 1);
        } else if (word == "event" && in >> std::hex >> first >> std::dec >> second && first >= 0 && first <= 0xFF && second >= 0 && second <= 0xFFF) {
            in >> third;
            report = Event(first, second, third % 16);
        } else if (word == "garbage") {
            // The length says 11 but there are 8 characters, the checksum would have to be 3A, and
            // there is no leading 'P'.
            report = "0Bzz00FF\r\n";
        } else if (word == "silent" || word == "answer") {
            // Released first, so that SetAnswering, like Send below, is called without the lock
            // held.
            lock.unlock();
            SetAnswering(word == "answer");
            return true;
        } else {
            return false;
        }
    }
    return Send(report);
}

}  // namespace qmtest

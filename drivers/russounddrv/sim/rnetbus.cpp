#include "drivers/russounddrv/sim/rnetbus.h"

#include <algorithm>

namespace qmtest {

namespace {

constexpr std::uint8_t kStart = 0xF0;
constexpr std::uint8_t kEscape = 0xF1;
constexpr std::uint8_t kEnd = 0xF7;
constexpr int kBusZone = 0x7D;

int Checksum(const std::string& line) {
    unsigned sum = 0;
    for (unsigned char c : line) sum += c;
    return static_cast<int>((sum + line.size()) & 0x7F);
}

RNETBus::Bytes Unescape(const std::string& line) {
    RNETBus::Bytes out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(line[i]);
        if (c == kEscape && i + 1 < line.size())
            out.push_back(static_cast<std::uint8_t>(~static_cast<std::uint8_t>(line[++i])));
        else
            out.push_back(c);
    }
    return out;
}

// A set-data message's header: packet 1 of 1 and the data length.
void SetDataHeader(RNETBus::Bytes& m, int length) {
    for (int b : {0, 0, 1, 0, length & 0xFF, length >> 8}) m.push_back(static_cast<std::uint8_t>(b));
}

}  // namespace

RNETBus::RNETBus(int count, int zones) {
    for (int c = 0; c < count; ++c) controllers[c] = std::vector<Zone>(static_cast<std::size_t>(zones));
}

int RNETBus::Count(std::uint8_t type) const {
    return static_cast<int>(
        std::count_if(messages.begin(), messages.end(), [type](const Bytes& m) { return m.size() > 7 && m[7] == type; }));
}

std::string RNETBus::Frame(const Bytes& unescaped) {
    std::string line(1, static_cast<char>(kStart));
    for (std::uint8_t b : unescaped) {
        if (b & 0x80) {
            line += static_cast<char>(kEscape);
            line += static_cast<char>(static_cast<std::uint8_t>(~b));
        } else {
            line += static_cast<char>(b);
        }
    }
    line += static_cast<char>(Checksum(line));
    line += static_cast<char>(kEnd);
    return line;
}

std::string RNETBus::TunerText(int tunerId, int field, const std::string& text) {
    Bytes m = {0x7D, 0x00, 0x79, 0x00, kBusZone, static_cast<std::uint8_t>(tunerId), 0x00, 2, 1, 1, 2, 1, 1};
    SetDataHeader(m, static_cast<int>(text.size()) + 3);
    for (int b : {tunerId, field, 0}) m.push_back(static_cast<std::uint8_t>(b));
    m.insert(m.end(), text.begin(), text.end());
    m.push_back(0);
    return Frame(m);
}

std::string RNETBus::PeripheralText(int rnetId, int field, const std::string& text, int dataLength) {
    Bytes m = {0x7D, 0x00, 0x79, 0x00, kBusZone, static_cast<std::uint8_t>(rnetId - 1), 0x00, 2, 1, 1, 2, 1, 1};
    SetDataHeader(m, dataLength >= 0 ? dataLength : static_cast<int>(text.size()) + 4);
    for (int b : {rnetId - 1, field, 0}) m.push_back(static_cast<std::uint8_t>(b));
    m.insert(m.end(), text.begin(), text.end());
    m.push_back(0);
    return Frame(m);
}

std::string RNETBus::StatusVolume(int controller, int zone, int level) {
    return Frame({static_cast<std::uint8_t>(controller), static_cast<std::uint8_t>(zone), 0x70,
                  static_cast<std::uint8_t>(controller), static_cast<std::uint8_t>(zone), 0x7F, 0x06,
                  static_cast<std::uint8_t>(level), 0, 0, 0, 0x10});
}

std::string RNETBus::StatusSource(int controller, int zone, int source) {
    return Frame({static_cast<std::uint8_t>(controller), static_cast<std::uint8_t>(zone), 0x70,
                  static_cast<std::uint8_t>(controller), static_cast<std::uint8_t>(zone), 0x7F, 0x06, 0x49,
                  static_cast<std::uint8_t>(source), 0, 0, 0x05});
}

std::string RNETBus::KeypadKey(int controller, int zone, int key) {
    return Frame({static_cast<std::uint8_t>(controller), 0x00, 0x7F, static_cast<std::uint8_t>(controller),
                  static_cast<std::uint8_t>(zone), 0x70, 0x05, 3, 2, 0, 0, 2, 4, 3, static_cast<std::uint8_t>(key), 0, 0,
                  0, 0, 0, 1});
}

std::string RNETBus::SourceKeypadKey(int controller, int zone, int keypad, int x) {
    return Frame({static_cast<std::uint8_t>(controller), 0x00, 0x7D, static_cast<std::uint8_t>(controller),
                  static_cast<std::uint8_t>(zone), static_cast<std::uint8_t>(keypad), 0x05, 0, 0, 0xBF, 0, 0, 0,
                  static_cast<std::uint8_t>(x), 0, 1});
}

std::string RNETBus::MenuChange(int controller, int zone, int layout) {
    return Frame({static_cast<std::uint8_t>(controller), static_cast<std::uint8_t>(zone), 0x70, 0x00, kBusZone, 0x00,
                  0x05, 2, 1, 0, 2, 1, 0, 0x10, 0, 0, 0, static_cast<std::uint8_t>(layout), 0, 1});
}

std::string RNETBus::MenuText(int controller, int zone, int row, int layout, const std::string& text) {
    Bytes m = {static_cast<std::uint8_t>(controller), static_cast<std::uint8_t>(zone), 0x70, 0x00, kBusZone, 0x00,
               0x00, 2, 1, 1, 2, 1, 1};
    SetDataHeader(m, static_cast<int>(text.size()) + 4);
    // The row's code less 26 names the row.
    for (int b : {0x10, row - 26, layout}) m.push_back(static_cast<std::uint8_t>(b));
    m.insert(m.end(), text.begin(), text.end());
    m.push_back(0);
    return Frame(m);
}

std::string RNETBus::AllZone(int controller, int zone, int logicalId) {
    const Zone& z = ZoneAt(controller, zone);
    Bytes m = {static_cast<std::uint8_t>(controller), 0x00, 0x70, static_cast<std::uint8_t>(controller), 0x00, 0x7F,
               0x00, 0, 4, 2, 0, static_cast<std::uint8_t>(logicalId), 0x07};
    SetDataHeader(m, 12);
    for (int b : {z.power, z.source, z.volume, z.bass, z.treble, z.loudness, 0, 0, 0, 0, 0, 0})
        m.push_back(static_cast<std::uint8_t>(b));
    return Frame(m);
}

std::string RNETBus::Receive(const std::string& bytes) {
    bytesIn += bytes.size();
    m_pending += bytes;
    std::string answer;
    for (;;) {
        const std::size_t start = m_pending.find(static_cast<char>(kStart));
        if (start == std::string::npos) {
            m_pending.clear();
            break;
        }
        const std::size_t end = m_pending.find(static_cast<char>(kEnd), start + 1);
        if (end == std::string::npos) {
            m_pending.erase(0, start);
            break;
        }
        const std::string line = m_pending.substr(start, end - start + 1);
        m_pending.erase(0, end + 1);
        if (line.size() < 3 || Checksum(line.substr(0, line.size() - 2)) != static_cast<unsigned char>(line[line.size() - 2]))
            ++badChecksums;
        Bytes message = Unescape(line);
        messages.push_back(message);
        answer += Take(message);
    }
    return answering && !answer.empty() ? Out(answer) : std::string();
}

std::string RNETBus::Out(const std::string& bytes) {
    const std::string all = noise + bytes;
    if (!split || all.size() < 2) {
        bytesOut += all.size();
        return all;
    }
    m_later.push_back(all.substr(all.size() / 2));
    bytesOut += all.size() / 2;
    return all.substr(0, all.size() / 2);
}

std::string RNETBus::Due() {
    if (m_later.empty()) return {};
    std::string next = m_later.front();
    m_later.pop_front();
    bytesOut += next.size();
    return next;
}

std::string RNETBus::Take(const Bytes& m) {
    if (m.size() < 10) return {};
    switch (m[7]) {
        case 0x01: return Request(m);
        case 0x02: ++acknowledgements; return {};
        case 0x05: Event(m); return {};
        case 0x00: SetData(m); return {};
        default: return {};
    }
}

// A request for a zone value: the reply comes from the controller, to the keypad that asked.
std::string RNETBus::Request(const Bytes& m) {
    if (m.size() < 16 || m[8] != 4 || m[9] != 2) return {};
    const int ctl = m[1];
    const int zone = m[11];
    const int item = m[12];
    if (!controllers.count(ctl)) return {};
    if (item == 0x07) {
        const int index = zone % 8;
        if (index >= static_cast<int>(controllers[ctl].size())) return {};
        return AllZone(ctl, index, zone);
    }
    if (zone >= static_cast<int>(controllers[ctl].size())) return {};
    const Zone& z = ZoneAt(ctl, zone);
    return ZoneValue(ctl, zone, item, item == 0x06 ? z.power : item == 0x02 ? z.source : z.volume, m[6]);
}

std::string RNETBus::ZoneValue(int controller, int zone, int item, int value, int keypad) {
    Bytes reply = {static_cast<std::uint8_t>(controller), 0x00, static_cast<std::uint8_t>(keypad),
                   static_cast<std::uint8_t>(controller), 0x00, 0x7F, 0x00, 0, 4, 2, 0, static_cast<std::uint8_t>(zone),
                   static_cast<std::uint8_t>(item)};
    SetDataHeader(reply, 1);
    reply.push_back(static_cast<std::uint8_t>(value));
    return Frame(reply);
}

void RNETBus::Event(const Bytes& m) {
    if (m.size() < 20) return;
    const int ctl = m[1];
    if (m[2] == kBusZone) {
        if (m.size() >= 23) TunerKey(m[3], m[14]);
        return;
    }
    const int sourceZone = m[5];
    const int id = m[12];
    const int stamp = m[14];
    const int data = m[16];
    if (ctl == 0x7E && id == 0xDD) {
        for (auto& [number, zones] : controllers)
            for (Zone& z : zones) z.power = stamp;
        return;
    }
    if (!controllers.count(ctl)) return;
    auto& zones = controllers[ctl];
    auto zoneAt = [&](int i) -> Zone* { return i >= 0 && i < static_cast<int>(zones.size()) ? &zones[i] : nullptr; };
    switch (id) {
        case 0xDC:
            if (Zone* z = zoneAt(data)) z->power = stamp;
            break;
        case 0xC1:
            if (missSelects > 0) {
                --missSelects;
                break;
            }
            if (Zone* z = zoneAt(sourceZone)) {
                z->source = data;
                z->power = 1;
            }
            break;
        case 0xDE:
            if (Zone* z = zoneAt(data)) z->volume = stamp;
            break;
        case 0x6C:
            if (Zone* z = zoneAt(sourceZone)) z->power = !z->power;
            break;
        case 0xBF:
            if (Zone* z = zoneAt(sourceZone)) z->keys.push_back(data);
            break;
        default:
            if (Zone* z = zoneAt(sourceZone)) z->keys.push_back(id);
            break;
    }
}

void RNETBus::SetData(const Bytes& m) {
    if (m.size() < 12 || !controllers.count(m[1])) return;
    auto& zones = controllers[m[1]];
    // A keypad text: the target zone's keypads show it.
    if (m[8] == 2 && m[9] == 1 && m[10] == 1 && m.size() >= 36) {
        if (m[2] < zones.size()) zones[m[2]].keypadText = std::string(m.begin() + 21, m.begin() + 33).c_str();
        return;
    }
    // A zone's tone, loudness or party mode: path 02 00 zone 00 type.
    if (m[8] != 5 || m.size() < 24) return;
    const int zone = m[11];
    const int type = m[13];
    const int value = m[21];
    if (zone >= static_cast<int>(zones.size())) return;
    Zone& z = zones[static_cast<std::size_t>(zone)];
    if (type == 0) z.bass = value;
    if (type == 1) z.treble = value;
    if (type == 2) z.loudness = value;
    if (type == 7) z.partyMode = value;
}

// A tuner keyed like a keypad: 23 opens a direct entry, the digits follow (10 is "0").
void RNETBus::TunerKey(int id, int key) {
    Tuner& tuner = tuners[id];
    tuner.keys.push_back(key);
    if (key == 23) {
        tuner.entering = true;
        tuner.entry.clear();
    } else if (key >= 1 && key <= 10 && tuner.entering) {
        tuner.entry += static_cast<char>('0' + key % 10);
    } else {
        tuner.entering = false;
        if (key == 58) tuner.on = 1;
        if (key == 59) tuner.on = 0;
        if (key == 73) tuner.band = "FM";
        if (key == 74) tuner.band = "AM";
    }
}

}  // namespace qmtest

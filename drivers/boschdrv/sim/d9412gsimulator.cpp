#include "drivers/boschdrv/sim/d9412gsimulator.h"

#include <sstream>

#include "tests/support/hexpairs.h"

namespace qmtest {

namespace {

constexpr int kAck = 250;
constexpr int kNack = 252;
constexpr std::uint8_t kArmKey = 10;
constexpr std::uint8_t kSilenceKey = 12;
constexpr std::uint8_t kEnterKey = 14;

std::uint8_t Check(const std::string& bytes, std::size_t n) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += static_cast<unsigned char>(bytes[i]);
    return static_cast<std::uint8_t>(~sum & 0xff);
}

std::string Refusal(int error) { return D9412GSimulator::Frame(kNack, {static_cast<std::uint8_t>(error)}); }

// The area state an arming function gives, from the keypad (1, 11, 3, 2) or the automation
// command (2-5); 0 for none.
int KeypadArming(const std::string& function) {
    if (function == "1") return 1;
    if (function == "11") return 9;
    if (function == "3") return 3;
    if (function == "2") return 2;
    return 0;
}

}  // namespace

D9412GSimulator::D9412GSimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

void D9412GSimulator::SetUpDemoHouse(const std::string& code) {
    AreaAt(1).state = kDisarmed;
    const char* texts[] = {"FRONT DOOR", "BACK DOOR", "LIVING MOTION", "GARAGE DOOR", "POINT 5", "POINT 6", "POINT 7", "POINT 8"};
    for (int point = 1; point <= 8; ++point) {
        PointAt(point).configuration = 0;
        PointAt(point).text = texts[point - 1];
    }
    AddUserCode(code);
}

std::string D9412GSimulator::Frame(int code, const std::vector<std::uint8_t>& data) {
    std::string frame(1, static_cast<char>(code));
    frame += static_cast<char>(data.size() + 1);
    frame.append(data.begin(), data.end());
    return frame + static_cast<char>(Check(frame, frame.size()));
}

int D9412GSimulator::Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : m_lines) n += line.compare(0, prefix.size(), prefix) == 0;
    return n;
}

std::string D9412GSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (m_pending.size() >= 3) {
        const std::size_t length = static_cast<unsigned char>(m_pending[1]) + 2u;
        if (m_pending.size() < length) break;
        if (Check(m_pending, length - 1) == static_cast<unsigned char>(m_pending[length - 1]))
            out += Answer(std::vector<std::uint8_t>(m_pending.begin(), m_pending.begin() + static_cast<long>(length)));
        m_pending.erase(0, length);
    }
    if (m_pending.size() > 1000) m_pending.clear();
    return Out(out);
}

std::string D9412GSimulator::Due() {
    std::string rest;
    rest.swap(m_due);
    return rest;
}

// A reply spoilt or split on demand.
std::string D9412GSimulator::Out(std::string reply) {
    if (reply.empty()) return reply;
    if (m_bSpoil) {
        m_bSpoil = false;
        reply.back() = static_cast<char>(reply.back() ^ 0x5A);
    }
    if (m_bSplit && reply.size() > 3) {
        m_bSplit = false;
        m_due = reply.substr(3);
        reply.resize(3);
    }
    return reply;
}

std::string D9412GSimulator::Answer(const std::vector<std::uint8_t>& frame) {
    m_lines.push_back(HexPairs(frame));
    const std::vector<std::uint8_t> data(frame.begin() + 2, frame.end() - 1);
    const auto point = [&](std::size_t at) { return data.size() > at && data[at] >= 1 && data[at] <= 248 ? data[at] : 0; };
    switch (frame[0]) {
        case 0x75: return Request(data);
        case 0x76: {
            const int p = point(1);
            if (data.size() != 2 || (data[0] != 17 && data[0] != 18)) return Refusal(kBadRequest);
            if (!p || PointAt(p).configuration == 3) return Refusal(kNoSuchPoint);
            PointAt(p).bypassed = data[0] == 17;
            return Frame(kAck, {});
        }
        case 0x77: {
            static constexpr int kStates[] = {1, 9, 3, 2};
            if (data.size() != 2 || data[0] < 2 || data[0] > 5 || data[1] < 1 || data[1] > 8) return Refusal(kBadRequest);
            Area& area = AreaAt(data[1]);
            if (!area.state) return Refusal(kBadRequest);
            if (!Ready(data[1])) return Refusal(kNotReady);
            area.state = kStates[data[0] - 2];
            return Frame(kAck, {});
        }
        case 0x78: return Keys(data);
        default: return Refusal(kBadRequest);
    }
}

std::string D9412GSimulator::Request(const std::vector<std::uint8_t>& data) {
    if (data.size() == 8 && data[0] == 5 && data[1] == 29) return CombinedStatus();
    if (data.size() == 2 && data[0] == 1 && data[1] == 9) return PointConfiguration();
    if (data.size() == 2 && data[0] == 4 && data[1] >= 1 && data[1] <= 248) {
        std::string text = PointAt(data[1]).text;
        text.resize(16, ' ');
        return Frame(13, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    return Refusal(kBadRequest);
}

// The keypad of an area: its keys up to enter or silence.
std::string D9412GSimulator::Keys(const std::vector<std::uint8_t>& data) {
    if (data.size() < 4 || data[0] != 16 || data[1] > 7) return Refusal(kBadRequest);
    const int number = data[1] + 1;
    Area& area = AreaAt(number);
    if (!area.state) return Refusal(kBadRequest);
    const bool arming = data[2] == kArmKey;
    std::string digits;
    for (std::size_t i = arming ? 3 : 2; i + 1 < data.size(); ++i) {
        if (data[i] > 9) return Refusal(kBadRequest);
        digits += static_cast<char>('0' + data[i]);
    }
    const std::uint8_t last = data.back();
    if (!arming) {
        if (!m_codes.count(digits) || (last != kEnterKey && last != kSilenceKey)) return Refusal(kBadCode);
        if (last == kEnterKey) area.state = kDisarmed;
        else area.burglary = area.fire = false;
        return Frame(kAck, {});
    }
    if (last != kEnterKey) return Refusal(kBadRequest);
    for (const std::string& code : m_codes) {
        if (digits.size() <= code.size() || digits.compare(digits.size() - code.size(), code.size(), code) != 0) continue;
        const int state = KeypadArming(digits.substr(0, digits.size() - code.size()));
        if (!state) continue;
        if (!Ready(number)) return Refusal(kNotReady);
        area.state = state;
        return Frame(kAck, {});
    }
    return Refusal(kBadCode);
}

bool D9412GSimulator::Ready(int area) const {
    for (const Point& point : m_points)
        if (point.configuration != 3 && point.area == area && point.faulted && !point.bypassed) return false;
    return true;
}

std::string D9412GSimulator::CombinedStatus() const {
    std::vector<std::uint8_t> data(80, 0);
    data[0] = 29;
    data[1] = static_cast<std::uint8_t>(m_faultWord >> 8);
    data[2] = static_cast<std::uint8_t>(m_faultWord & 0xff);
    for (int area = 1; area <= 8; ++area) {
        const Area& a = m_areas[static_cast<std::size_t>(area - 1)];
        const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (area - 1));
        data[static_cast<std::size_t>(2 + area)] = static_cast<std::uint8_t>(a.state);
        if (a.state && !Ready(area)) data[11] |= bit;
        if (a.fire) data[12] |= bit;
        if (a.burglary) data[13] |= bit;
    }
    for (int point = 1; point <= 248; ++point) {
        const Point& p = m_points[static_cast<std::size_t>(point - 1)];
        const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> ((point - 1) % 8));
        if (p.bypassed) data[static_cast<std::size_t>(18 + (point - 1) / 8)] |= bit;
        if (p.faulted) data[static_cast<std::size_t>(49 + (point - 1) / 8)] |= bit;
    }
    return Frame(20, data);
}

std::string D9412GSimulator::PointConfiguration() const {
    std::vector<std::uint8_t> data(62, 0);
    for (int point = 1; point <= 248; ++point)
        data[static_cast<std::size_t>((point - 1) / 4)] |=
            static_cast<std::uint8_t>((m_points[static_cast<std::size_t>(point - 1)].configuration & 3) << (2 * ((point - 1) % 4)));
    return Frame(16, data);
}

bool D9412GSimulator::Remote(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    int first = 0, second = 0;
    in >> word;
    auto lock = Lock();
    if ((word == "fault" || word == "restore") && in >> first && first >= 1 && first <= 248) {
        Point& point = PointAt(first);
        point.faulted = word == "fault";
        Area& area = AreaAt(point.area);
        if (point.faulted && !point.bypassed && area.state != 0 && area.state != kDisarmed) area.burglary = true;
    } else if (word == "arm" && in >> first >> second && first >= 1 && first <= 8 && second >= 1 && second <= 9) {
        AreaAt(first).state = second;
    } else if (word == "disarm" && in >> first && first >= 1 && first <= 8) {
        AreaAt(first).state = kDisarmed;
    } else if (word == "fire" && in >> first && first >= 1 && first <= 8) {
        AreaAt(first).fire = true;
    } else if (word == "trouble" && in >> std::hex >> first && first >= 0 && first <= 0xffff) {
        m_faultWord = static_cast<std::uint16_t>(first);
    } else if (word == "split" || word == "badsum") {
        (word == "split" ? m_bSplit : m_bSpoil) = true;
    } else if (word == "garbage") {
        lock.unlock();
        std::string frame = Frame(20, std::vector<std::uint8_t>(80, 29));
        frame.back() = static_cast<char>(frame.back() + 1);
        return Send(frame);
    } else if (word == "silent" || word == "answer") {
        lock.unlock();
        SetAnswering(word == "answer");
    } else {
        return false;
    }
    return true;
}

}  // namespace qmtest

#include "drivers/elkdrv/sim/elkm1simulator.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "tests/support/crlfpackets.h"

namespace qmtest {

namespace {

int Sum(const std::string& text) {
    unsigned sum = 0;
    for (char c : text) sum += static_cast<unsigned char>(c);
    return static_cast<int>((256 - (sum & 0xff)) & 0xff);
}

std::string Hex2(int value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value & 0xff);
    return text;
}

std::string Digits(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

// The number of the digits, or -1.
int Number(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) return -1;
    return std::stoi(text);
}

}  // namespace

ELKM1Simulator::ELKM1Simulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

void ELKM1Simulator::SetUpDemoHouse(const std::string& code) {
    AreaAt(1).name = "Main Floor";
    const struct {
        const char* name;
        char definition;
    } zones[] = {{"Front Door", '1'}, {"Back Door", '3'}, {"Living Room Motion", '5'}, {"Garage Door", '3'}};
    for (int i = 0; i < 4; ++i) {
        ZoneAt(i + 1).name = zones[i].name;
        ZoneAt(i + 1).definition = zones[i].definition;
    }
    ZoneAt(1).temperature = 68 + 60;
    AddUserCode(std::string(6 - std::min<std::size_t>(code.size(), 6), '0') + code);
}

std::string ELKM1Simulator::Packet(const std::string& code, const std::string& data) {
    const std::string text = Hex2(static_cast<int>(data.size()) + 6) + code + data + "00";
    return text + Hex2(Sum(text)) + "\r\n";
}

int ELKM1Simulator::Count(const std::string& code) const { return CountPackets(m_lines, code); }

std::string ELKM1Simulator::Receive(const std::string& bytes) {
    return AnswerPackets(m_pending, bytes, 512, [&](const std::string& packet) { return Answer(packet); });
}

// A packet whose length and checksum hold, its command taken; anything else ignored.
std::string ELKM1Simulator::Answer(const std::string& packet) {
    if (packet.size() < 8) return {};
    const std::string head = packet.substr(0, 2);
    if (head.find_first_not_of("0123456789ABCDEF") != std::string::npos) return {};
    const int length = std::stoi(head, nullptr, 16);
    if (static_cast<std::size_t>(length) + 2 != packet.size() || length < 6) return {};
    if (packet.substr(packet.size() - 2) != Hex2(Sum(packet.substr(0, packet.size() - 2)))) return {};
    m_lines.push_back(packet);
    return Request(packet.substr(2, 2), packet.substr(4, packet.size() - 8));
}

char ELKM1Simulator::ZoneState(const Zone& zone) const {
    if (zone.definition == '0') return '0';
    const int physical = zone.faulted ? 1 : 2;
    const int logical = zone.bypassed ? 3 : zone.faulted ? 2 : 0;
    return "0123456789ABCDEF"[logical << 2 | physical];
}

bool ELKM1Simulator::AreaReady(int area) const {
    for (const Zone& zone : m_zones)
        if (zone.definition != '0' && zone.area == area && zone.faulted && !zone.bypassed) return false;
    return true;
}

std::string ELKM1Simulator::ZoneChange(int zone) const { return Packet("ZC", Digits(zone, 3) + ZoneState(ZoneAt(zone))); }

std::string ELKM1Simulator::ArmingStatus() const {
    std::string arm, ready, alarm;
    for (int area = 1; area <= 8; ++area) {
        const Area& a = m_areas[static_cast<std::size_t>(area - 1)];
        arm += static_cast<char>('0' + a.armMode);
        ready += a.armMode ? '4' : AreaReady(area) ? '1' : '0';
        alarm += '0';
    }
    return Packet("AS", arm + ready + alarm);
}

std::string ELKM1Simulator::Request(const std::string& code, const std::string& data) {
    std::string text;
    if (code == "zs") {
        for (const Zone& zone : m_zones) text += ZoneState(zone);
        return Packet("ZS", text);
    }
    if (code == "as") return ArmingStatus();
    if (code == "cs") {
        for (bool on : m_outputs) text += on ? '1' : '0';
        return Packet("CS", text);
    }
    if (code == "lw") {
        text.assign(48, '0');
        for (int zone = 1; zone <= 16; ++zone) text += Digits(ZoneAt(zone).temperature, 3);
        return Packet("LW", text);
    }
    if (code == "ld" && data.size() == 3) {
        const int index = Number(data);
        const int event = index >= 0 && index < static_cast<int>(m_log.size()) ? m_log[static_cast<std::size_t>(index)] : 0;
        return Packet("LD", Digits(event, 4) + "000" + "1" + "000000000" + data + "000");
    }
    if (code == "sd" && data.size() == 5) {
        const int type = Number(data.substr(0, 2)), number = Number(data.substr(2));
        std::string name;
        if (type == 0 && number >= 1 && number <= 208) name = ZoneAt(number).name;
        if (type == 1 && number >= 1 && number <= 8) name = AreaAt(number).name;
        name.resize(16, ' ');
        return Packet("SD", data + name);
    }
    if (code == "zd" || code == "zp") {
        for (const Zone& zone : m_zones) text += code == "zd" ? zone.definition : static_cast<char>('0' + zone.area);
        return Packet(code == "zd" ? "ZD" : "ZP", text);
    }
    if (code.size() == 2 && code[0] == 'a' && code[1] >= '0' && code[1] <= '6' && data.size() == 7) {
        const int area = data[0] - '0';
        if (area >= 1 && area <= 8 && m_codes.count(data.substr(1))) AreaAt(area).armMode = code[1] - '0';
        return ArmingStatus();
    }
    if (code == "zb" && data.size() == 10) {
        const int zone = Number(data.substr(0, 3));
        if (zone < 1 || zone > 208 || !m_codes.count(data.substr(4))) return Packet("ZB", data.substr(0, 3) + "0");
        ZoneAt(zone).bypassed = !ZoneAt(zone).bypassed;
        return Packet("ZB", data.substr(0, 3) + (ZoneAt(zone).bypassed ? "1" : "0")) + ZoneChange(zone);
    }
    if ((code == "cn" && data.size() == 8) || (code == "cf" && data.size() == 5)) {
        const int output = Number(data.substr(0, 3));
        if (output >= 1 && output <= 208) m_outputs[static_cast<std::size_t>(output - 1)] = code == "cn";
    }
    return {};
}

bool ELKM1Simulator::Remote(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    int first = 0, second = 0;
    in >> word;
    std::string report;
    {
        auto lock = Lock();
        if ((word == "fault" || word == "restore") && in >> first && first >= 1 && first <= 208) {
            const bool wasReady = AreaReady(ZoneAt(first).area);
            ZoneAt(first).faulted = word == "fault";
            report = ZoneChange(first);
            if (AreaReady(ZoneAt(first).area) != wasReady) report += ArmingStatus();
        } else if (word == "arm" && in >> first >> second && first >= 1 && first <= 8 && second >= 1 && second <= 6) {
            AreaAt(first).armMode = second;
            report = ArmingStatus();
        } else if (word == "disarm" && in >> first && first >= 1 && first <= 8) {
            AreaAt(first).armMode = 0;
            report = ArmingStatus();
        } else if (word == "event" && in >> first && first >= 0 && first <= 9999) {
            Log(first);
            report = Packet("LD", Digits(first, 4) + "000" + "1" + "000000000" + "000" + "000");
        } else if (word == "temp" && in >> first >> second && first >= 1 && first <= 16 && second > -60 && second < 940) {
            ZoneAt(first).temperature = second + 60;
            return true;
        } else if (word == "garbage") {
            report = "0AZC001900C9\r\n";
        } else if (word == "silent" || word == "answer") {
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

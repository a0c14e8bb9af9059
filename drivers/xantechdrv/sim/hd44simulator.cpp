#include "drivers/xantechdrv/sim/hd44simulator.h"

#include <cstdio>
#include <cstdlib>

namespace qmtest {

HD44Simulator::HD44Simulator(int zoneCount) : zones(static_cast<std::size_t>(zoneCount)) {}

std::string HD44Simulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (std::size_t end = m_pending.find('+'); end != std::string::npos; end = m_pending.find('+')) {
        const std::string command = m_pending.substr(0, end + 1);
        m_pending.erase(0, end + 1);
        commands.push_back(command);
        out += Answer(command);
    }
    return out;
}

void HD44Simulator::Keypad(int zone, bool on, int input) {
    if (Zone* z = ZoneAt(zone)) {
        z->on = on;
        if (input >= 1 && input <= kInputs) z->input = input;
    }
}

HD44Simulator::Zone* HD44Simulator::ZoneAt(int number) {
    return number >= 1 && number <= static_cast<int>(zones.size()) ? &zones[static_cast<std::size_t>(number - 1)] : nullptr;
}

std::string HD44Simulator::Answer(const std::string& command) {
    if (command == "!AO+") {
        for (Zone& z : zones) {
            z.onBeforeAllOff = z.on;
            z.on = false;
        }
        return {};
    }
    if (command == "!RF+") {
        for (Zone& z : zones) z.on = z.onBeforeAllOff;
        return {};
    }
    if (command.size() < 5 || (command[0] != '!' && command[0] != '?')) return {};
    char* rest = nullptr;
    const long number = std::strtol(command.c_str() + 1, &rest, 10);
    Zone* zone = ZoneAt(static_cast<int>(number));
    const std::string tail(rest ? rest : "");
    if (!zone || tail.size() < 3) return {};
    const std::string what = tail.substr(0, 2);
    if (command[0] == '?') {
        if (silent || (what != "PR" && what != "SS") || tail != what + "+") return {};
        char reply[16];
        std::snprintf(reply, sizeof reply, "?%02ld%s%d+", number, what.c_str(), what == "PR" ? zone->on : zone->input);
        return reply;
    }
    const int value = std::atoi(tail.c_str() + 2);
    if (what == "PR" && (value == 0 || value == 1)) zone->on = value == 1;
    if (what == "SS" && value >= 1 && value <= kInputs) {
        zone->input = value;
        zone->on = true;
    }
    return {};
}

}  // namespace qmtest

/*
 * Turns command bytes into the answers of a simulated mesh. Receive drops line feeds and hands the
 * rest to LineDevice, and Answer then treats a line as a selection command, a query or a command
 * to one node, the last going through NodeCommand to ClassCommand. The nodes and the selection
 * persist between lines, so an answer depends on the commands before it. The report methods bypass
 * this path and write straight to the wire, while held answers gather in m_held until ReleaseHeld
 * sends them.
 */
#include "drivers/zwavedrv/sim/levitonsimulator.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace qmtest {

namespace {

constexpr const char* kEnd = "\r\n";
constexpr const char* kAck = "<E000\r\n";
constexpr int kFahrenheitScale = 9;
constexpr int kCelsiusScale = 1;

std::string Digits3(int value) {
    char text[8];
    // Keeps fields three digits wide, which fixed-position readers such as NodeReport need: -4
    // gives "000" and 1005 gives "005".
    std::snprintf(text, sizeof text, "%03d", value < 0 ? 0 : value % 1000);
    return text;
}

// "<N005:067,003,001,009,070": a class report of the node with its values.
std::string Report(int node, int commandClass, const std::vector<int>& values) {
    std::string line = "<N" + Digits3(node) + ":" + Digits3(commandClass) + ",003";
    for (int value : values) line += "," + Digits3(value);
    return line + kEnd;
}

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) numbers.push_back(std::atoi(item.c_str()));
    return numbers;
}

int ToCelsius(int fahrenheit) { return (fahrenheit - 32) * 5 / 9; }
int ToFahrenheit(int celsius) { return celsius * 9 / 5 + 32; }

}  // namespace

// m_wire is declared last, so the nodes and buffers its calls reach are built before it and
// destroyed after it.
LevitonSimulator::LevitonSimulator() : m_wire(*this, DeviceWire::Transport::kSerial, 0) {}

LevitonSimulator::Node& LevitonSimulator::AddNode(int number, Kind kind, const std::string& name) {
    // A number already in use keeps its node and level, and gets the new kind and name. The
    // reference stays valid as more nodes are added, since map insertions do not move elements.
    Node& node = m_nodes[number];
    node.kind = kind;
    node.name = name;
    if (kind == kController) node.buttons.resize(4);
    if (kind == kThermostat) node.setpoints = {{1, 68}, {2, 78}, {11, 62}, {12, 82}};
    return node;
}

LevitonSimulator::Node* LevitonSimulator::NodeByNumber(int number) {
    auto it = m_nodes.find(number);
    return it == m_nodes.end() ? nullptr : &it->second;
}

bool LevitonSimulator::ButtonReport(int node, int button, int event) {
    return m_wire.Send(Report(node, 145, {0, 0, button, event}));
}

bool LevitonSimulator::SceneReport(int node, int scene, int level) {
    // The closing ",000" brings the line to the 17 characters NodeReport requires of a scene
    // report.
    return m_wire.Send("<N" + Digits3(node) + "S" + Digits3(scene) + "," + Digits3(level) + ",000" + kEnd);
}

bool LevitonSimulator::LevelReport(int node, int level) { return m_wire.Send("<N" + Digits3(node) + "L" + Digits3(level) + kEnd); }

std::string LevitonSimulator::Receive(const std::string& bytes) {
    std::string lines;
    for (char c : bytes)
        if (c == '\n')
            ++m_nLineFeeds;
        else
            lines.push_back(c);
    std::string answer = LineDevice::Receive(lines);
    // Returning nothing while holding keeps the answer off the wire, but the command has already
    // changed the nodes.
    if (!m_bHolding) return answer;
    m_held += answer;
    return {};
}

// Takes the lock itself, so the caller must not already hold it. Switching off sends nothing; the
// kept answers wait for ReleaseHeld.
void LevitonSimulator::Hold(bool on) {
    auto lock = m_wire.Lock();
    m_bHolding = on;
}

bool LevitonSimulator::ReleaseHeld() {
    std::string held;
    {
        // The lock covers only the swap, because Send must run without it.
        auto lock = m_wire.Lock();
        held.swap(m_held);
    }
    return held.empty() || m_wire.Send(held);
}

namespace {
// Empty text passes too, so a bare ">N" clears the selection.
bool NodesOnly(const std::string& text) { return text.find_first_not_of("0123456789,") == std::string::npos; }
}  // namespace

std::string LevitonSimulator::SelectionCommand(const std::string& line) {
    if (line.rfind(">AP", 0) == 0 && NodesOnly(line.substr(3))) {
        for (int node : Numbers(line.substr(3))) m_selection.push_back(node);
        return kAck;
    }
    // A line ">N5" only selects node 5, while the letters in ">N5ON,UP" leave that line to
    // NodeCommand.
    if (line.rfind(">N", 0) == 0 && NodesOnly(line.substr(2))) {
        m_selection.clear();
        for (int node : Numbers(line.substr(2)))
            if (node > 0) m_selection.push_back(node);
        return kAck;
    }
    int value = 0;
    const auto each = [&](auto&& act) {
        for (int number : m_selection)
            if (Node* node = NodeByNumber(number)) act(*node);
        return std::string(kAck);
    };
    if (line == ">ON,UP") return each([](Node& node) { node.level = 99; });
    if (line == ">OFF,UP") return each([](Node& node) { node.level = 0; });
    if (std::sscanf(line.c_str(), ">L%d,UP", &value) == 1) return each([&](Node& node) { node.level = value; });
    if (std::sscanf(line.c_str(), ">S%d,UP", &value) == 1) return each([&](Node& node) { node.scene = value; });
    if (line == ">BR" || line == ">DI" || line == ">ST" || line == ">UP") return kAck;
    return {};
}

std::string LevitonSimulator::Answer(const std::string& line) {
    if (line == ">DE") return std::string("$") + kEnd;
    // Must come before the ">N" branch below, which would take ">N5,7,9" as a command to node 5
    // and clear the selection.
    if (std::string answer = SelectionCommand(line); !answer.empty()) return answer;
    if (line.rfind(">?FI0,", 0) == 0) {
        const std::vector<int> numbers = Numbers(line.substr(6));
        return numbers.size() == 3 ? Find(numbers[0], numbers[2]) : std::string("<E05") + kEnd;
    }
    if (line.rfind(">?N", 0) == 0) {
        const int number = std::atoi(line.c_str() + 3);
        Node* node = NodeByNumber(number);
        if (!node || node->silent) return {};
        return std::string("<X00") + node->transport + kEnd + "<N" + Digits3(number) + "L" + Digits3(node->level) + kEnd;
    }
    if (line.rfind(">N", 0) == 0) {
        m_selection.clear();
        std::size_t digits = 2;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
        return NodeCommand(std::atoi(line.c_str() + 2), line.substr(digits));
    }
    return kAck;  // ">UP" and the like
}

std::string LevitonSimulator::Find(int kind, int instance) const {
    int seen = 0;
    // The map runs in ascending node number and instances count from 1, so with controllers 10 and
    // 30 instance 2 is node 30.
    for (const auto& [number, node] : m_nodes)
        if (node.kind == kind && ++seen == instance) return std::string(kAck) + "<F" + Digits3(number) + kEnd;
    return std::string("<E10") + kEnd;
}

std::string LevitonSimulator::NodeCommand(int number, const std::string& rest) {
    Node* node = NodeByNumber(number);
    if (!node) return std::string(kAck) + "<X001" + kEnd;
    if (node->silent) return {};
    std::string answer = std::string(kAck) + "<X00" + node->transport + kEnd;
    // An undelivered command must not change the node, so this comes before the level and class
    // handling.
    if (node->transport != '0') return answer;
    if (rest == "?NN") return answer + "<N" + Digits3(number) + "\"" + node->name + kEnd;
    if (rest.rfind("ON", 0) == 0) node->level = 99;
    if (rest.rfind("OFF", 0) == 0) node->level = 0;
    if (rest.rfind("L", 0) == 0) node->level = std::atoi(rest.c_str() + 1);
    if (rest.rfind("SE", 0) == 0) answer += ClassCommand(number, *node, Numbers(rest.substr(2)));
    return answer;
}

// Gets answer with the class's report; sets change the node.
std::string LevitonSimulator::ClassCommand(int number, Node& node, const std::vector<int>& n) {
    if (n.size() < 2) return {};
    const int cls = n[0], command = n[1];
    if (node.shortReports && (cls == 45 || cls == 133)) return "<N" + Digits3(number) + ":" + Digits3(cls) + ",003" + kEnd;
    const auto temperature = [&](int fahrenheit) { return node.celsius ? ToCelsius(fahrenheit) : fahrenheit; };
    const int scale = node.celsius ? kCelsiusScale : kFahrenheitScale;
    // Buttons are numbered from 1 on the wire and from 0 in the vector; the bounds also refuse
    // nodes without buttons.
    if (cls == 45 && command == 2 && n.size() >= 3 && n[2] >= 1 && n[2] <= static_cast<int>(node.buttons.size()))
        return Report(number, 45, {n[2], node.buttons[static_cast<std::size_t>(n[2] - 1)].scene, 0});
    if (cls == 133 && command == 2 && n.size() >= 3 && n[2] >= 1 && n[2] <= static_cast<int>(node.buttons.size())) {
        std::vector<int> values = {n[2], 5, 0};
        for (int member : node.buttons[static_cast<std::size_t>(n[2] - 1)].members) values.push_back(member);
        return Report(number, 133, values);
    }
    if (node.kind != kThermostat) return {};
    if (cls == 64 && command == 2) return Report(number, 64, {node.mode});
    // Sets fall through to the empty return, so NodeCommand answers them with acknowledgement and
    // delivery only.
    if (cls == 64 && command == 1 && n.size() >= 3) node.mode = n[2];
    if (cls == 66 && command == 2) return Report(number, 66, {node.operating});
    if (cls == 49 && command == 4) return Report(number, 49, {1, scale, temperature(node.roomTemp)});
    if (cls == 67 && command == 2 && n.size() >= 3) return Report(number, 67, {n[2], scale, temperature(node.setpoints[n[2]])});
    // Set points are stored in Fahrenheit whatever the scale sent: ">N30SE67,1,1,1,21" stores 69
    // for type 1, the fraction being dropped.
    if (cls == 67 && command == 1 && n.size() >= 5) node.setpoints[n[2]] = n[3] == kCelsiusScale ? ToFahrenheit(n[4]) : n[4];
    return {};
}

}  // namespace qmtest

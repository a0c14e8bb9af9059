/*
 * Plays the controller's side of the serial dialogue: a command line goes in, and the text to send
 * back comes out. Answer adds the echo and any error set for that command, then Reply handles the
 * fixed commands and queries and passes assignments to Set. All of them read and write one map of
 * values by name, with dimmer levels and set errors in maps beside it. Fitted decides from model,
 * options and solar which names exist at the moment. Change is the equipment's own path into the
 * same values and takes the lock itself, so its caller must not hold it.
 */
#include "drivers/pooldrv/sim/jandysimulator.h"

#include <cstdlib>

namespace qmtest {

namespace {

constexpr const char* kTemperatures[] = {"POOLTMP", "SPATMP", "AIRTMP", "SOLTMP", "POOLSP", "SPASP", "POOLSP2"};
constexpr const char* kHeaters[] = {"POOLHT", "SPAHT", "SOLHT"};

bool IsTemperature(const std::string& name) {
    for (const char* known : kTemperatures)
        if (name == known) return true;
    return false;
}

bool IsHeater(const std::string& name) { return name == kHeaters[0] || name == kHeaters[1] || name == kHeaters[2]; }

// The number of an "AUX<n>" name; 0 for any other.
int AuxNumber(const std::string& name) {
    // "AUX12" gives 12, while "AUX16" and "AUX3B" give 0: the number must lie in 1-15 and run to
    // the end of the name. IsCircuit and Fitted use 0 as "no auxiliary".
    if (name.rfind("AUX", 0) != 0 || name.size() < 4 || name == "AUXX") return 0;
    char* end = nullptr;
    const long n = std::strtol(name.c_str() + 3, &end, 10);
    return *end == '\0' && n >= 1 && n <= 15 ? static_cast<int>(n) : 0;
}

bool IsCircuit(const std::string& name) {
    return name == "PUMP" || name == "SPA" || name == "AUXX" || name == "CLEANR" || name == "PUMPLO" || name == "WFALL" || AuxNumber(name);
}

// Each LED takes two bits in the LEDS bytes, but only the values 0 and 1 are produced here.
int Led(bool on) { return on ? 1 : 0; }

}  // namespace

JandySimulator::JandySimulator(int model, int auxCircuits, bool spa)
    : m_nModel(model), m_nAux(auxCircuits), m_bSpa(spa), m_wire(*this, DeviceWire::Transport::kSerial, 0) {
    // m_wire is the last member, so the other fields already have their first values when it
    // receives *this.
    auto lock = Lock();
    // Circuits and heaters have no entry yet, and Value reads a missing name as 0, so they start
    // off. POOLSP2 and the spa's values are both stored; Fitted hides the ones that do not apply.
    m_values = {{"POOLTMP", 78}, {"SPATMP", 80}, {"AIRTMP", 70}, {"SOLTMP", 90}, {"POOLSP", 80}, {"SPASP", 100}, {"POOLSP2", 90}};
}

void JandySimulator::SetError(const std::string& command, int error) {
    // Only non-zero errors are stored, so Answer need only look for an entry.
    if (error) m_errors[command] = error;
    else m_errors.erase(command);
}

int JandySimulator::Value(const std::string& name) const {
    const auto at = m_values.find(name);
    return at == m_values.end() ? 0 : at->second;
}

int JandySimulator::Level(const std::string& circuit) const {
    const auto at = m_levels.find(circuit);
    return at == m_levels.end() ? 0 : at->second;
}

std::vector<std::string> JandySimulator::Commands() const {
    std::vector<std::string> commands;
    for (const std::string& line : Lines()) commands.push_back(line.empty() || line[0] != '#' ? line : line.substr(1));
    return commands;
}

// Also false for names nobody knows, since the last line accepts known names only. With 7
// auxiliaries AUX7 is fitted and AUX8 is not; AUXX exists just when solar does not. Options 5 (1 +
// 4) gives the cleaner and, with a spa, the waterfall, but no PUMPLO.
bool JandySimulator::Fitted(const std::string& name) const {
    if (name == "SPA" || name == "SPASP" || name == "SPATMP" || name == "SPAHT") return m_bSpa;
    if (name == "POOLSP2") return !m_bSpa;
    if (name == "SOLTMP" || name == "SOLHT" || name == "AUXX") return name == "AUXX" ? !m_bSolar : m_bSolar;
    if (name == "CLEANR") return m_nOptions & 1;
    if (name == "PUMPLO") return m_nOptions & 2;
    if (name == "WFALL") return (m_nOptions & 4) && m_bSpa;
    if (const int aux = AuxNumber(name)) return aux <= m_nAux;
    return IsCircuit(name) || IsTemperature(name) || IsHeater(name);
}

std::string JandySimulator::Error(int error) {
    // Error 1 becomes "?01 COMMAND ERROR" and error 2 "?02 NOT FITTED".
    const std::string number = (error < 10 ? "0" : "") + std::to_string(error);
    return "?" + number + (error == kNotFitted ? " NOT FITTED" : " COMMAND ERROR") + "\r\n";
}

std::string JandySimulator::Report(const std::string& name) const {
    std::string value = std::to_string(Value(name));
    // A dimmer shows its level only while it is on: with level 50 stored, AUX3 reads "50%" when on
    // and "0" when off.
    if (IsTemperature(name)) value += m_cUnit;
    else if (IsHeater(name)) value = Value(name) ? "ON" : "OFF";
    else if (const auto level = m_levels.find(name); level != m_levels.end() && Value(name)) value = std::to_string(level->second) + "%";
    return "!00 " + name + " = " + value + "\r\n";
}

bool JandySimulator::Change(const std::string& name, int value) {
    std::string line;
    {
        // The line is built under the lock but sent after this block ends, because Send must not
        // be called with the lock held.
        auto lock = Lock();
        if (!Fitted(name) || !(IsCircuit(name) || IsTemperature(name) || IsHeater(name))) return false;
        m_values[name] = value;
        if (!m_bStatusMessages) return true;
        line = Report(name);
    }
    return Send(line);
}

std::string JandySimulator::Answer(const std::string& line) {
    // The echo is settled before the command runs, so "#ECHO=OFF" is itself still echoed and the
    // next line is the first without.
    std::string answer = m_bEcho ? line + "\r\n" : std::string();
    if (line.empty() || line[0] != '#') return answer + Error(kUnknownCommand);
    const std::string command = line.substr(1);
    // A set error wins before Reply is reached, so the command changes nothing. The key is the
    // exact text after "#".
    if (const auto error = m_errors.find(command); error != m_errors.end()) return answer + Error(error->second);
    return answer + Reply(command);
}

std::string JandySimulator::Reply(const std::string& command) {
    // Only the two flags go back; values, levels and set errors survive a restart.
    if (command == "RST") {
        m_bEcho = true;
        m_bStatusMessages = false;
        return "!00 RST = OK\r\n";
    }
    if (command == "MODEL?") return "!00 MODEL = " + std::to_string(m_nModel) + " REV T.0\r\n";
    if (command == "OPTIONS?") return "!00 OPTIONS = " + std::to_string(m_nOptions) + "\r\n";
    // The fixed queries must come before the general "?" branch, which would refuse them as
    // unknown names.
    if (command == "LEDS ?") return Leds();
    if (command.size() > 1 && command.back() == '?') {
        const std::string name = command.substr(0, command.size() - 1);
        // An unknown name is error 1, a known one the equipment lacks is error 2: without solar
        // "SOLTMP?" gives "?02 NOT FITTED".
        if (!IsCircuit(name) && !IsTemperature(name) && !IsHeater(name)) return Error(kUnknownCommand);
        return Fitted(name) ? Report(name) : Error(kNotFitted);
    }
    const std::size_t equals = command.find('=');
    if (equals == std::string::npos) return Error(kUnknownCommand);
    return Set(command.substr(0, equals), command.substr(equals + 1));
}

std::string JandySimulator::Set(const std::string& name, const std::string& value) {
    const bool on = value == "ON", off = value == "OFF";
    // These two are settings of the adapter, not equipment, so they are handled before Fitted
    // would reject them.
    if (name == "ECHO" || name == "COSMSGS") {
        if (!on && !off) return Error(kUnknownCommand);
        (name == "ECHO" ? m_bEcho : m_bStatusMessages) = on;
        return "!00 " + name + " = " + value + "\r\n";
    }
    if (!Fitted(name)) return Error(IsCircuit(name) || IsTemperature(name) || IsHeater(name) ? kNotFitted : kUnknownCommand);
    if (IsHeater(name)) {
        if (!on && !off) return Error(kUnknownCommand);
        m_values[name] = on;
        return Report(name);
    }
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    // The whole value must be a number. The empty check is needed because strtol reads "" as 0 and
    // stops at its end, which would pass for "off".
    if (value.empty() || *end != '\0') return Error(kUnknownCommand);
    if (IsTemperature(name)) {
        if (name.find("SP") == std::string::npos || number < 35 || number > 104) return Error(kUnknownCommand);
        m_values[name] = static_cast<int>(number);
    } else if (number == 0 || number == 1) {
        // Switching leaves the stored level alone: after "AUX3=50" and "AUX3=0", "AUX3=1" answers
        // "50%" again.
        m_values[name] = static_cast<int>(number);
    } else if (number >= 25 && number <= 100) {
        m_values[name] = 1;
        m_levels[name] = static_cast<int>(number);
    } else {
        // Numbers from 2 to 24, above 100 or below 0 are neither a switch nor a level.
        return Error(kUnknownCommand);
    }
    return Report(name);
}

std::string JandySimulator::Leds() const {
    // A heater that is enabled counts as heating only while the water is below its set point;
    // solar needs a collector warmer than the pool. With the starting values and POOLHT on, 78 <
    // 80 gives k4 = 64 + 16 = 80.
    const bool poolHeats = Value("POOLHT") && Value("POOLTMP") < Value("POOLSP");
    const bool spaHeats = Value("SPAHT") && Value("SPATMP") < Value("SPASP");
    const bool solarHeats = m_bSolar && Value("SOLHT") && Value("SOLTMP") > Value("POOLTMP");
    const int k2 = (Led(Value("PUMP")) << 4) | (Led(Value("SPA")) << 2);
    const int k4 = (Led(Value("POOLHT")) << 6) | (Led(poolHeats) << 4);
    const int k5 = (Led(m_bSolar && Value("SOLHT")) << 6) | (Led(solarHeats) << 4) | (Led(Value("SPAHT")) << 2) | Led(spaHeats);
    return "!00 LEDS = 0 " + std::to_string(k2) + " 0 " + std::to_string(k4) + " " + std::to_string(k5) + "\r\n";
}

}  // namespace qmtest

/*
 * Plays the module's side of the serial conversation from a table of group values. Receive cuts
 * the incoming bytes into commands, logs each one and joins the answers that Answer works out;
 * reads and writes go on to Read and Write, which share the table. Bus telegrams take the other
 * direction: they are composed from the same state and sent unasked through the wire. Ordinary
 * answers and telegrams get their line end from End, while error lines carry their own.
 */
#include "drivers/knxtapkodrv/sim/tapkosimulator.h"

#include <algorithm>
#include <cstdio>

namespace qmtest {

namespace {

// The module's own individual address, the source of its read answers.
constexpr const char* kModuleAddress = "1.1.255";
constexpr int kUnknownCommand = 0x0215;
constexpr int kInvalidSyntax = 0x0110;

std::string ClassText(int lengthClass) {
    char text[8];
    std::snprintf(text, sizeof text, "$%02X", lengthClass & 0xFF);
    return text;
}

// With name "tei", the module's address, "4/0/0", class 2 and value "$0C $1A" this gives "tei
// (1.1.255 4/0/0 $02) $0C $1A".
std::string Telegram(const char* name, const std::string& source, const std::string& address, const TapkoSimulator::GroupValue& value) {
    return std::string(name) + " (" + source + " " + address + " " + ClassText(value.lengthClass) + ") " + value.value;
}

// "!error $code " with the blank after the code; the line itself ends in blank LF CR.
std::string ErrorLine(int code) {
    char text[24];
    std::snprintf(text, sizeof text, "!error $%04X  \n\r", code & 0xFFFF);
    return text;
}

}  // namespace

// m_wire is the last member declared, so the state that Receive works on exists before the wire
// does and is destroyed after it.
TapkoSimulator::TapkoSimulator() : m_wire(*this, DeviceWire::Transport::kSerial, 0) {}

bool TapkoSimulator::BusTelegram(const std::string& source, const std::string& address, const GroupValue& value) {
    std::string line;
    {
        // The lock covers End's look at the line-end setting and is released at the end of the
        // block, before Send.
        auto lock = Lock();
        line = End(Telegram("tdi", source, address, value));
    }
    return m_wire.Send(line);
}

bool TapkoSimulator::ChangeBusValue(const std::string& source, const std::string& address, const GroupValue& value) {
    {
        // The table changes before the telegram goes out, so a read prompted by the telegram finds
        // the new value.
        auto lock = Lock();
        m_groups[address] = value;
    }
    return BusTelegram(source, address, value);
}

int TapkoSimulator::Count(const std::string& command) const {
    return static_cast<int>(std::count(m_commands.begin(), m_commands.end(), command));
}

std::string TapkoSimulator::Receive(const std::string& bytes) {
    std::string answer;
    // Bytes may arrive in any portions. After "dr\r\rds" the command "dr" is answered and "ds"
    // waits here for the rest of its line.
    m_pending += bytes;
    for (std::size_t end; (end = m_pending.find("\r\r")) != std::string::npos;) {
        const std::string command = m_pending.substr(0, end);
        m_pending.erase(0, end + 2);
        // Extra CR pairs yield empty commands, which are neither logged nor answered.
        if (command.empty()) continue;
        // Logged before it is answered, so refused and unknown commands show up in Commands() and
        // Count() too.
        m_commands.push_back(command);
        answer += Answer(command);
    }
    return answer;
}

std::string TapkoSimulator::End(const std::string& line) const { return line + (m_bBlankEnds ? " \n\r" : "\n\r"); }

std::string TapkoSimulator::Answer(const std::string& command) {
    // A planned error is used up by one command and comes before any parsing, so a refused "tds"
    // stores nothing and a refused "dts" leaves the settings alone.
    if (m_nNextError) {
        const int code = m_nNextError;
        m_nNextError = 0;
        return ErrorLine(code);
    }
    const std::size_t blank = command.find(' ');
    // Without a blank the length is npos, which makes the whole command the name.
    const std::string name = command.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : command.substr(blank + 1);
    if (name == "dr") return End("gui");
    if (name == "dsg") return End(m_bTransparent ? "$01" : "$00");
    if (name == "dvg") return End("$01 $0A $05");
    if (name == "dts") {
        m_settings = rest;
        return {};
    }
    if (name == "trs" || name == "tds") {
        const std::size_t open = rest.find('(');
        const std::size_t close = rest.find(')');
        if (open != 0 || close == std::string::npos) return ErrorLine(kInvalidSyntax);
        const std::string parameter = rest.substr(1, close - 1);
        // For "(4/0/2 $01) $02" the closing bracket is at 10: the parameter is the 9 characters
        // "4/0/2 $01", and the value starts at 12, past the blank. The size check keeps substr
        // from throwing when nothing follows the bracket; Write then refuses the empty value.
        return name == "trs" ? Read(parameter) : Write(parameter, close + 2 <= rest.size() ? rest.substr(close + 2) : std::string());
    }
    return ErrorLine(kUnknownCommand);
}

std::string TapkoSimulator::Read(const std::string& address) {
    auto known = m_groups.find(address);
    if (known != m_groups.end()) return End(Telegram("tei", kModuleAddress, address, known->second));
    if (m_unknownRead == UnknownRead::kSilent) return {};
    return End("trn (" + std::string(kModuleAddress) + " " + address + ")");
}

std::string TapkoSimulator::Write(const std::string& parameter, const std::string& value) {
    const std::size_t blank = parameter.find(' ');
    unsigned lengthClass = 0;
    // The class is read as hexadecimal after the dollar sign. A refusal here comes before the
    // table is touched.
    if (blank == std::string::npos || std::sscanf(parameter.c_str() + blank, " $%x", &lengthClass) != 1 || value.empty())
        return ErrorLine(kInvalidSyntax);
    // Creates the address if it is new. The value is stored whichever confirmation is set, so even
    // with Confirm::kNone a later "trs" returns it.
    m_groups[parameter.substr(0, blank)] = GroupValue{static_cast<int>(lengthClass), value};
    switch (m_confirm) {
        case Confirm::kTdc: return End("tdc");
        case Confirm::kTrc: return End("trc");
        case Confirm::kNone: break;
    }
    return {};
}

}  // namespace qmtest

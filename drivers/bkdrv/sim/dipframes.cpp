/*
 * Builds and takes apart the message text for the simulators. Incoming bytes pass through
 * MessageCutter, which keeps an unfinished message between calls, and then Parse; replies are put
 * together with Hex2 and Quoted and closed by Frame.
 */
#include "drivers/bkdrv/sim/dipframes.h"

#include <cstdio>
#include <cstdlib>

namespace qmtest::dip {

// Empty parts are kept, so "a,,b" gives three and an empty text gives one empty part; the result
// is never empty.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t next = text.find(by, at);
        parts.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) return parts;
        at = next + 1;
    }
}

// Reading stops at the first character that is no hex digit, and a text without digits gives 0.
int Hex(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 16)); }

std::string Hex2(int value) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02X", value & 0xff);
    return digits;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Frame(const std::string& address, const std::string& command, const std::string& body, Checksum mode) {
    const std::string summed = address + "," + command + "," + body + ";";
    std::string frame = "(" + summed;
    if (mode != Checksum::kNone) {
        unsigned sum = 0;
        // The sum runs from the address through ";" without the "(": address 0, command R and body
        // S add up to 360, framed as "(0,R,S;168)".
        for (char c : summed) sum += static_cast<unsigned char>(c);
        if (mode == Checksum::kWrong) ++sum;
        char digits[8];
        std::snprintf(digits, sizeof digits, "%X", sum & 0xffff);
        frame += digits;
    }
    return frame + ")";
}

std::vector<std::string> MessageCutter::Take(const std::string& bytes) {
    std::vector<std::string> messages;
    for (char c : bytes) {
        // Bytes between messages are dropped until the next "(".
        if (m_partial.empty() && c != '(') continue;
        m_partial += c;
        if (c == '"') m_bInQuote = !m_bInQuote;
        if (c != ')' || m_bInQuote) continue;
        messages.push_back(m_partial);
        m_partial.clear();
    }
    return messages;
}

Parsed Parse(const std::string& message) {
    Parsed parsed;
    // Cutting at the last ";" leaves out any checksum.
    const std::size_t end = message.rfind(';');
    if (end == std::string::npos || end < 1) return parsed;
    const std::vector<std::string> fields = Split(message.substr(1, end - 1), ',');
    if (fields.size() < 3) return parsed;
    parsed.ok = true;
    parsed.command = fields[1];
    parsed.group = fields[2];
    parsed.items.assign(fields.begin() + 3, fields.end());
    return parsed;
}

}  // namespace qmtest::dip

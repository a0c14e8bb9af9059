/*
 * Plays the mixer's side of the serial line from state held in memory. Receive gathers bytes into
 * lines, Answer checks the device id and picks a command handler, and the handler validates the
 * values, stores any new one and replies with what is then stored. Asking and setting therefore
 * share one path and one reply form. Remote changes the same state without sending a reply, so the
 * computer learns of it only by asking.
 */
#include "drivers/xapdrv/sim/xap400simulator.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace qmtest {

namespace {

constexpr int kMinGain = -65;
constexpr int kMaxGain = 20;
constexpr int kChannels = 12;

// Runs of blanks count as one separator and trailing ones vanish, so "#70 MUTE 4  " leaves a
// single value and gets no answer.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// At most four characters, digits with an optional leading minus, are taken, so std::stoi can
// neither throw nor overflow. "-65" passes; "1-2", "-" and "1.5" do not, and leave the value
// unchanged.
bool Number(const std::string& text, int* value) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("-0123456789") != std::string::npos || text.find('-', 1) != std::string::npos ||
        text == "-")
        return false;
    *value = std::stoi(text);
    return true;
}

// An out-of-range number is still written to channel, so callers use it only after a true result.
bool Channel(const std::string& text, int* channel) { return Number(text, channel) && *channel >= 1 && *channel <= kChannels; }

bool Letter(const std::string& text, char* letter) {
    // Lower case is accepted and stored as upper case, so "i" and "I" reach the same map key.
    if (text.size() != 1) return false;
    *letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return *letter == 'I' || *letter == 'M' || *letter == 'O';
}

std::string Reply(const std::string& text) { return "#" + std::to_string(XAP400Simulator::kDeviceId) + " " + text + "\r\n"; }

}  // namespace

// The wire is declared as the last member, so the maps and buffers exist before it gets this
// object and outlive it on destruction.
XAP400Simulator::XAP400Simulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

int XAP400Simulator::Gain(int channel, char letter) const {
    // Looks up without inserting, so a control never set reads as 0 and the method can stay const.
    auto found = m_gains.find({channel, letter});
    return found == m_gains.end() ? 0 : found->second;
}

int XAP400Simulator::Mute(int channel, char letter) const {
    auto found = m_mutes.find({channel, letter});
    return found == m_mutes.end() ? 0 : found->second;
}

int XAP400Simulator::PhoneLine(int channel) const {
    auto found = m_phoneLines.find(channel);
    return found == m_phoneLines.end() ? 0 : found->second;
}

std::string XAP400Simulator::Dialled(int channel) const {
    auto found = m_dialled.find(channel);
    return found == m_dialled.end() ? std::string() : found->second;
}

int XAP400Simulator::Count(const std::string& line) const { return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line)); }

std::string XAP400Simulator::Receive(const std::string& bytes) {
    std::string answer;
    for (char c : bytes) {
        if (c != '\n') {
            // An unfinished line stays pending between calls: "#70 GA" followed by "IN 1 I" and a
            // line feed makes one command.
            m_pending.push_back(c);
            continue;
        }
        if (!m_pending.empty() && m_pending.back() == '\r') m_pending.pop_back();
        // Recorded before it is judged, so Lines and Count also show lines that get no answer.
        m_lines.push_back(m_pending);
        answer += Answer(m_pending);
        m_pending.clear();
    }
    return answer;
}

std::string XAP400Simulator::Answer(const std::string& line) {
    std::vector<std::string> words = Words(line);
    if (words.size() < 2 || words[0] != "#" + std::to_string(kDeviceId)) return {};
    // Copied, because the erase below moves the values down over this element.
    const std::string command = words[1];
    words.erase(words.begin(), words.begin() + 2);
    if (command == "GAIN") return GainCommand(words);
    if (command == "MUTE") return MuteCommand(words);
    if (command == "TE") return PhoneCommand(words);
    if (command == "DIAL") return DialCommand(words);
    return {};
}

std::string XAP400Simulator::GainCommand(const std::vector<std::string>& values) {
    int channel = 0, gain = 0;
    char letter = 0;
    // Two values ask and four set; three are refused.
    if ((values.size() != 2 && values.size() != 4) || !Channel(values[0], &channel) || !Letter(values[1], &letter)) return {};
    if (values.size() == 4) {
        if (!Number(values[2], &gain) || values[3] != "A") return {};
        // A request for 50 is stored as 20, and the reply below reports 20.
        m_gains[{channel, letter}] = std::clamp(gain, kMinGain, kMaxGain);
    }
    return Reply("GAIN " + std::to_string(channel) + " " + letter + " " + std::to_string(Gain(channel, letter)) + " A");
}

std::string XAP400Simulator::MuteCommand(const std::vector<std::string>& values) {
    int channel = 0, state = 0;
    char letter = 0;
    if ((values.size() != 2 && values.size() != 3) || !Channel(values[0], &channel) || !Letter(values[1], &letter)) return {};
    if (values.size() == 3) {
        if (!Number(values[2], &state) || state < 0 || state > 2) return {};
        // State 2 toggles the stored value: a mute never set reads 0 and becomes 1, and the next
        // toggle makes it 0.
        m_mutes[{channel, letter}] = state == 2 ? !Mute(channel, letter) : state;
    }
    return Reply("MUTE " + std::to_string(channel) + " " + letter + " " + std::to_string(Mute(channel, letter)));
}

std::string XAP400Simulator::PhoneCommand(const std::vector<std::string>& values) {
    int channel = 0, state = 0;
    if (values.empty() || values.size() > 2 || !Channel(values[0], &channel)) return {};
    if (values.size() == 2) {
        if (!Number(values[1], &state) || state < 0 || state > 1) return {};
        m_phoneLines[channel] = state;
    }
    return Reply("TE " + std::to_string(channel) + " " + std::to_string(PhoneLine(channel)));
}

std::string XAP400Simulator::DialCommand(const std::vector<std::string>& values) {
    int channel = 0;
    // One key per command: "12" is refused, and the size test also guards the access to the first
    // character.
    if (values.size() != 2 || !Channel(values[0], &channel) || values[1].size() != 1 ||
        std::string("0123456789*#").find(values[1][0]) == std::string::npos)
        return {};
    // Keys add up in the order they arrive, while the reply repeats only the current one.
    m_dialled[channel] += values[1];
    return Reply("DIAL " + std::to_string(channel) + " " + values[1]);
}

bool XAP400Simulator::Remote(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.size() == 1 && words[0] == "foreign") return Send("#71 GAIN 1 I 10 A\r\n#71 MUTE 1 O 1\r\n");
    // Three lines that must not count as replies: junk bytes, a gain without a device id, and an
    // id alone.
    if (words.size() == 1 && words[0] == "noise") return Send(std::string("\x7f\x01 zz 12 ~\r\nGAIN 1 I 5 A\r\n#70\r\n", 31));
    if (words.size() != 4) return false;
    int channel = 0, value = 0;
    char letter = 0;
    if (!Channel(words[1], &channel) || !Letter(words[2], &letter) || !Number(words[3], &value)) return false;
    {
        // The lock covers only the state change; the branches that send have returned before it,
        // as Send must not run under it.
        auto lock = Lock();
        // Gains are cut to the range as in GainCommand, but a mute takes only 0 or 1 here, with no
        // toggle.
        if (words[0] == "gain") m_gains[{channel, letter}] = std::clamp(value, kMinGain, kMaxGain);
        else if (words[0] == "mute" && (value == 0 || value == 1)) m_mutes[{channel, letter}] = value;
        else return false;
    }
    return true;
}

}  // namespace qmtest

#include "drivers/adcomdrv/sim/adcomsimulator.h"

#include <algorithm>
#include <utility>

namespace qmtest {
namespace {

const char* const kMainInputs[] = {"k", "VID1", "l", "VID2", "m", "VID3", "n", "VID4", "p", "CD"};
const char* const kZone2Inputs[] = {"\x06", "VID2", "\x07", "VID3", "\x08", "VID4", "\x09", "CD"};

std::string Prefix(int zone) { return zone == 1 ? "RM2" : ""; }

}  // namespace

int AdcomSimulator::Count(const std::string& key) const {
    return static_cast<int>(std::count(keys.begin(), keys.end(), key));
}

std::string AdcomSimulator::PowerLine(int z) const {
    return Prefix(z) + "PWR=" + (zones[static_cast<std::size_t>(z)].on ? "ON" : "OFF") + "\r";
}
std::string AdcomSimulator::SourceLine(int z) const {
    return Prefix(z) + "SOURCE=" + zones[static_cast<std::size_t>(z)].source + "\r";
}
std::string AdcomSimulator::MuteLine(int z) const {
    return Prefix(z) + "MUTE=" + (zones[static_cast<std::size_t>(z)].muted ? "ON" : "OFF") + "\r";
}
std::string AdcomSimulator::FrequencyLine() const {
    return fm ? "FM_FREQ=" + std::to_string(fmFrequency) + "\r" : "AM_FREQ=" + std::to_string(amFrequency) + "\r";
}
std::string AdcomSimulator::StatusLines() const {
    std::string lines;
    for (int z = 0; z < 2; ++z) lines += PowerLine(z) + SourceLine(z) + MuteLine(z);
    return lines + FrequencyLine();
}

std::string AdcomSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (true) {
        const std::size_t start = m_pending.find('{');
        if (start == std::string::npos) {
            m_pending.clear();
            break;
        }
        m_pending.erase(0, start);
        if (m_pending.size() < 4) break;
        const std::string key = m_pending.substr(0, 4);
        m_pending.erase(0, 4);
        if (key[3] != '}') continue;
        keys.push_back(key.substr(1, 2));
        out += Answer(key[1], key[2]);
        if (promptDelayMs == 0) {
            out += ">";
        } else if (promptDelayMs > 0) {
            m_prompts += ">";
            m_promptAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(promptDelayMs);
        }
    }
    return out;
}

std::string AdcomSimulator::Due() {
    if (m_prompts.empty() || std::chrono::steady_clock::now() < m_promptAt) return {};
    return std::exchange(m_prompts, {});
}

std::string AdcomSimulator::Select(int z, const std::string& source) {
    Zone& zone = zones[static_cast<std::size_t>(z)];
    zone.source = source;
    const bool tuner = source == "FM" || source == "AM";
    return SourceLine(z) + (tuner ? FrequencyLine() : std::string());
}

std::string AdcomSimulator::Answer(char c1, char c2) {
    switch (c1) {
        case 'P':
            if (c2 < '0' || c2 > '4' || c2 == '2') return {};
            zones[c2 >= '3' ? 1 : 0].on = c2 == '1' || c2 == '3';
            return PowerLine(c2 >= '3' ? 1 : 0);
        case 'V': return "VER=1.20\r";
        case 'S': return StatusLines();
        case 'D': return OnKey(c2);
        default: return {};
    }
}

std::string AdcomSimulator::OnKey(char code) {
    for (std::size_t i = 0; i < std::size(kMainInputs); i += 2)
        if (code == kMainInputs[i][0]) return Select(0, kMainInputs[i + 1]);
    for (std::size_t i = 0; i < std::size(kZone2Inputs); i += 2)
        if (code == kZone2Inputs[i][0]) return Select(1, kZone2Inputs[i + 1]);
    switch (code) {
        case 'r': fm = true; return Select(0, "FM");
        case 'o': fm = false; return Select(0, "AM");
        case '\x0B': return Select(1, fm ? "FM" : "AM");
        case '[': case ']': zones[0].muted = code == '['; return MuteLine(0);
        case '\x03': case '\x04': zones[1].muted = code == '\x03'; return MuteLine(1);
        case '+': ++zones[0].volumeSteps; return {};
        case '-': --zones[0].volumeSteps; return {};
        case '\x01': ++zones[1].volumeSteps; return {};
        case '\x02': --zones[1].volumeSteps; return {};
        case 'a': case 'b': {
            const int step = code == 'a' ? 1 : -1;
            if (fm) fmFrequency = std::clamp(fmFrequency + 20 * step, 8790, 10790);
            else amFrequency = std::clamp(amFrequency + 10 * step, 530, 1710);
            return FrequencyLine();
        }
        default: return {};  // listen modes, preset keys: nothing to report
    }
}

}  // namespace qmtest

#include "drivers/sunfiredrv/sim/sunfiretgr401sim.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qmtest {
namespace {

using sunfiresim::NumberAt;
using sunfiresim::Printed;
using sunfiresim::StartsWith;

constexpr int kSiriusInput = 9;
constexpr int kTunerInput = 10;
constexpr int kFrontInput = 11;

// A signed tone step "+07" or "-14"; 99 when malformed.
int StepAt(const std::string& text, std::size_t at) {
    if (text.size() <= at || (text[at] != '+' && text[at] != '-')) return 99;
    const int magnitude = NumberAt(text, at + 1);
    if (magnitude < 0 || magnitude > 14) return 99;
    return text[at] == '-' ? -magnitude : magnitude;
}

// An input code of a selection: "01".."09", "SR", "TN", "FR"; -1 unknown.
int InputFor(const std::string& code) {
    if (code.size() == 2 && code[0] == '0' && code[1] >= '1' && code[1] <= '9') return code[1] - '1';
    if (code == "SR") return kSiriusInput;
    if (code == "TN") return kTunerInput;
    if (code == "FR") return kFrontInput;
    return -1;
}

}  // namespace

SunfireTGR401::Channel SunfireTGR401::CurrentChannel() const {
    const auto found = m_state.channels.find(m_state.siriusChannel);
    if (found != m_state.channels.end()) return found->second;
    const std::string name = Printed("CH%d", m_state.siriusChannel);
    return {name, name, "", ""};
}

std::vector<std::string> SunfireTGR401::SiriusTexts() const {
    const Channel channel = CurrentChannel();
    return {Printed("SIRCHST%03d", m_state.siriusChannel), "SRCHSST" + channel.shortName, "SRARTST" + channel.artist,
            "SRTTLST" + channel.title};
}

std::string SunfireTGR401::TunerReport() const {
    return Printed("TUNERST%05d", m_state.fm ? m_state.fmFrequency : m_state.amFrequency);
}

std::string SunfireTGR401::Status(int zone, const char* keyword) const {
    const SunfireTGR401State::Zone& z = m_state.zones[static_cast<std::size_t>(zone)];
    char text[32];
    const int digit = zone + 1;
    if (std::strcmp(keyword, "SRCEST") == 0) {
        const char* code = z.input == kSiriusInput  ? "SR"
                           : z.input == kTunerInput ? (m_state.fm ? "FM" : "AM")
                           : z.input == kFrontInput ? "FR"
                                                    : nullptr;
        if (code) std::snprintf(text, sizeof text, "%d%s%s", digit, keyword, code);
        else std::snprintf(text, sizeof text, "%d%s%02d", digit, keyword, z.input + 1);
    } else if (std::strcmp(keyword, "POWRST") == 0 || std::strcmp(keyword, "MUTEST") == 0) {
        const bool on = keyword[0] == 'P' ? z.on : z.mute;
        std::snprintf(text, sizeof text, "%d%s%s", digit, keyword, on ? "ON" : "OF");
    } else if (std::strcmp(keyword, "VOLMST") == 0) {
        std::snprintf(text, sizeof text, "%d%s%04d", digit, keyword, z.volume);
    } else {
        const int step = std::strcmp(keyword, "BASSST") == 0 ? z.bass : z.treble;
        std::snprintf(text, sizeof text, "%d%s%c%02d", digit, keyword, step < 0 ? '-' : '+', std::abs(step));
    }
    return text;
}

std::vector<std::string> SunfireTGR401::ZoneCommand(int zone, const std::string& c) {
    SunfireTGR401State::Zone& z = m_state.zones[static_cast<std::size_t>(zone)];
    const std::string keyword = c.substr(1);
    for (const char* status : {"SRCEST", "POWRST", "VOLMST", "MUTEST", "BASSST", "TREBST"})
        if (keyword == status) return {Status(zone, status)};
    if (StartsWith(keyword, "SRCE")) {
        const int input = InputFor(keyword.substr(4));
        if (input < 0) return {};
        z.input = input;
        return {Status(zone, "SRCEST")};
    }
    if (keyword == "POWRON" || keyword == "POWROF") {
        z.on = keyword == "POWRON";
        return {Status(zone, "POWRST")};
    }
    if (keyword == "MUTEON" || keyword == "MUTEOF") {
        z.mute = keyword == "MUTEON";
        return {Status(zone, "MUTEST")};
    }
    if (StartsWith(keyword, "VOLMAB")) {
        const int tenths = NumberAt(keyword, 6);
        if (tenths < 0 || tenths > 1000) return {};
        z.volume = tenths;
        return {Status(zone, "VOLMST")};
    }
    if (StartsWith(keyword, "BASSAB") || StartsWith(keyword, "TREBAB")) {
        const int step = StepAt(keyword, 6);
        if (step == 99) return {};
        const bool bass = keyword[0] == 'B';
        (bass ? z.bass : z.treble) = step;
        return {Status(zone, bass ? "BASSST" : "TREBST")};
    }
    return {};
}

std::vector<std::string> SunfireTGR401::Apply(const std::string& c) {
    SunfireTGR401State& s = m_state;
    if (c.empty()) return {};
    if (c[0] >= '1' && c[0] <= '9') {
        const int zone = c[0] - '1';
        if (zone >= static_cast<int>(s.zones.size())) return {};
        return ZoneCommand(zone, c);
    }
    if (c == "BCASTON") {
        s.broadcast = true;
        return {c};
    }
    if (c == "TUNERST") return {TunerReport()};
    if (c == "TUNSKUP" || c == "TUNSKDN") {
        // A seek reports the frequencies it passes and stops on the third.
        const int step = c == "TUNSKUP" ? 20 : -20;
        std::vector<std::string> reports;
        for (int i = 0; i < 3; ++i) {
            if (s.fm) s.fmFrequency += step;
            else s.amFrequency += step / 2;
            reports.push_back(TunerReport());
        }
        return reports;
    }
    if (StartsWith(c, "TUNERAB")) {
        const int value = NumberAt(c, 7);
        if (value < 0) return {};
        s.fm = value >= 8750;
        (s.fm ? s.fmFrequency : s.amFrequency) = value;
        return {TunerReport()};
    }
    if (StartsWith(c, "REMOTAB")) {
        const int key = NumberAt(c, 7);
        // The band keys of the main zone (79 FM, 78 AM) and of the second zone (61 FM, 60 AM).
        if (key == 79 || key == 61 || key == 78 || key == 60) {
            s.fm = key == 79 || key == 61;
            return {TunerReport()};
        }
        return key < 0 ? std::vector<std::string>{} : std::vector<std::string>{c};
    }
    if (StartsWith(c, "SIRCHAB")) {
        const int channel = NumberAt(c, 7);
        if (channel < 0) return {};
        s.siriusChannel = channel;
        return SiriusTexts();
    }
    if (c == "SIRCHST") return {SiriusTexts()[0]};
    if (c == "SRCHSST") return {"SRCHSST" + CurrentChannel().shortName};
    if (c == "SRCHLST") return {"SRCHLST" + CurrentChannel().longName};
    if (c == "SRARTST") return {"SRARTST" + CurrentChannel().artist};
    if (c == "SRTTLST") return {"SRTTLST" + CurrentChannel().title};
    if (c == "HOLGRON" || c == "HOLGROF" || c == "DLBHPON" || c == "DLBHPOF") return {c};
    return {};
}

}  // namespace qmtest

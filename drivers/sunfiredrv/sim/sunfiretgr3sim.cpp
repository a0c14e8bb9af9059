/*
 * Plays the receiver's command set on a state of two zones and one tuner. Handle() lets Apply()
 * change the state and then puts the echo in front where there is one. Apply() writes its reports
 * from the state after the change, so a status query and the command that sets the value answer in
 * the same form. The main zone and the second zone share the code and differ in their prefixes,
 * the second zone's starting with Z.
 */
#include "drivers/sunfiredrv/sim/sunfiretgr3sim.h"

#include <cstdlib>

namespace qmtest {
namespace {

using sunfiresim::NumberAt;
using sunfiresim::Printed;
using sunfiresim::StartsWith;

constexpr int kTunerInput = 2;

}  // namespace

std::vector<std::string> SunfireTGR3::Handle(const std::string& command) {
    std::vector<std::string> answer = Apply(command);
    // "VOLAB455" is answered with itself and then "VOL0455". The five commands listed get their
    // report alone. OSD commands are unknown to Apply() but are still echoed; other unknown
    // commands get no answer.
    const bool echoes = command != "FBKON" && command != "TUNFM" && command != "TUNAM" && command != "SCNUP" &&
                        command != "SCNDN";
    if (echoes && (!answer.empty() || StartsWith(command, "OSD"))) answer.insert(answer.begin(), command);
    return answer;
}

std::string SunfireTGR3::SourceReport(int zone) const {
    // Input 2 is stored as 2 but reported as 10 on FM and 11 on AM, so a band change also changes
    // what the next source query returns.
    int input = m_state.zones[static_cast<std::size_t>(zone)].input;
    // The tuner input is reported by its band.
    if (input == kTunerInput) input = m_state.fm ? 10 : 11;
    return Printed(zone == 0 ? "SRC%02d" : "ZSR%02d", input);
}

std::string SunfireTGR3::PowerReport(int zone) const {
    const bool on = m_state.zones[static_cast<std::size_t>(zone)].on;
    return zone == 0 ? (on ? "PWRON" : "PWROF") : (on ? "ZPWON" : "ZPWOF");
}

std::string SunfireTGR3::VolumeReport(int zone) const {
    const int tenths = m_state.zones[static_cast<std::size_t>(zone)].volume;
    const char* prefix = zone == 0 ? "VOL" : "ZVL";
    // The volume is held in tenths: 455 is reported as 045 with three digits, the tenth cut off,
    // and as 0455 with four.
    if (m_state.volumeDigits == 3) return prefix + Printed("%03d", tenths / 10);
    return prefix + Printed("%04d", tenths);
}

std::string SunfireTGR3::MuteReport(int zone) const {
    const bool mute = m_state.zones[static_cast<std::size_t>(zone)].mute;
    return zone == 0 ? (mute ? "MUTON" : "MUTOF") : (mute ? "ZMTON" : "ZMTOF");
}

std::string SunfireTGR3::ToneReport(const char* kind, int value) const {
    // The sign is always written: -3 gives "BAS-03" and 0 gives "BAS+00".
    return std::string(kind) + (value < 0 ? '-' : '+') + Printed("%02d", std::abs(value));
}

std::string SunfireTGR3::TunerReport() const {
    return m_state.fm ? Printed("TUNFM%05d", m_state.fmFrequency) : Printed("TUNAM%05d", m_state.amFrequency);
}

std::vector<std::string> SunfireTGR3::Apply(const std::string& command) {
    SunfireTGR3State& s = m_state;
    const int zone = !command.empty() && command[0] == 'Z' ? 1 : 0;
    const auto& c = command;
    if (c == "FBKON") {
        s.feedback = true;
        return {"FBKON"};
    }
    // The status queries have to come before the prefix tests below. "SRCST" also starts with
    // "SRC", and there it would fail as a number and go unanswered.
    if (c == "SRCST" || c == "ZSRST") return {SourceReport(zone)};
    if (c == "PWRST" || c == "ZPWST") return {PowerReport(zone)};
    if (c == "VOLST" || c == "ZVLST") return {VolumeReport(zone)};
    if (c == "MUTST" || c == "ZMTST") return {MuteReport(zone)};
    if (c == "BASST") return {ToneReport("BAS", s.bass)};
    if (c == "TRBST") return {ToneReport("TRB", s.treble)};
    if (StartsWith(c, "SRC") || StartsWith(c, "ZSR")) {
        const int input = NumberAt(c, 3);
        if (input < 0 || input > 9) return {};
        const int z = c[0] == 'Z' ? 1 : 0;
        s.zones[static_cast<std::size_t>(z)].input = input;
        return {SourceReport(z)};
    }
    if (c == "PWRON" || c == "PWROF" || c == "ZPWON" || c == "ZPWOF") {
        // The fifth character tells ON from OF in all four commands.
        s.zones[static_cast<std::size_t>(zone)].on = c[4] == 'N';
        return {PowerReport(zone)};
    }
    if (c == "MUTON" || c == "MUTOF" || c == "ZMTON" || c == "ZMTOF") {
        s.zones[static_cast<std::size_t>(zone)].mute = c[4] == 'N';
        return {MuteReport(zone)};
    }
    if (StartsWith(c, "VOLAB") || StartsWith(c, "ZVLAB")) {
        // In tenths, so 1000 is the top of the scale at 100.0. NumberAt() gives -1 for text that
        // is not a number, which the same test turns away.
        const int tenths = NumberAt(c, 5);
        if (tenths < 0 || tenths > 1000) return {};
        s.zones[static_cast<std::size_t>(zone)].volume = tenths;
        return {VolumeReport(zone)};
    }
    if (StartsWith(c, "BASAB") || StartsWith(c, "TRBAB")) {
        // Steps 0 to 20 stand for -10 to +10: "BASAB07" sets the bass to -3 and reports "BAS-03".
        const int step = NumberAt(c, 5);
        if (step < 0 || step > 20) return {};
        const bool bass = c[0] == 'B';
        (bass ? s.bass : s.treble) = step - 10;
        return {ToneReport(bass ? "BAS" : "TRB", step - 10)};
    }
    // The whole command is kept as the mode and is also its own report, so on the line it appears
    // twice, as echo and as report.
    if (StartsWith(c, "DSP") || StartsWith(c, "HOL") || StartsWith(c, "DTSL")) {
        s.listenMode = c;
        return {c};
    }
    if (c == "TUNFM" || c == "TUNAM") {
        // Each band keeps its own frequency, so switching back returns to the station left there.
        s.fm = c == "TUNFM";
        return {TunerReport()};
    }
    if (c == "TUNST") return {TunerReport()};
    if (c == "SCNUP" || c == "SCNDN") {
        // FM is held in units of 10 kHz, so a step of 20 is 200 kHz; an AM step is 10 kHz.
        const int direction = c == "SCNUP" ? 1 : -1;
        if (s.fm) s.fmFrequency += direction * 20;
        else s.amFrequency += direction * 10;
        return {TunerReport()};
    }
    if (StartsWith(c, "TUNAB")) {
        // 10150 is 101.5 MHz and selects FM; 1010 selects AM at 1010 kHz. The band follows from
        // the value, whichever was on before.
        const int value = NumberAt(c, 5);
        if (value < 0) return {};
        // 87.5 MHz and up is FM, in 10 kHz; below, AM in kHz.
        s.fm = value >= 8750;
        (s.fm ? s.fmFrequency : s.amFrequency) = value;
        return {TunerReport()};
    }
    // An empty list marks a command the receiver does not know or a value out of range.
    return {};
}

}  // namespace qmtest

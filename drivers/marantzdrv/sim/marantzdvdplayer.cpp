/*
 * Splits a command at its colon into a key and one value character, changes the player's public
 * state and answers with report lines built from that state. The status and power keys are handled
 * before the power check, so they work while the player is off, when other keys are refused. The
 * family flag then decides whether the play mode comes from the command's value or from a table of
 * transport keys.
 */
#include "drivers/marantzdrv/sim/marantzdvdplayer.h"

#include <map>

namespace qmtest {
namespace {

// The DV7600 family's transport keys, with the mode each reports.
const std::map<std::string, char> kModes = {{"PLY", '1'}, {"STP", '0'}, {"PPS", '3'}, {"PFF", '6'},
                                            {"PFR", '7'}, {"PSF", '4'}, {"PSR", '5'}};

}  // namespace

std::vector<std::string> MarantzDVDPlayer::Handle(const std::string& command) {
    const std::size_t colon = command.find(':');
    // A key of at least two characters and something after the colon are required: "PWR:" is
    // refused, so command[colon + 1] below stays inside the text.
    if (colon == std::string::npos || colon < 2 || colon + 1 >= command.size()) return {};
    const std::string key = command.substr(0, colon);
    const char value = command[colon + 1];
    const std::string power = std::string("PWR:") + (on ? '2' : '1');
    if (key == "AST") {
        return {command, power, std::string("TRY:") + (trayOpen ? '2' : '1'), std::string("DSC:") + disc,
                std::string(dv4001 ? "PMD:" : "MOD:") + mode};
    }
    if (key == "PWR") {
        if (value != '1' && value != '2') return {};
        on = value == '2';
        return {std::string("PWR:") + value};
    }
    if (!on) return {};
    if (key == "TRY") {
        trayOpen = !trayOpen;
        return {command, std::string("TRY:") + (trayOpen ? '2' : '1')};
    }
    if (dv4001 && key == "PMD") {
        mode = value;
        return {command};
    }
    if (const auto found = kModes.find(key); !dv4001 && found != kModes.end()) {
        mode = found->second;
        return {command, std::string("MOD:") + mode};
    }
    return {command};
}

}  // namespace qmtest

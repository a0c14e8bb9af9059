// A chain of Video Storm units on one serial port for the end-to-end tests: a CRM84 first, a
// CMX88 behind one "/F" and a CMX1616V behind two, and the digital video switch.
//
//   videostorm-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each line it takes is
// printed as "received <line>" (with its prefixes). Lines on the standard input are its remote
// control, the units' own front panels (seen at the next status report):
//   route UNIT OUTPUT INPUT coax|optical   puts the input on the unit's output
//   level UNIT OUTPUT LEVEL                sets the output's level (0 to 255)
//   mute UNIT OUTPUT on|off                mutes the output or not
//   silent|answer                          the chain stops or starts answering
#include <sstream>
#include <string>

#include "drivers/avswitch/testing/switchsimulatorprogram.h"
#include "drivers/videostormdrv/sim/chainsimulator.h"

namespace {

// The unit's output (from 1), or null.
qmtest::VideoStormChain::Unit* UnitWith(qmtest::VideoStormChain& chain, int place, int output) {
    auto found = chain.units.find(place);
    return found != chain.units.end() && output >= 1 && output <= found->second.outputs ? &found->second : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    using Model = qmtest::VideoStormChain::Model;
    qmtest::VideoStormChain chain;
    chain.AddUnit(0, Model::kCRM84, 4);
    chain.AddUnit(1, Model::kCMX, 8);
    chain.AddUnit(2, Model::kCMX1616V, 16);
    chain.AddVideoSwitch();
    const auto remote = [&](const std::string& line) {
        if (line == "silent" || line == "answer") {
            chain.silent = line == "silent";
            return true;
        }
        std::istringstream words(line);
        std::string word, text;
        int place = 0, output = 0, value = 0;
        if (!(words >> word >> place >> output)) return false;
        qmtest::VideoStormChain::Unit* unit = UnitWith(chain, place, output);
        const std::size_t o = static_cast<std::size_t>(output - 1);
        if (!unit) return false;
        if (word == "route" && words >> value >> text && (text == "coax" || text == "optical")) {
            unit->inputs[o] = value;
            unit->kinds[o] = text == "coax" ? 'C' : 'O';
            return true;
        }
        if (word == "level" && words >> value && value >= 0 && value <= 255) {
            unit->levels[o] = value;
            return true;
        }
        if (word == "mute" && words >> text && (text == "on" || text == "off")) {
            unit->muted[o] = text == "on";
            return true;
        }
        return false;
    };
    return qmtest::RunSwitchSimulator("videostorm-simulator", argc, argv, chain, remote, [&] { return chain.commands; });
}

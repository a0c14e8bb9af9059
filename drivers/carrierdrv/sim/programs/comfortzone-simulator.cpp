// A ComfortZone II master for the demo house and the end-to-end tests, with the number of zones
// given (1 to 8).
//
//   comfortzone-simulator --pty --zones COUNT
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each frame it takes is
// printed as "received read 1.18" or "received write 1.16 76 76 ..." (function, table.row, the
// bytes written). Lines on the standard input are its remote control, the zones' own sensors and
// keys:
//   temp ZONE DEGREES            a zone's room temperature, degrees Fahrenheit
//   setpoint ZONE HEAT COOL      a zone's set points, degrees Fahrenheit
//   mode off|heat|cool|auto      the system's mode
//   hold ZONE on|off             a zone's hold, as its own keys set it
//   outdoor DEGREES              the outdoor sensor, degrees Fahrenheit
// The master runs its own demand: heating while a zone is below its heat set point in heat or auto,
// cooling while one is above its cool set point in cool or auto.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "drivers/carrierdrv/sim/comfortzonesimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

using Sim = qmtest::ComfortZoneSimulator;

constexpr int kHeat = 0, kCool = 1, kAuto = 2;

bool RemoteControl(Sim& simulator, int zones, const std::string& line) {
    static const std::map<std::string, int> kModes = {{"heat", 0}, {"cool", 1}, {"auto", 2}, {"off", 4}};
    std::istringstream in(line);
    std::string verb, word;
    if (!(in >> verb)) return false;
    auto lock = simulator.Lock();
    if (verb == "mode" && in >> word && kModes.count(word)) {
        simulator.SetMode(kModes.at(word));
        return true;
    }
    int number = 0, a = 0, b = 0;
    if (!(in >> number)) return false;
    if (verb == "outdoor") {
        simulator.SetOutdoor(number * 16);
        return true;
    }
    if (number < 1 || number > zones) return false;
    if (verb == "temp" && in >> a) {
        simulator.SetZoneTemperature(number, a);
    } else if (verb == "setpoint" && in >> a >> b) {
        simulator.SetZoneSetpoints(number, a, b);
    } else if (verb == "hold" && in >> word && (word == "on" || word == "off")) {
        const std::vector<std::uint8_t>& operating = simulator.Row(1, 12);
        const int bit = 1 << (number - 1);
        simulator.SetZoneFlags(number, operating[6] & bit, word == "on", operating[9] & bit, operating[8] & bit);
    } else {
        return false;
    }
    return true;
}

void RunDemand(Sim& simulator, int zones) {
    auto lock = simulator.Lock();
    const int mode = simulator.Row(1, 12)[2];
    bool heat = false, cool = false;
    for (int zone = 1; zone <= zones; ++zone) {
        const int room = simulator.Row(1, 24)[static_cast<std::size_t>(zone - 1)];
        const std::vector<std::uint8_t>& setpoints = simulator.Row(1, 16);
        heat = heat || ((mode == kHeat || mode == kAuto) && room < setpoints[static_cast<std::size_t>(zone + 7)]);
        cool = cool || ((mode == kCool || mode == kAuto) && room > setpoints[static_cast<std::size_t>(zone - 1)]);
    }
    simulator.SetDemand(heat, cool);
}

}  // namespace

int main(int argc, char** argv) {
    bool pty = false, known = true;
    int zones = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pty") pty = true;
        else if (arg == "--zones" && i + 1 < argc) zones = std::atoi(argv[++i]);
        else known = false;
    }
    if (!known || !pty || zones < 1 || zones > 8) {
        std::fprintf(stderr, "usage: comfortzone-simulator --pty --zones COUNT\n");
        return 2;
    }
    Sim simulator(zones);
    platform::InstallStopSignals();
    if (!simulator.IsOpen()) {
        std::fprintf(stderr, "comfortzone-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", simulator.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled(
        "comfortzone-simulator", [&](const std::string& line) { return RemoteControl(simulator, zones, line); },
        [&](std::size_t from) {
            auto lock = simulator.Lock();
            return qmtest::LinesFrom(simulator.FrameTexts(), from);
        },
        [&] { RunDemand(simulator, zones); });
    return 0;
}

// An Aprilaire thermostat network for the demo house, with the thermostats the arguments name
// (an 8870 at address 1 and an 8800 at address 2 unless told): each at 72 °F, heating, its set
// points at 68 and 74, 45 % humidity.
//
//   aprilaire-simulator --pty [--8870 1,3] [--8800 2]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each line it takes is
// printed as "received SN1 T?". Lines on the standard input are its remote control, the
// thermostats' own keys and sensors:
//   temp ADDRESS DEGREES         a thermostat's room temperature, degrees Fahrenheit
//   heat|cool ADDRESS DEGREES    its heat or cool set point
//   mode ADDRESS off|heat|cool|auto
//   humidity ADDRESS PERCENT
//   sensor ADDRESS R2S1 DEGREES  a remote sensor
//   silent|answer ADDRESS        it stops or starts answering
// The thermostats' state reaches the controller when it next polls them.
#include <cstdio>
#include <sstream>
#include <string>

#include "drivers/aprilairedrv/sim/aprilairesimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

bool AddThermostats(qmtest::AprilaireNetworkSimulator& simulator, const std::string& addresses, int model) {
    auto lock = simulator.Lock();
    std::istringstream in(addresses);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (item.empty() || item.size() > 2 || item.find_first_not_of("0123456789") != std::string::npos) return false;
        const int address = std::stoi(item);
        if (address < 1) return false;
        simulator.Add(address, model);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string t8870 = "1", t8800 = "2";
    bool usage = argc >= 2 && std::string(argv[1]) == "--pty" && argc % 2 == 0;
    for (int i = 2; usage && i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--8870") t8870 = argv[i + 1];
        else if (option == "--8800") t8800 = argv[i + 1];
        else usage = false;
    }
    if (!usage) {
        std::fprintf(stderr, "usage: aprilaire-simulator --pty [--8870 1,3] [--8800 2]\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::AprilaireNetworkSimulator simulator;
    if (!simulator.IsOpen()) {
        std::fprintf(stderr, "aprilaire-simulator: no pseudo-terminal\n");
        return 1;
    }
    if (!AddThermostats(simulator, t8870, 8870) || !AddThermostats(simulator, t8800, 8800)) {
        std::fprintf(stderr, "aprilaire-simulator: addresses are numbers 1 to 99: %s %s\n", t8870.c_str(), t8800.c_str());
        return 2;
    }
    std::printf("pty %s\n", simulator.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled("aprilaire-simulator", [&](const std::string& line) { return simulator.Remote(line); },
                                [&](std::size_t from) {
                                    auto lock = simulator.Lock();
                                    return qmtest::LinesFrom(simulator.Lines(), from);
                                });
    return 0;
}

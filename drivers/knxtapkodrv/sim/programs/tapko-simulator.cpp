// A Tapko SIM-KNX module for the demo house and the end-to-end tests, with a KNX room controller
// behind it: room temperature 4/0/0, set point 4/0/1, shift 4/0/2, comfort 4/0/3, night 4/0/5,
// protection 4/0/6, heating 4/0/7, cooling 4/1/0, fan mode 4/1/1, fan level 4/1/2.
//
//   tapko-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each command line it
// takes is printed as "received tds (4/0/2 $01) $02". A line "ADDRESS CLASS VALUE" on the standard
// input ("4/0/0 2 $0C $33") is the room controller's telegram: its object takes the value and the
// module reports it.
#include <cstdio>
#include <sstream>
#include <string>

#include "drivers/knxtapkodrv/sim/tapkosimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

constexpr const char* kRoomController = "1.1.10";

// The room controller at 21 °C with its set point at 21 °C, in comfort mode, neither heating nor
// cooling, the fan on automatic.
void BuildRoomController(qmtest::TapkoSimulator& simulator) {
    auto lock = simulator.Lock();
    const struct {
        const char* address;
        int lengthClass;
        const char* value;
    } objects[] = {{"4/0/0", 2, "$0C $1A"}, {"4/0/1", 2, "$0C $1A"}, {"4/0/2", 1, "$00"}, {"4/0/3", 0, "$01"},
                   {"4/0/5", 0, "$00"},     {"4/0/6", 0, "$00"},     {"4/0/7", 1, "$00"}, {"4/1/0", 1, "$00"},
                   {"4/1/1", 0, "$01"},     {"4/1/2", 0, "$00"}};
    for (const auto& object : objects) simulator.SetGroupValue(object.address, {object.lengthClass, object.value});
}

bool RemoteControl(qmtest::TapkoSimulator& simulator, const std::string& line) {
    std::istringstream in(line);
    std::string address, value;
    int lengthClass = -1;
    if (!(in >> address >> lengthClass) || lengthClass < 0 || address.find('/') == std::string::npos) return false;
    std::getline(in >> std::ws, value);
    if (value.empty() || value[0] != '$') return false;
    return simulator.ChangeBusValue(kRoomController, address, {lengthClass, value});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) != "--pty") {
        std::fprintf(stderr, "usage: tapko-simulator --pty\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::TapkoSimulator simulator;
    if (!simulator.IsOpen()) {
        std::fprintf(stderr, "tapko-simulator: no pseudo-terminal\n");
        return 1;
    }
    BuildRoomController(simulator);
    std::printf("pty %s\n", simulator.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled("tapko-simulator", [&](const std::string& line) { return RemoteControl(simulator, line); },
                                [&](std::size_t from) {
                                    auto lock = simulator.Lock();
                                    return qmtest::LinesFrom(simulator.Commands(), from);
                                });
    return 0;
}

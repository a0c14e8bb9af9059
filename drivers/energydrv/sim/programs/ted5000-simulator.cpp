// A TED 5000 energy monitor's web server for the demo house, on a loopback TCP port.
//
//   ted5000-simulator --tcp PORT
//
// Prints "tcp <port>" once it listens (PORT 0 picks a free one), then runs until SIGINT or
// SIGTERM. Each request it takes is printed as "received GET /history/secondhistory.xml?COUNT=2".
// Lines on the standard input are its remote control:
//   power WATTS       the house's load
//   voltage TENTHS    the line voltage, in tenths of a volt
//   silent|answer     it stops or starts answering
//   drop              it closes the connection, as a restarting monitor does
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/energydrv/sim/ted5000simulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

// A whole number of the remote line, or false.
bool Number(std::istringstream& in, int* value) {
    std::string word;
    if (!(in >> word) || word.empty() || word.size() > 6 || word.find_first_not_of("0123456789") != std::string::npos) return false;
    *value = std::atoi(word.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool usage = argc == 3 && std::string(argv[1]) == "--tcp" && std::string(argv[2]).find_first_not_of("0123456789") == std::string::npos &&
                       std::string(argv[2]).size() <= 5 && std::atoi(argv[2]) <= 65535;
    if (!usage) {
        std::fprintf(stderr, "usage: ted5000-simulator --tcp PORT\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::Ted5000Simulator monitor;
    qmtest::DeviceWire wire(monitor, qmtest::DeviceWire::Transport::kTcp, std::atoi(argv[2]));
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "ted5000-simulator: cannot listen on port %s\n", argv[2]);
        return 1;
    }
    std::printf("tcp %d\n", wire.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "drop") {
            wire.DropConnection();
            return true;
        }
        auto lock = wire.Lock();
        int value = 0;
        if (command == "power" && Number(in, &value)) monitor.power = value;
        else if (command == "voltage" && Number(in, &value)) monitor.voltage = value;
        else if (command == "silent" || command == "answer") monitor.answering = command == "answer";
        else return false;
        return true;
    };
    qmtest::RunRemoteControlled("ted5000-simulator", take, [&](std::size_t from) {
        auto lock = wire.Lock();
        std::vector<std::string> lines;
        for (std::size_t i = from; i < monitor.requests.size(); ++i)
            lines.push_back(monitor.requests[i].method + " " + monitor.requests[i].target);
        return lines;
    });
    return 0;
}

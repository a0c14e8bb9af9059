// A Veo Observer network camera for the demo house and the road tests, on a loopback TCP port.
//
//   veo-simulator --tcp PORT
//
// Prints "tcp <port>" once it listens (PORT 0 picks a free one), then runs until SIGINT or
// SIGTERM; its login is the camera's factory one. Each step it takes is printed as
// "received step CODE" and "links N" whenever it takes a new connection. Lines on the standard
// input are its remote control:
//   silent on|off   it stops (or starts again) answering and streaming
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drivers/veocamdrv/sim/veocamerasimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/camerasim/camerasim.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    const bool usage = argc == 3 && std::string(argv[1]) == "--tcp" && !std::string(argv[2]).empty() &&
                       std::string(argv[2]).size() <= 5 && std::string(argv[2]).find_first_not_of("0123456789") == std::string::npos &&
                       std::atoi(argv[2]) <= 65535;
    if (!usage) {
        std::fprintf(stderr, "usage: veo-simulator --tcp PORT\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::VeoCameraSimulator camera(static_cast<std::uint16_t>(std::atoi(argv[2])));
    if (!camera.Listening()) {
        std::fprintf(stderr, "veo-simulator: cannot listen on port %s\n", argv[2]);
        return 1;
    }
    std::printf("tcp %d\n", camera.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        if (line != "silent on" && line != "silent off") return false;
        camera.GoSilent(line == "silent on");
        return true;
    };
    qmtest::RunRemoteControlled("veo-simulator", take, [&](std::size_t from) {
        std::vector<std::string> lines;
        const std::vector<int> steps = camera.Steps();
        for (std::size_t i = from; i < steps.size(); ++i) lines.push_back("step " + std::to_string(steps[i]));
        return lines;
    }, qmtest::LinksPrinter([&] { return camera.Connections(); }));
    return 0;
}

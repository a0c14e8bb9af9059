// A Vivotek PZ6112 pan/tilt camera's web server for the demo house, on a loopback TCP port of its
// own choosing.
//
//   vivotek-simulator
//
// Prints "tcp <port>" once it listens, then runs until SIGINT or SIGTERM. Each control script
// request it takes is printed as "received camctrl move=right" (or "received setparam ..."), and
// "links N" whenever the count of its connections changes. Lines on the standard input are its
// remote control:
//   motion LEVEL   the motion level (0 to 127, even) its pictures carry
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/vivotekdrv/sim/vivotekcamerasimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/camerasim/cameraprogram.h"
#include "tests/support/remotelines.h"

int main(int argc, char**) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: vivotek-simulator\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::VivotekCameraSimulator camera;
    if (!camera.Listening()) {
        std::fprintf(stderr, "vivotek-simulator: cannot listen\n");
        return 1;
    }
    std::printf("tcp %d\n", camera.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        std::istringstream in(line);
        std::string command, level, rest;
        in >> command >> level;
        if (command != "motion" || !qmtest::DecimalDigits(level, 3) || std::atoi(level.c_str()) > 127 || (in >> rest)) return false;
        camera.SetMotion(std::atoi(level.c_str()) & ~1);
        return true;
    };
    qmtest::RunRemoteControlled("vivotek-simulator", take, [&](std::size_t from) {
        const std::vector<std::string> commands = camera.Commands();
        return std::vector<std::string>(commands.begin() + static_cast<long>(std::min(from, commands.size())), commands.end());
    }, qmtest::LinksPrinter([&] { return camera.NLinks(); }));
    return 0;
}

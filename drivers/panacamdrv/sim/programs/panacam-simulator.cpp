// A Panasonic network camera's web server for the demo house and the road tests, on a loopback
// TCP port.
//
//   panacam-simulator --tcp PORT [--user NAME --password TEXT]
//
// Prints "tcp <port>" once it listens (PORT 0 picks a free one), then runs until SIGINT or
// SIGTERM; the login is the camera's factory one unless given. Each command it takes is printed as
// "received GET /nphControlCamera Direction=PanLeft&...", and "links N" whenever the count of its
// connections changes. Lines on the standard input are its remote control:
//   motion LEVEL   the motion level (0 to 15) its pictures carry
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/panacamdrv/sim/panacamerasimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/camerasim/cameraprogram.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    const std::optional<qmtest::CameraProgramArgs> args = qmtest::ReadCameraProgramArgs({argv + 1, argv + argc});
    if (!args) {
        std::fprintf(stderr, "usage: panacam-simulator --tcp PORT [--user NAME --password TEXT]\n");
        return 2;
    }
    platform::InstallStopSignals();
    const auto sim = args->user ? std::make_unique<qmtest::PanaCameraSimulator>(args->port, *args->user, *args->password)
                                : std::make_unique<qmtest::PanaCameraSimulator>(args->port);
    qmtest::PanaCameraSimulator& camera = *sim;
    if (!camera.Listening()) {
        std::fprintf(stderr, "panacam-simulator: cannot listen on port %d\n", args->port);
        return 1;
    }
    std::printf("tcp %d\n", camera.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        std::istringstream in(line);
        std::string command, level, rest;
        in >> command >> level;
        if (command != "motion" || !qmtest::DecimalDigits(level, 2) || std::atoi(level.c_str()) > 15 || (in >> rest)) return false;
        camera.SetMotion(std::atoi(level.c_str()));
        return true;
    };
    qmtest::RunRemoteControlled("panacam-simulator", take, [&](std::size_t from) {
        std::vector<std::string> lines;
        const std::vector<qmtest::PanaCameraSimulator::Command> commands = camera.Commands();
        for (std::size_t i = from; i < commands.size(); ++i)
            lines.push_back(commands[i].method + " " + commands[i].path + " " + commands[i].fields);
        return lines;
    }, qmtest::LinksPrinter([&] { return camera.NLinks(); }));
    return 0;
}

// An AXIS network camera's web server for the demo house and the road tests, on a loopback TCP
// port.
//
//   axis-simulator --tcp PORT [--user NAME --password TEXT]
//
// Prints "tcp <port>" once it listens (PORT 0 picks a free one), then runs until SIGINT or
// SIGTERM; the login is the camera's factory one unless given. Each command it takes is printed as
// "received ptz camera=1&rzoom=2500", and "streams LIST" whenever the picture streams open change
// (LIST: "320x240 camera 1, 160x120 camera 1", or "none"). Lines on the standard input are its
// remote control:
//   motion LEVEL...   the motion levels of its pictures' windows
//   refuse|accept     it closes or takes the connections
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/axisdrv/sim/axiscamerasimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/camerasim/cameraprogram.h"
#include "tests/support/remotelines.h"

namespace {

std::string StreamList(const std::vector<std::string>& streams) {
    std::string list;
    for (const std::string& stream : streams) list += (list.empty() ? "" : ", ") + stream;
    return list.empty() ? "none" : list;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<qmtest::CameraProgramArgs> args = qmtest::ReadCameraProgramArgs({argv + 1, argv + argc});
    if (!args) {
        std::fprintf(stderr, "usage: axis-simulator --tcp PORT [--user NAME --password TEXT]\n");
        return 2;
    }
    platform::InstallStopSignals();
    const auto sim = args->user ? std::make_unique<qmtest::AxisCameraSimulator>(args->port, *args->user, *args->password)
                                : std::make_unique<qmtest::AxisCameraSimulator>(args->port);
    qmtest::AxisCameraSimulator& camera = *sim;
    if (!camera.Listening()) {
        std::fprintf(stderr, "axis-simulator: cannot listen on port %d\n", args->port);
        return 1;
    }
    std::printf("tcp %d\n", camera.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "motion") {
            std::vector<int> levels;
            std::string word;
            while (in >> word) {
                if (!qmtest::DecimalDigits(word, 3)) return false;
                levels.push_back(std::atoi(word.c_str()));
            }
            if (levels.empty()) return false;
            camera.SetMotion(levels);
        } else if (command == "refuse" || command == "accept") {
            camera.Refuse(command == "refuse");
        } else {
            return false;
        }
        return true;
    };
    qmtest::RunRemoteControlled("axis-simulator", take, [&](std::size_t from) {
        std::vector<std::string> lines;
        const std::vector<qmtest::AxisCameraSimulator::Command> commands = camera.Commands();
        for (std::size_t i = from; i < commands.size(); ++i) lines.push_back(commands[i].script + " " + commands[i].query);
        return lines;
    }, [&, streams = std::string()]() mutable {
        const std::string now = StreamList(camera.OpenStreams());
        if (now == streams) return;
        streams = now;
        std::printf("streams %s\n", streams.c_str());
        std::fflush(stdout);
    });
    return 0;
}

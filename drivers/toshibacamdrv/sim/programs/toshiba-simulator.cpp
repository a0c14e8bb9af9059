// A Toshiba IK-WB network camera's web server for the demo house and the road tests, on a
// loopback TCP port.
//
//   toshiba-simulator --model TYPE --tcp PORT
//
// TYPE is the camera's type (8010 IK-WB11A, 8014 IK-WB21A, 8017 IK-WB15A). Prints "tcp <port>"
// once it listens (PORT 0 picks a free one), then runs until SIGINT or SIGTERM; its login is the
// camera's factory one. Each command it takes is printed as "received presetapi cont_4=515...",
// and "links N" whenever the number of connections open changes. Lines on the standard input are
// its remote control:
//   refuse N        it refuses the next N picture-size posts (IK-WB11A)
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/toshibacamdrv/sim/toshibacamerasimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/camerasim/camerasim.h"
#include "tests/support/remotelines.h"

namespace {

bool Digits(const std::string& text, std::size_t most) {
    return !text.empty() && text.size() <= most && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    const bool usage = argc == 5 && std::string(argv[1]) == "--model" && Digits(argv[2], 4) && std::string(argv[3]) == "--tcp" &&
                       Digits(argv[4], 5) && std::atoi(argv[4]) <= 65535;
    const int model = usage ? std::atoi(argv[2]) : 0;
    if (model != 8010 && model != 8014 && model != 8017) {
        std::fprintf(stderr, "usage: toshiba-simulator --model 8010|8014|8017 --tcp PORT\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::ToshibaCameraSimulator camera(model, static_cast<std::uint16_t>(std::atoi(argv[4])));
    if (!camera.Listening()) {
        std::fprintf(stderr, "toshiba-simulator: cannot listen on port %s\n", argv[4]);
        return 1;
    }
    std::printf("tcp %d\n", camera.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        std::istringstream in(line);
        std::string command, count;
        in >> command >> count;
        if (command != "refuse" || !Digits(count, 3)) return false;
        camera.RefusePosts(std::atoi(count.c_str()));
        return true;
    };
    qmtest::RunRemoteControlled("toshiba-simulator", take, [&](std::size_t from) {
        std::vector<std::string> lines;
        const std::vector<qmtest::ToshibaCameraSimulator::Command> commands = camera.Commands();
        for (std::size_t i = from; i < commands.size(); ++i) lines.push_back(commands[i].script + " " + commands[i].query);
        return lines;
    }, qmtest::LinksPrinter([&] { return camera.NLinks(); }));
    return 0;
}

// A Sony SNC network camera's web server for the demo house and the road tests, on a loopback
// TCP port.
//
//   sonysnc-simulator --model TYPE --tcp PORT
//
// TYPE is the camera's type (8011 SNC-RZ25N, 8012 SNC-RZ30N, 8013 SNC-P1, 8018 SNC-RZ50N). Prints
// "tcp <port>" once it listens (PORT 0 picks a free one), then runs until SIGINT or SIGTERM. Each
// command it takes is printed as "received ptzf AreaZoom=...", and "links N" whenever the number of
// connections open changes (0: no one watches). Lines on the standard input are its
// remote control:
//   position PAN TILT ZOOM   where the camera points, in hexadecimal units
//   refuse|accept            it closes or takes the connections
//   drop                     it cuts the stream in the middle of a part
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/sonycamdrv/sim/sonysncsimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/camerasim/camerasim.h"
#include "tests/support/remotelines.h"

namespace {

bool Digits(const std::string& text, std::size_t most) {
    return !text.empty() && text.size() <= most && text.find_first_not_of("0123456789") == std::string::npos;
}

bool Hex(std::istringstream& in, int* value) {
    std::string word;
    if (!(in >> word) || word.empty() || word.size() > 4 || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    *value = static_cast<int>(std::strtol(word.c_str(), nullptr, 16));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool usage = argc == 5 && std::string(argv[1]) == "--model" && Digits(argv[2], 4) && std::string(argv[3]) == "--tcp" &&
                       Digits(argv[4], 5) && std::atoi(argv[4]) <= 65535;
    const int model = usage ? std::atoi(argv[2]) : 0;
    if (model != 8011 && model != 8012 && model != 8013 && model != 8018) {
        std::fprintf(stderr, "usage: sonysnc-simulator --model 8011|8012|8013|8018 --tcp PORT\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::SonySncSimulator camera(model, static_cast<std::uint16_t>(std::atoi(argv[4])));
    if (!camera.Listening()) {
        std::fprintf(stderr, "sonysnc-simulator: cannot listen on port %s\n", argv[4]);
        return 1;
    }
    std::printf("tcp %d\n", camera.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        int pan = 0, tilt = 0, zoom = 0;
        if (command == "position" && Hex(in, &pan) && Hex(in, &tilt) && Hex(in, &zoom)) camera.SetPosition(pan, tilt, zoom);
        else if (command == "refuse" || command == "accept") camera.Refuse(command == "refuse");
        else if (command == "drop") camera.DropMidPart();
        else return false;
        return true;
    };
    qmtest::RunRemoteControlled("sonysnc-simulator", take, [&](std::size_t from) {
        std::vector<std::string> lines;
        const std::vector<qmtest::SonySncSimulator::Command> commands = camera.Commands();
        for (std::size_t i = from; i < commands.size(); ++i) lines.push_back(commands[i].script + " " + commands[i].body);
        return lines;
    }, qmtest::LinksPrinter([&] { return camera.NLinks(); }));
    return 0;
}

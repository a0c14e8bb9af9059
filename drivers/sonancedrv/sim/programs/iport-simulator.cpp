// A Sonance iPort dock with an iPod in it, for the demo house, on a pseudo-terminal.
//
//   iport-simulator --pty [--name NAME]
//
// The iPod is called NAME ("Dock iPod" unless told), plays its now-playing list of three songs and
// holds a small library of artists, albums and a playlist. Prints "pty <device>" once it listens,
// then runs until SIGINT or SIGTERM. Each command the dock takes is printed as "received NUMBER"
// with its data in hex. Lines on the standard input are the iPod's and the dock's own doings:
//   dock|undock   the iPod is placed in the dock or taken out (the dock reports it)
//   next          the iPod moves on to its next track (it notifies the controller)
#include <cstdio>
#include <string>
#include <vector>

#include "drivers/sonancedrv/sim/iportdock.h"
#include "platform/stopsignal.h"
#include "tests/support/hexpairs.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    std::string name = "Dock iPod";
    const bool usage = (argc == 2 || argc == 4) && std::string(argv[1]) == "--pty" &&
                       (argc == 2 || std::string(argv[2]) == "--name");
    if (!usage) {
        std::fprintf(stderr, "usage: iport-simulator --pty [--name NAME]\n");
        return 2;
    }
    if (argc == 4) name = argv[3];
    platform::InstallStopSignals();
    qmtest::IPortDock dock;
    dock.SetName(name);
    dock.SetNowPlaying({0, 1, 2}, 0, 1);
    qmtest::DeviceWire wire(dock, qmtest::DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "iport-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled(
        "iport-simulator",
        [&](const std::string& line) {
            std::string bytes;
            {
                auto lock = wire.Lock();
                if (line == "dock") bytes = dock.Dock();
                else if (line == "undock") bytes = dock.Undock();
                else if (line == "next") bytes = dock.NextTrack();
                else return false;
            }
            return wire.Send(bytes);
        },
        [&](std::size_t from) {
            auto lock = wire.Lock();
            std::vector<std::string> lines;
            const auto& commands = dock.Commands();
            for (std::size_t i = from; i < commands.size(); ++i)
                lines.push_back(std::to_string(commands[i].number) + " " + qmtest::HexPairs(commands[i].data));
            return lines;
        });
    return 0;
}

// A series-1 XiVA server for the demo house, on a loopback TCP port, with the simulator's albums,
// playlists and presets.
//
//   xiva1-simulator --tcp PORT
//
// Prints "tcp <port>" once it listens (PORT 0 picks a free one), then runs until SIGINT or
// SIGTERM. Each request it takes is printed as "received <body>". Lines on the standard input are
// its own buttons:
//   play ZONE TRACKID     the zone plays that track, as chosen at the server
//   standby|run           its power
//   drop                  it closes the connection, as a restarting server does
// A playing zone reports its mode and position every 3 s once asked, and its track's end.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/imergedrv/sim/xiva1server.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--tcp" || !qmtest::IsShortNumber(argv[2])) {
        std::fprintf(stderr, "usage: xiva1-simulator --tcp PORT\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::XiVA1Server server;
    qmtest::DeviceWire wire(server, qmtest::DeviceWire::Transport::kTcp, std::atoi(argv[2]));
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "xiva1-simulator: cannot listen on port %s\n", argv[2]);
        return 1;
    }
    std::printf("tcp %d\n", wire.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        std::istringstream in(line);
        std::string command, zone, track;
        in >> command >> zone >> track;
        if (command == "drop" && zone.empty()) {
            wire.DropConnection();
            return true;
        }
        auto lock = wire.Lock();
        if ((command == "standby" || command == "run") && zone.empty()) {
            server.SetPower(command == "run");
            return true;
        }
        const int number = qmtest::IsShortNumber(zone) ? std::atoi(zone.c_str()) : 0;
        if (command != "play" || number < 1 || number > 4 || !server.TrackById(track)) return false;
        server.PlayOnItsOwn(number, track);
        return true;
    };
    qmtest::RunRemoteControlled("xiva1-simulator", take, [&](std::size_t from) {
        auto lock = wire.Lock();
        std::vector<std::string> bodies;
        for (std::size_t i = from; i < server.requests.size(); ++i) bodies.push_back(server.requests[i].body);
        return bodies;
    });
    return 0;
}

// A third-generation XiVA server (a LYF-100) for the demo house, on a loopback TCP port, with the
// simulator's library of tracks, albums, artists, genres, playlists and films, and its film covers
// on a web port of its own. Zone 1's queue starts with an album.
//
//   xiva3-simulator --tcp PORT
//
// Prints "tcp <port>" and "art <port>" once it listens (PORT 0 picks a free one), then runs until
// SIGINT or SIGTERM. Each request it takes is printed as "received <body>". Lines on the standard
// input are its remote control, the zones' own keys:
//   play|pause|stop|next|previous ZONE    the zone's transport, as at the server
//   drop                                  it closes the connection, as a restarting server does
// The zones report their play state every 2 s and their play cursor when it moves.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/imergedrv/sim/xiva3server.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--tcp" || !qmtest::IsShortNumber(argv[2])) {
        std::fprintf(stderr, "usage: xiva3-simulator --tcp PORT\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::XiVA3Server server;
    server.Enqueue(1, "A2");
    qmtest::DeviceWire wire(server, qmtest::DeviceWire::Transport::kTcp, std::atoi(argv[2]));
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "xiva3-simulator: cannot listen on port %s\n", argv[2]);
        return 1;
    }
    std::printf("tcp %d\nart %d\n", wire.Port(), server.art.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        std::istringstream in(line);
        std::string command, zone;
        in >> command >> zone;
        if (command == "drop" && zone.empty()) {
            wire.DropConnection();
            return true;
        }
        static const std::vector<std::pair<std::string, std::string>> kKeys = {
            {"play", "Play"}, {"pause", "Pause"}, {"stop", "Stop"}, {"next", "Next"}, {"previous", "Previous"}};
        const int number = qmtest::IsShortNumber(zone) ? std::atoi(zone.c_str()) : 0;
        if (number < 1 || number > 8) return false;
        for (const auto& [word, key] : kKeys)
            if (word == command) {
                auto lock = wire.Lock();
                server.Navigate(number, key);
                return true;
            }
        return false;
    };
    qmtest::RunRemoteControlled("xiva3-simulator", take, [&](std::size_t from) {
        auto lock = wire.Lock();
        std::vector<std::string> bodies;
        for (std::size_t i = from; i < server.requests.size(); ++i) bodies.push_back(server.requests[i].body);
        return bodies;
    });
    return 0;
}

// A ReQuest F.Series server with firmware 6 for the demo house, on loopback ports: its control
// port (TCP), its roll-call responder (UDP, answering "Demo Server" to the asker's reply port) and
// its web interface (HTTP), with a small library and four zones.
//
//   request-simulator --tcp PORT --reply PORT
//
// Prints "tcp <port>", "web <port>" and "rollcall <port>" once it listens (PORT 0 picks a free
// one), then runs until SIGINT or SIGTERM. Each command record it takes is printed as
// "received <hex bytes>". Lines on the standard input are its remote control, each for a zone
// (1 to 4) as at the server's own keys, its state then reported:
//   play ZONE, pause ZONE, stop ZONE, next ZONE
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "drivers/requestdrv/sim/programs/decimalargument.h"
#include "drivers/requestdrv/sim/requestserver.h"
#include "platform/stopsignal.h"
#include "tests/support/hexpairs.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    if (argc != 5 || std::string(argv[1]) != "--tcp" || !IsDecimalArgument(argv[2]) || std::string(argv[3]) != "--reply" ||
        !IsDecimalArgument(argv[4])) {
        std::fprintf(stderr, "usage: request-simulator --tcp PORT --reply PORT\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::RequestWebLibrary library;
    library.artists = {
        {"Abba", "Abba", {{"Arrival", "Arrival", 501, {{11, "Dancing Queen", 230}, {12, "Knowing Me", 242}}},
                          {"Voulez", "Voulez-Vous", 502, {{13, "Chiquitita", 326}}}}},
        {"Bjork", "Bj\xC3\xB6rk", {{"Debut", "Debut", 503, {{21, "Human Behaviour", 252}}}}},
    };
    library.playlists = {{"P1", "Party", {11, 21}}};
    library.zones.reportAfterCommand = true;
    qmtest::RequestControlPort control(&library.zones);
    qmtest::DeviceWire wire(control, qmtest::DeviceWire::Transport::kTcp, std::atoi(argv[2]));
    qmtest::RollCallResponder rollCall(1, 3, {{"ARQName: Demo Server\nCtrlPort: 3663\nHDAddress: 127.0.0.1\n"}});
    rollCall.SetReplyPort(std::atoi(argv[4]));
    if (!wire.IsOpen() || !rollCall.IsOpen() || !library.http.Listening()) {
        std::fprintf(stderr, "request-simulator: cannot listen on its ports\n");
        return 1;
    }
    std::printf("tcp %d\nweb %d\nrollcall %d\n", wire.Port(), library.Port(), rollCall.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        std::istringstream in(line);
        std::string command, zone;
        in >> command >> zone;
        if (!IsDecimalArgument(zone) || std::atoi(zone.c_str()) < 1 || std::atoi(zone.c_str()) > 4) return false;
        const int zoneByte = 0xF0 + std::atoi(zone.c_str());
        qmtest::RequestZone state = library.zones.Zone(zoneByte);
        if (command == "play")
            state.transport = qmtest::RequestZone::kPlaying;
        else if (command == "pause")
            state.transport = qmtest::RequestZone::kPaused;
        else if (command == "stop")
            state.transport = qmtest::RequestZone::kStopped;
        else if (command == "next" && state.position < static_cast<int>(state.queue.size()))
            state.songId = state.queue[static_cast<std::size_t>(state.position++)];
        else if (command != "next")
            return false;
        library.zones.SetZone(zoneByte, state);
        wire.Send(library.zones.Report(zoneByte));
        return true;
    };
    qmtest::RunRemoteControlled("request-simulator", take, [&](std::size_t from) {
        std::vector<std::string> lines;
        for (const std::string& record : qmtest::LinesFrom(library.zones.Log(), from))
            lines.push_back(qmtest::HexPairs(std::vector<std::uint8_t>(record.begin(), record.end())));
        return lines;
    });
    return 0;
}

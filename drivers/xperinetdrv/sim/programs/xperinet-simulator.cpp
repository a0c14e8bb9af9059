// An Xperinet media server for the demo house, on loopback TCP ports: its text port and its web
// server.
//
//   xperinet-simulator --tcp PORT --web PORT --password WORD
//
// Prints "tcp <port>" and "web <port>" once it listens (PORT 0 picks a free one), then runs until
// SIGINT or SIGTERM. It takes the login name "MIRV" and the password given, and holds a small
// library of its own, music and films. Each line it takes is printed as "received LINE" (the password as
// asterisks). Lines on the standard input are its remote control:
//   play SONG    it plays the song, as at the device's own menus (unit 1)
//   stop         it stops, as at its own keys
//   video        it starts a film, which "Escape" ends
//   drop         it closes the connection, as a restarting device does
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drivers/xperinetdrv/sim/xperinetdevice.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

// A whole number of at most five digits, up to 65535.
bool Port(const std::string& text) {
    return !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos &&
           std::atoi(text.c_str()) <= 65535;
}

std::vector<qmtest::XperinetArtist> DemoLibrary() {
    return {{1, "Ada Fields", {{11, "First Light", {{111, "Blue Morning", 212}, {112, "Harbour Lights", 187}, {113, "Late Train", 240}}}}},
            {2, "Brass Orchard", {{21, "Long Roads", {{211, "Copper Sky", 198}, {212, "Open Water", 225}}}}},
            {3, "Clara & The Vines", {{31, "Small Hours", {{311, "Paper Boats", 176}, {312, "Lantern", 201}}}}}};
}

std::vector<qmtest::XperinetFilmGenre> DemoFilms() {
    return {{"Drama", {"Harbour Nights", "The Long Field", "Quiet Rooms", "Salt Road", "Winter Orchard", "Paper Towns", "North Light",
                       "The Glass Bridge", "Evening Tide"}},
            {"Comedy", {"Two Left Shoes", "The Borrowed Dog"}},
            {"Family", {"Lantern Island"}}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7 || std::string(argv[1]) != "--tcp" || !Port(argv[2]) || std::string(argv[3]) != "--web" || !Port(argv[4]) ||
        std::string(argv[5]) != "--password" || std::string(argv[6]).empty()) {
        std::fprintf(stderr, "usage: xperinet-simulator --tcp PORT --web PORT --password WORD\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::XperinetDevice device("MIRV", argv[6]);
    device.library = DemoLibrary();
    device.films = DemoFilms();
    qmtest::DeviceWire wire(device, qmtest::DeviceWire::Transport::kTcp, std::atoi(argv[2]));
    qmtest::XperinetWebServer web(device.library, static_cast<std::uint16_t>(std::atoi(argv[4])));
    web.films = &device.films;
    if (!wire.IsOpen() || !web.http.Listening()) {
        std::fprintf(stderr, "xperinet-simulator: cannot listen on port %s or %s\n", argv[2], argv[4]);
        return 1;
    }
    std::printf("tcp %d\nweb %d\n", wire.Port(), web.http.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        std::string messages;
        if (line == "drop") {
            wire.DropConnection();
            return true;
        }
        {
            auto lock = wire.Lock();
            if (line.rfind("play ", 0) == 0 && line.size() > 5) {
                messages = device.PlayOnItsOwn(1, line.substr(5));
            } else if (line == "stop") {
                messages = device.StopOnItsOwn(1);
            } else if (line == "video") {
                device.playingVideo = true;
                messages = qmtest::XperinetDevice::Message(1, 5, "01") + qmtest::XperinetDevice::Message(1, 6, "01");
            } else {
                return false;
            }
        }
        wire.Send(messages);
        return true;
    };
    qmtest::RunRemoteControlled("xperinet-simulator", take, [&](std::size_t from) {
        auto lock = wire.Lock();
        std::vector<std::string> lines = qmtest::LinesFrom(device.lines, from);
        for (std::string& line : lines)
            if (line == device.password) line = "**";
        return lines;
    });
    return 0;
}

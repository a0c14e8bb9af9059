// A VideoReQuest movie server for the demo house, on loopback ports: its control port (TCP) and
// its catalogue service (HTTP), with a few films, some of them with a cover picture.
//
//   videorequest-simulator --tcp PORT --web PORT
//
// Prints "tcp <port>" and "web <port>" once it listens (PORT 0 picks a free one), then runs until
// SIGINT or SIGTERM. Each frame it takes is printed as "received <hex bytes> after <ms> ms".
// Lines on the standard input are its own keys and screen, each reported to the controller:
//   play, pause, stop    the player's state
//   text WORDS           a text message (the controller reads the catalogue again 150 s later)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drivers/requestdrv/sim/videorequestserver.h"
#include "platform/stopsignal.h"
#include "tests/support/hexpairs.h"
#include "tests/support/picturesim/picturesim.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    if (argc != 5 || std::string(argv[1]) != "--tcp" || !qmtest::IsShortNumber(argv[2]) || std::string(argv[3]) != "--web" ||
        !qmtest::IsShortNumber(argv[4])) {
        std::fprintf(stderr, "usage: videorequest-simulator --tcp PORT --web PORT\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::VideoRequestFilms films;
    films.Set({{11, "Heat", "Action", qmtest::CoverPicture("Heat")},
               {12, "Ronin", "Action", ""},
               {21, "Arrival", "Science Fiction", qmtest::CoverPicture("Arrival")},
               {31, "Amelie", "Comedy", qmtest::CoverPicture("Amelie")},
               {32, "Playtime", "Comedy", ""}});
    qmtest::VideoRequestControlPort control(films);
    qmtest::DeviceWire wire(control, qmtest::DeviceWire::Transport::kTcp, std::atoi(argv[2]));
    qmtest::VideoRequestCatalogue catalogue(films, static_cast<std::uint16_t>(std::atoi(argv[4])));
    if (!wire.IsOpen() || !catalogue.Listening()) {
        std::fprintf(stderr, "videorequest-simulator: cannot listen on its ports\n");
        return 1;
    }
    std::printf("tcp %d\nweb %d\n", wire.Port(), catalogue.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        using Port = qmtest::VideoRequestControlPort;
        if (line.rfind("text ", 0) == 0) return wire.Send(Port::TextMessage(line.substr(5)));
        int state = -1;
        if (line == "play") state = Port::kPlaying;
        if (line == "pause") state = Port::kPaused;
        if (line == "stop") state = Port::kStopped;
        if (state < 0) return false;
        {
            auto lock = wire.Lock();
            control.state = state;
        }
        return wire.Send(Port::StateMessage(state));
    };
    qmtest::RunRemoteControlled("videorequest-simulator", take, [&](std::size_t from) {
        std::vector<std::string> lines;
        auto lock = wire.Lock();
        for (std::size_t i = from; i < control.frames.size(); ++i) {
            const qmtest::VideoRequestControlPort::Frame& frame = control.frames[i];
            lines.push_back(qmtest::HexPairs({frame.bytes.begin(), frame.bytes.end()}) + " after " + std::to_string(frame.gapMs) + " ms");
        }
        return lines;
    });
    return 0;
}

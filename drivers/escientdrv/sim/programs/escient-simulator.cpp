// An Escient Fireball E-120 music server and a DVDM-100 movie server for the demo house, each on
// a loopback TCP port of its own, with the simulator's library, radio stations, movie groups and
// pictures.
//
//   escient-simulator --tcp PORT
//
// Prints "tcp <port>" (the music server; PORT 0 picks a free one) and "movies <port>" (the movie
// server) once it listens, then runs until SIGINT or SIGTERM. Each command it takes is printed as "received <class> <code> <fields>". Lines on the
// standard input are its remote control:
//   play DISC    the movie server plays the disc of that name and says so
//   stop         the movie server stops
//   library      the movie server's library changed
//   drop         both close their connections, as restarting servers do
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drivers/escientdrv/sim/fireballserver.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

// A whole number of at most five digits, up to 65535.
std::string Text(const qmtest::FireballServer::Command& command) {
    std::string text = std::to_string(command.messageClass) + " " + std::to_string(command.code);
    for (const std::string& field : command.fields) text += " " + field;
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--tcp" || !qmtest::IsShortNumber(argv[2])) {
        std::fprintf(stderr, "usage: escient-simulator --tcp PORT\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::FireballServer music;
    qmtest::FireballServer movies;
    qmtest::DeviceWire musicWire(music, qmtest::DeviceWire::Transport::kTcp, std::atoi(argv[2]));
    qmtest::DeviceWire movieWire(movies, qmtest::DeviceWire::Transport::kTcp, 0);
    if (!musicWire.IsOpen() || !movieWire.IsOpen()) {
        std::fprintf(stderr, "escient-simulator: cannot listen on port %s\n", argv[2]);
        return 1;
    }
    std::printf("tcp %d\nmovies %d\n", musicWire.Port(), movieWire.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        if (line.rfind("play ", 0) == 0 && line.size() > 5) return movieWire.Send(qmtest::FireballServer::MovieStatus(1, line.substr(5)));
        if (line == "stop") return movieWire.Send(qmtest::FireballServer::MovieStatus(2, ""));
        if (line == "library") return movieWire.Send(qmtest::FireballServer::Message(2, 7));
        if (line != "drop") return false;
        musicWire.DropConnection();
        movieWire.DropConnection();
        return true;
    };
    std::vector<std::string> taken;
    std::size_t musicSeen = 0, movieSeen = 0;
    qmtest::RunRemoteControlled("escient-simulator", take, [&](std::size_t from) {
        {
            auto lock = musicWire.Lock();
            for (; musicSeen < music.log.size(); ++musicSeen) taken.push_back("music " + Text(music.log[musicSeen]));
        }
        {
            auto lock = movieWire.Lock();
            for (; movieSeen < movies.log.size(); ++movieSeen) taken.push_back("movies " + Text(movies.log[movieSeen]));
        }
        return std::vector<std::string>(taken.begin() + static_cast<long>(std::min(from, taken.size())), taken.end());
    });
    return 0;
}

// A Russound SMS3 media server for the demo house and the road tests, on a loopback TCP port.
//
//   sms3-simulator --tcp PORT [--library FILE]
//
// Prints "tcp <port>" once it listens (PORT 0 picks a free one), then runs until SIGINT or
// SIGTERM. Each document it takes is printed as "received <Command>" ("received sendquery",
// "received Playselection"). Without --library it holds a small library of its own; a library
// file holds one entry a line, its fields apart by "|" (lines starting with "#" are notes):
//   song ID|TITLE|ARTIST|ALBUM|GENRE|SECONDS
//   playlist ID|NAME|SONG ID,SONG ID,...
// Lines on the standard input are its remote control:
//   next STREAM       the stream moves on to its next queued song, as at the server's own keys
//   status STREAM     the stream's status document is sent again
//   drop              it closes the connection, as a restarting server does
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/russounddrv/sim/sms3server.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

std::vector<std::string> Fields(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, separator)) fields.push_back(field);
    return fields;
}

// The library of the file; false (with the line) when a line is not an entry.
bool ReadLibrary(const std::string& path, qmtest::SMS3Server& server) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "sms3-simulator: cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<qmtest::SMS3Song> songs;
    std::vector<qmtest::SMS3Playlist> playlists;
    for (const qmtest::SMS3Playlist& own : server.playlists)
        if (own.special || own.name == "All Songs" || own.name == "New Songs") playlists.push_back(own);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t blank = line.find(' ');
        const std::string kind = line.substr(0, blank);
        const std::vector<std::string> fields = Fields(blank == std::string::npos ? "" : line.substr(blank + 1), '|');
        const bool song = kind == "song" && fields.size() == 6 && !fields[0].empty() &&
                          fields[5].find_first_not_of("0123456789") == std::string::npos && fields[5].size() <= 6;
        const bool playlist = kind == "playlist" && fields.size() == 3 && !fields[0].empty();
        if (song) {
            songs.push_back({fields[0], fields[1], fields[2], "", fields[3], "", fields[4], "", std::atoi(fields[5].c_str())});
        } else if (playlist) {
            playlists.push_back({fields[0], fields[1], 0, 1, Fields(fields[2], ',')});
        } else {
            std::fprintf(stderr, "sms3-simulator: %s:%d is no song or playlist: %s\n", path.c_str(), number, line.c_str());
            return false;
        }
    }
    server.songs = songs;
    server.playlists = playlists;
    server.NumberLibrary();
    return true;
}

// A whole number of at most five digits, up to 65535.
}  // namespace

int main(int argc, char** argv) {
    const bool withLibrary = argc == 5 && std::string(argv[3]) == "--library";
    if (!(argc == 3 || withLibrary) || std::string(argv[1]) != "--tcp" || !qmtest::IsShortNumber(argv[2])) {
        std::fprintf(stderr, "usage: sms3-simulator --tcp PORT [--library FILE]\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::SMS3Server server;
    server.streamsPlay = true;
    if (withLibrary && !ReadLibrary(argv[4], server)) return 2;
    qmtest::DeviceWire wire(server, qmtest::DeviceWire::Transport::kTcp, std::atoi(argv[2]));
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "sms3-simulator: cannot listen on port %s\n", argv[2]);
        return 1;
    }
    std::printf("tcp %d\n", wire.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        std::istringstream in(line);
        std::string command, stream;
        in >> command >> stream;
        if (command == "drop" && stream.empty()) {
            wire.DropConnection();
            return true;
        }
        if ((command != "next" && command != "status") || !qmtest::IsShortNumber(stream)) return false;
        std::string document;
        {
            auto lock = wire.Lock();
            document = command == "next" ? server.Next(stream) : server.StreamStatus(stream);
        }
        wire.Send(document);
        return true;
    };
    qmtest::RunRemoteControlled("sms3-simulator", take, [&](std::size_t from) {
        auto lock = wire.Lock();
        return qmtest::LinesFrom(server.commands, from);
    });
    return 0;
}

// An Axonix MediaDeck server's web interface for the demo house, on 127.0.0.50: its port and the
// alternative one, of its own choosing.
//
//   axonix-simulator [--library FILE]
//
// Prints "tcp <port>", "deck <port>" and "alt <port>" once it listens, then runs until SIGINT or
// SIGTERM. Each request it takes is printed as "received GET /remote.php?com=getplayers HTTP/1.1",
// its decks' keys among them. It has two decks ("Den.1" and "Lounge.2", their remote-control
// pages on 127.0.0.1 and 127.0.0.2, on the deck port) and a few films; its music is a small library of its own, or
// that of the file, one entry a line, its fields apart by "|" (lines starting with "#" are notes;
// other entries are passed over):
//   song ID|TITLE|ARTIST|ALBUM|GENRE|SECONDS
// A song's file lies on the server's drive M, "M:\Media\Music\ARTIST\ALBUM\TITLE.mp3". Lines on
// the standard input are its remote control:
//   answer WHICH   the ports that answer: both, tcp, alt or none
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/axonixdrv/sim/mediadeckserver.h"
#include "platform/stopsignal.h"
#include "tests/support/picturesim/picturesim.h"
#include "tests/support/remotelines.h"

namespace {

using qmtest::MediaDeckServer;

void AddSong(MediaDeckServer& server, const std::string& id, const std::string& title, const std::string& artistName,
             const std::string& albumName) {
    MediaDeckServer::Artist* artist = nullptr;
    for (MediaDeckServer::Artist& known : server.artists)
        if (known.name == artistName) artist = &known;
    if (!artist) artist = &server.artists.emplace_back(MediaDeckServer::Artist{artistName, {}});
    MediaDeckServer::Album* album = nullptr;
    for (MediaDeckServer::Album& known : artist->albums)
        if (known.name == albumName) album = &known;
    if (!album) album = &artist->albums.emplace_back(MediaDeckServer::Album{albumName, {}});
    album->tracks.push_back({"M:\\Media\\Music\\" + artistName + "\\" + albumName + "\\" + title + ".mp3", id, title});
}

bool ReadLibrary(const std::string& path, MediaDeckServer& server) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "axonix-simulator: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("song ", 0) != 0) continue;
        std::vector<std::string> fields;
        std::istringstream in(line.substr(5));
        for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
        if (fields.size() != 6) {
            std::fprintf(stderr, "axonix-simulator: not a song: %s\n", line.c_str());
            return false;
        }
        AddSong(server, fields[0], fields[1], fields[2], fields[3]);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!(args.empty() || (args.size() == 2 && args[0] == "--library"))) {
        std::fprintf(stderr, "usage: axonix-simulator [--library FILE]\n");
        return 2;
    }
    platform::InstallStopSignals();
    MediaDeckServer server;
    if (!server.main.Listening() || !server.alt.Listening() || !server.AddDeck(1) || !server.AddDeck(2)) {
        std::fprintf(stderr, "axonix-simulator: cannot listen on %s\n", server.Host().c_str());
        return 1;
    }
    server.players = {{"P1", "Den.1"}, {"P2", "Lounge.2"}};
    server.genres = {"Drama", "Comedy"};
    server.films = {{"101", "Harbour Nights", "Drama", "http://127.0.0.50/covers/101.jpg"},
                    {"102", "The Long Lunch", "Comedy", "http://127.0.0.50/covers/102.jpg"}};
    for (const MediaDeckServer::Film& film : server.films) server.pictures["/covers/" + film.id + ".jpg"] = qmtest::CoverPicture(film.title);
    if (args.empty()) {
        AddSong(server, "1", "Blue Morning", "Ada Fields", "First Light");
        AddSong(server, "2", "Copper Sky", "Brass Orchard", "Long Roads");
    } else if (!ReadLibrary(args[1], server)) {
        return 1;
    }
    std::printf("tcp %d\ndeck %d\nalt %d\n", server.Port(), server.DeckPort(), server.AltPort());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        const std::string which = line.rfind("answer ", 0) == 0 ? line.substr(7) : std::string();
        if (which != "both" && which != "tcp" && which != "alt" && which != "none") return false;
        server.Answer(which == "both" || which == "tcp", which == "both" || which == "alt");
        return true;
    };
    qmtest::RunRemoteControlled("axonix-simulator", take,
                                [&](std::size_t from) { return qmtest::LinesFrom(server.RequestLines(), from); });
    return 0;
}

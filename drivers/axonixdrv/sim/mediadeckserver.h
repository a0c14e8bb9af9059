#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fakehttpserver.h"

namespace qmtest {

// An Axonix MediaDeck server's web interface on one loopback address, on its port and on the
// alternative port: "remote.php" answers the player list and the library ("getmedia" for
// artists, albums, tracks, video genres and films), and any other path is a cover picture. Each
// answer carries its marker line, "MM-total-records:" and "MM-returned-records:" and its records,
// one TAB-separated line each; "playmedia" plays a track or a film on a deck and answers "OK".
// Each deck has a remote-control page of its own ("ethernet_rc.cgi?%7Fsim_key=KEY_..."), on the
// server's address with its last number replaced by the deck number, all on one port.
class MediaDeckServer {
public:
    struct Track {
        std::string path;  // as the server gives it ("M:\Media\Music\...")
        std::string mediaId;
        std::string title;
    };
    struct Album {
        std::string name;
        std::vector<Track> tracks;
    };
    struct Artist {
        std::string name;
        std::vector<Album> albums;
    };
    struct Film {
        std::string id;
        std::string title;
        std::string genre;
        std::string cover;  // the cover's address
    };
    struct Player {
        std::string id;
        std::string name;  // "...<.N>", N the deck number
    };

    explicit MediaDeckServer(std::uint8_t lastByte = 50);

    std::string Host() const { return main.Host(); }
    int Port() const { return main.Port(); }
    int AltPort() const { return alt.Port(); }
    // Which of the two ports answer; one that does not closes the link without a word.
    void Answer(bool onPort, bool onAltPort);

    // The library; set before the link asks.
    std::vector<Player> players;
    std::vector<Artist> artists;
    std::vector<std::string> genres;
    std::vector<Film> films;
    // Cover pictures by request path ("/covers/7.jpg").
    std::map<std::string, std::string> pictures;
    // Lines that begin with this text are left out of every list answer.
    std::string leaveOut;
    // The records counted in "MM-returned-records:" beyond those sent.
    int extraCount = 0;
    // Requests whose line holds one of these texts get no answer.
    std::vector<std::string> unanswered;
    // A picture's bytes left out at its end (its Content-Length announces them all).
    int pictureShort = 0;

    // The request lines that came (to the decks' pages too), in order, and the whole requests.
    std::vector<std::string> RequestLines();
    std::vector<std::string> Requests();
    // The "playmedia" request lines, in order.
    std::vector<std::string> PlayRequests();

    // A deck's page on 127.0.0.<number>, on the port of the first deck (a free one).
    bool AddDeck(int number);
    int DeckPort() const;
    // The keys the deck's page took, in order; requests whose line holds a text of unanswered
    // are logged and get no answer.
    std::vector<std::string> Keys(int number);

    // A library answer: the marker line, the two count lines, header lines, and the records.
    std::string ListPage(const std::string& marker, const std::vector<std::string>& records) const;
    std::string PlayerPage() const;
    static std::string Decode(const std::string& text);

    FakeHttpServer main;
    FakeHttpServer alt;

private:
    std::optional<FakeHttpServer::Reply> Serve(const std::string& request, bool onAlt);
    std::optional<FakeHttpServer::Reply> ServeDeck(int number, const std::string& request);
    // Under the lock: the request line holds a text of unanswered.
    bool Unanswered(const std::string& line) const;
    std::string Reply(const std::string& path);
    std::string Lines(const std::vector<std::string>& lines) const;

    std::mutex m_lock;
    bool m_bAnswer = true;
    bool m_bAnswerAlt = true;
    std::vector<std::string> m_requests;
    std::map<int, std::unique_ptr<FakeHttpServer>> m_decks;
    std::map<int, std::vector<std::string>> m_keys;
};

}  // namespace qmtest

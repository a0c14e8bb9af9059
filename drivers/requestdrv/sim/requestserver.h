// Simulated device: a ReQuest F.Series server. Its control port (a loopback TCP port) takes the
// controller's command records and sends frames, each ending 0xFF 0xFA or 0xFF 0xFB, cut and
// joined as the test likes; a roll-call responder on a loopback UDP port answers
// "ARQFIND ROLLCALL:" with its name lines to the asker's reply port, from its own address or a
// second one; its web interface serves its library from "/shared/mediabrowser.php" in pages of
// the window the test sets (as a firmware-4 or -6 server pages it), and cover pictures from
// "/shared/mediaart.php".
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "drivers/requestdrv/sim/requestzones.h"
#include "platform/socket.h"
#include "tests/support/devicewire.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/pollingthread.h"

namespace qmtest {

struct RequestTrack {
    int id = 0;
    std::string title;
    int duration = 0;
};

struct RequestAlbum {
    std::string key;
    std::string name;
    int pictureId = 0;
    std::vector<RequestTrack> tracks;
};

struct RequestArtist {
    std::string key;
    std::string name;
    std::vector<RequestAlbum> albums;
};

struct RequestPlaylist {
    std::string key;
    std::string name;
    std::vector<int> trackIds;
};

// The control port's side: with zones, every record goes to them and their answers follow.
class RequestControlPort : public WireDevice {
public:
    explicit RequestControlPort(RequestZones* zones = nullptr) : m_pZones(zones) {}
    std::string Receive(const std::string& bytes) override;
    // Everything the controller sent, as it came.
    std::string received;
    // Bytes sent back for each received chunk (empty: silent).
    std::string answer;

private:
    RequestZones* m_pZones;
};

// The roll-call responder: answers every roll call on its port with its replies in order, each
// from its own address (127.0.0.x) or from a second one, to the asker's reply port.
class RollCallResponder {
public:
    struct Reply {
        std::string text;
        bool fromSecondAddress = false;
    };
    RollCallResponder(std::uint8_t lastByte, std::uint8_t secondLastByte, std::vector<Reply> replies);
    ~RollCallResponder();
    RollCallResponder(const RollCallResponder&) = delete;
    RollCallResponder& operator=(const RollCallResponder&) = delete;

    bool IsOpen() const { return m_thread != nullptr; }
    int Port() const { return m_nPort; }
    // The roll calls taken so far, each as its bytes came.
    std::vector<std::string> RollCalls();
    // Where the answers go: the asker's reply port on loopback.
    void SetReplyPort(int port) { m_nReplyPort = port; }
    void SetReplies(std::vector<Reply> replies);

private:
    void Step();

    platform::SocketHandle m_socket = platform::kNoSocket;
    platform::SocketHandle m_second = platform::kNoSocket;
    int m_nPort = 0;
    std::atomic<int> m_nReplyPort{3661};
    std::mutex m_mutex;
    std::vector<Reply> m_replies;
    std::vector<std::string> m_rollCalls;
    std::unique_ptr<PollingThread> m_thread;
};

// The web interface's library and pictures, and the zones' queue orders: "/shared/mediaplay.php"
// (queue or play a track, artist, album or playlist), "/shared/mediadelete.php", each zone's
// "nowplaying" list, and a firmware-4 zone's "/shared/mediatransport.php" (stop, pause).
class RequestWebLibrary {
public:
    RequestWebLibrary();

    std::vector<RequestArtist> artists;
    std::vector<RequestPlaylist> playlists;
    // Entries per page.
    std::atomic<int> window{100};
    // Pictures by media id (JPEG bytes as the test makes them).
    std::map<int, std::string> pictures;
    // The next so many pages fail (the connection closes without a reply), or come without their
    // header lines.
    std::atomic<int> failPages{0};
    std::atomic<bool> withoutHeader{false};
    // Pages come with their list line but without their data line.
    std::atomic<bool> withoutDataLine{false};
    // Pictures answer without their Content-Length line, or with fewer bytes than it announces.
    std::atomic<bool> pictureWithoutLength{false};
    std::atomic<bool> pictureCut{false};
    // The firmware's generation: 4 pages an album's tracks with their numbers and genre line, and
    // lists an artist's albums without pictures.
    std::atomic<int> generation{6};
    // The genre a firmware-4 server names on an album's track pages, by album key (none: no
    // genre line).
    std::map<std::string, std::string> genres;
    // Queue orders are answered without "OK" (and change nothing).
    std::atomic<bool> withoutOk{false};
    RequestZones zones;
    // Called with each browse page's number (0 for the first answered) before it goes out, on the
    // server's thread.
    std::function<void(int page)> onPage;

    std::string Address() const { return http.Host(); }
    int Port() const { return http.Port(); }
    // The request lines taken, in order.
    std::vector<std::string> Requests();

    FakeHttpServer http;

    // The body of the browse page for a request's parameters (the text after '?').
    std::string Page(const std::string& query);

private:
    std::optional<FakeHttpServer::Reply> Answer(const std::string& request);
    std::string Picture(const std::string& query);
    std::string Order(const std::string& line, const std::string& query);
    // The tracks of an order's item, by the kind and key it names.
    std::vector<int> TrackIds(const std::string& type, const std::string& key);

    std::mutex m_mutex;
    std::vector<std::string> m_requests;
    int m_nPages = 0;
};

}  // namespace qmtest

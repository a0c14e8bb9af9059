// Simulated device: an Xperinet media server on a loopback TCP port. It prompts for its login
// name and password ("login: ", "Password: "), greets with its version banner, and then takes
// unit commands "*NN/words\r\n", answering with messages "*NN:CC:payload\r\n": the acknowledgement
// (11), the control mode (38), what plays and how (5, 6), the track name (13), and its music menus
// as a user would page them: the list position (19), the title (20) and seven lines (21-27) of a
// page. Its web server serves the same library as XML lines. A test can keep a reply back, have it
// play video or a song, and report a stop of its own; noise, cut and joined messages and a dropped
// connection go through its wire.
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

struct XperinetSong {
    int id = 0;
    std::string name;
    int seconds = 0;
};

struct XperinetAlbum {
    int id = 0;
    std::string name;
    std::vector<XperinetSong> songs;
};

struct XperinetArtist {
    int id = 0;
    std::string name;
    std::vector<XperinetAlbum> albums;
};

class XperinetDevice : public WireDevice {
public:
    static constexpr int kPageLines = 7;

    XperinetDevice(std::string name, std::string secret) : loginName(std::move(name)), password(std::move(secret)) {}

    std::string Connected() override;
    void Disconnected() override;
    std::string Receive(const std::string& bytes) override;

    // The login the device checks.
    std::string loginName;
    std::string password;
    // The library the menus and the web server show.
    std::vector<XperinetArtist> library;
    // Every line the controller sent, without CR LF, in order (the password too).
    std::vector<std::string> lines;
    // Command words that get no reply.
    std::set<std::string> unanswered;
    bool playingVideo = false;
    int controlMode = 0;  // 1 remote, 2 panel
    // The song playing (by name), empty when none.
    std::string playing;

    int Count(const std::string& line) const;
    // A message of the device: "*NN:CC:payload\r\n".
    static std::string Message(int unit, int code, const std::string& payload);
    // The messages of a stop the device made on its own (its user stopped it).
    std::string StopOnItsOwn(int unit);
    // Plays the song as a user at the device would, with its reports.
    std::string PlayOnItsOwn(int unit, const std::string& song);

private:
    enum class Menu { kNone, kArtists, kAlbums, kAlbum, kSongs, kSong };

    std::string Line(const std::string& line);
    std::string Command(int unit, const std::string& words);
    std::string Page(int unit);
    std::string Select(int unit, int line);
    std::vector<std::string> MenuItems() const;
    std::string Play(int unit, const std::string& song);

    enum class Login { kName, kPassword, kDone } m_login = Login::kName;
    std::string m_pending;
    Menu m_menu = Menu::kNone;
    std::string m_title;
    int m_nPage = 0;
    int m_nArtist = -1;
    int m_nAlbum = -1;
};

// The device's web server: the artists, an artist's albums and an album's tracks as XML lines
// ("<artist id=\"1\">Name</artist>"), names with their XML entities; lengths as "tracklenght".
class XperinetWebServer {
public:
    // On 127.0.0.1, port 0 for a free one.
    explicit XperinetWebServer(const std::vector<XperinetArtist>& library, std::uint16_t port = 0);

    FakeHttpServer http;

private:
    std::optional<FakeHttpServer::Reply> Answer(const std::string& request) const;

    const std::vector<XperinetArtist>& m_library;
};

// The text as an XML element's text: & and ' written as entities.
std::string XperinetXmlText(const std::string& text);

}  // namespace qmtest

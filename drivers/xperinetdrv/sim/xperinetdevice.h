// Simulated device: an Xperinet media server on a loopback TCP port. It prompts for its login
// name and password ("login: ", "Password: "), greets with its version banner, and then takes
// unit commands "*NN/words\r\n", answering with messages "*NN:CC:payload\r\n": the acknowledgement
// (11), the control mode (38), what plays and how (5, 6), the track name (13), and its music menus
// as a user would page them: the list position (19), the title (20) and seven lines (21-27) of a
// page. Its film menus list the genres and each genre's titles, which "Down" scrolls line by
// line, and play a film with "Enter" or "Play". Its web server serves the same library as XML
// lines, and the films' covers. A test can keep a reply back or have it come late, leave its
// lists without their bottom, have it play video or a song, and report a stop of its own; noise,
// cut and joined messages and a dropped connection go through its wire.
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

// A genre of the film library, its films in menu order.
struct XperinetFilmGenre {
    std::string name;
    std::vector<std::string> films;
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
    // Command words that get no reply, and those whose reply comes only when the test sends
    // what TakeLate gives.
    std::set<std::string> unanswered;
    std::set<std::string> late;
    bool playingVideo = false;
    int controlMode = 0;  // 1 remote, 2 panel
    // The song playing (by name), empty when none.
    std::string playing;
    // The film library its film menus show, and the film playing (empty when none).
    std::vector<XperinetFilmGenre> films;
    std::string playingFilm;
    // Its lists never report their bottom ("1" becomes "3", "0" becomes "2").
    bool noBottomFlag = false;

    int Count(const std::string& line) const;
    // The replies held back so far, now due.
    std::string TakeLate();
    // A message of the device: "*NN:CC:payload\r\n".
    static std::string Message(int unit, int code, const std::string& payload);
    // The messages of a stop the device made on its own (its user stopped it).
    std::string StopOnItsOwn(int unit);
    // Plays the song as a user at the device would, with its reports.
    std::string PlayOnItsOwn(int unit, const std::string& song);

private:
    enum class Menu { kNone, kArtists, kAlbums, kAlbum, kSongs, kSong, kGenres, kGenreFilms, kFilm };

    std::string Line(const std::string& line);
    std::string Command(int unit, const std::string& words);
    std::string Page(int unit);
    std::string Select(int unit, int line);
    std::vector<std::string> MenuItems() const;
    std::string Play(int unit, const std::string& song);
    // The film menus: a list opened at its top, one line down, the highlighted line taken.
    std::string FilmCommand(int unit, const std::string& words);
    std::string OpenList(int unit, Menu menu, const std::string& title, int genre);
    std::string ListPage(int unit);
    std::string Down(int unit);
    std::string Enter(int unit, bool play);
    std::string PlayFilm(int unit);

    enum class Login { kName, kPassword, kDone } m_login = Login::kName;
    std::string m_pending;
    std::string m_late;
    Menu m_menu = Menu::kNone;
    std::string m_title;
    int m_nPage = 0;
    int m_nArtist = -1;
    int m_nAlbum = -1;
    int m_nGenre = -1;
    int m_nFilm = -1;
    // The highlighted item of a film list, and the first item the page shows.
    int m_nSelected = 0;
    int m_nFirst = 0;
};

// The device's web server: the artists, an artist's albums and an album's tracks as XML lines
// ("<artist id=\"1\">Name</artist>"), names with their XML entities; lengths as "tracklenght";
// a film's cover as "image/jpeg" (XperinetCoverBytes), or a page without one for a film it has
// not or one of those without a cover.
class XperinetWebServer {
public:
    // On 127.0.0.1, port 0 for a free one.
    explicit XperinetWebServer(const std::vector<XperinetArtist>& library, std::uint16_t port = 0);

    FakeHttpServer http;
    // The films it has covers for, set before the controller asks.
    const std::vector<XperinetFilmGenre>* films = nullptr;
    std::set<std::string> coverless;

private:
    std::optional<FakeHttpServer::Reply> Answer(const std::string& request) const;
    FakeHttpServer::Reply Cover(const std::string& requestLine) const;

    const std::vector<XperinetArtist>& m_library;
};

// The bytes of a film's cover picture.
std::string XperinetCoverBytes(const std::string& film);

// The text as an XML element's text: & and ' written as entities.
std::string XperinetXmlText(const std::string& text);

}  // namespace qmtest

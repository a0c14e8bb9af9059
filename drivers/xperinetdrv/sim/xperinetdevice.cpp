#include "drivers/xperinetdrv/sim/xperinetdevice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/support/picturesim/picturesim.h"

namespace qmtest {

namespace {

constexpr int kFilmTitle = 1;
constexpr int kFilmGenre = 4;
constexpr int kAcknowledge = 11;
constexpr int kWhatPlays = 5;
constexpr int kPlayback = 6;
constexpr int kTrackName = 13;
constexpr int kListPosition = 19;
constexpr int kMenuTitle = 20;
constexpr int kFirstLine = 21;
constexpr int kControlMode = 38;

// The album's menu, with its song list at line 4, and a song's menu.
const std::vector<std::string> kAlbumMenu = {"Play Album", "Shuffle Album", "Add Album", "List Songs"};
const std::vector<std::string> kSongMenu = {"Play Song", "Add Song"};
// A film's menu: "Play" at line 1.
const std::vector<std::string> kFilmMenu = {"Play", "Chapters", "Details"};
constexpr const char* kJumpGenre = "lib jump genre";

// A state digit is the payload's second byte.
std::string State(char digit) { return std::string("0") + digit; }

// The value after "name=" in the request line, or 0.
int RequestValue(const std::string& request, const std::string& name) {
    const std::size_t at = request.find(name + "=");
    return at == std::string::npos ? 0 : std::atoi(request.c_str() + at + name.size() + 1);
}

std::string XmlReply(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A request's "%XX" escapes as the bytes they stand for.
std::string UrlDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string XperinetCoverBytes(const std::string& film) { return CoverPicture(film); }

FakeHttpServer::Reply XperinetWebServer::Cover(const std::string& line) const {
    const std::size_t at = line.find("name=");
    const std::size_t end = line.rfind(" HTTP/");
    const std::string name = at == std::string::npos || end == std::string::npos || end < at + 5 ? std::string()
                                                                                                  : UrlDecoded(line.substr(at + 5, end - at - 5));
    bool known = false;
    if (films)
        for (const XperinetFilmGenre& genre : *films) known = known || std::count(genre.films.begin(), genre.films.end(), name) > 0;
    FakeHttpServer::Reply reply;
    if (!known || coverless.count(name)) {
        reply.bytes = "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: 0\r\n\r\n";
        return reply;
    }
    const std::string picture = XperinetCoverBytes(name);
    // The type comes last, as the device sends it: the picture starts just after its line.
    reply.bytes = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(picture.size()) + "\r\nContent-Type: image/jpeg\r\n\r\n" + picture;
    return reply;
}

std::string XperinetXmlText(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '&' ? "&amp;" : c == '\'' ? "&apos;" : std::string(1, c);
    return out;
}

std::string XperinetDevice::Connected() {
    m_login = Login::kName;
    return "login: ";
}

void XperinetDevice::Disconnected() {
    m_pending.clear();
}

int XperinetDevice::Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }

std::string XperinetDevice::TakeLate() {
    std::string due;
    due.swap(m_late);
    return due;
}

std::string XperinetDevice::Message(int unit, int code, const std::string& payload) {
    char head[16];
    std::snprintf(head, sizeof head, "*%02d:%02d:", unit, code);
    return head + payload + "\r\n";
}

std::string XperinetDevice::Receive(const std::string& bytes) {
    std::string answer;
    for (char c : bytes) {
        if (c == '\n' && !m_pending.empty() && m_pending.back() == '\r') {
            m_pending.pop_back();
            lines.push_back(m_pending);
            answer += Line(m_pending);
            m_pending.clear();
        } else {
            m_pending += c;
        }
    }
    return answer;
}

std::string XperinetDevice::Line(const std::string& line) {
    switch (m_login) {
        case Login::kName:
            if (line != loginName) return "Login incorrect\r\nlogin: ";
            m_login = Login::kPassword;
            return "Password: ";
        case Login::kPassword:
            if (line != password) {
                m_login = Login::kName;
                return "Login incorrect\r\nlogin: ";
            }
            m_login = Login::kDone;
            return "\r\nXperinet Media Server Version 3.2\r\n";
        case Login::kDone: break;
    }
    if (line == "enable auto update") return unanswered.count(line) ? "" : Message(0, kAcknowledge, "OK");
    if (line.size() < 4 || line[0] != '*' || line[3] != '/') return "";
    const int unit = std::atoi(line.substr(1, 2).c_str());
    const std::string words = line.substr(4);
    if (unanswered.count(words)) return "";
    if (late.count(words)) {
        m_late += Command(unit, words);
        return "";
    }
    return Command(unit, words);
}

std::string XperinetDevice::Command(int unit, const std::string& words) {
    if (words == "enable auto update") return Message(unit, kAcknowledge, "OK");
    if (std::string film = FilmCommand(unit, words); !film.empty()) return film;
    if (words == "set mode remote control" || words == "set mode control panel") {
        controlMode = words == "set mode remote control" ? 1 : 2;
        return Message(unit, kControlMode, State(controlMode == 1 ? '1' : '2'));
    }
    if (words == "report status")
        return Message(unit, kWhatPlays, State(playingVideo ? '1' : playing.empty() ? '0' : '2')) +
               Message(unit, kPlayback, State(playing.empty() && !playingVideo ? '0' : '1')) +
               (playing.empty() ? "" : Message(unit, kTrackName, playing));
    if (words == "music jump artist") {
        m_menu = Menu::kArtists;
        m_title = "Artist";
        m_nPage = 0;
        return Page(unit);
    }
    if (words == "menu page down") {
        const int pages = std::max<int>(1, (static_cast<int>(MenuItems().size()) + kPageLines - 1) / kPageLines);
        if (m_menu == Menu::kNone || m_nPage + 1 >= pages) return "";
        ++m_nPage;
        return Page(unit);
    }
    if (words.rfind("select menu line ", 0) == 0) return Select(unit, std::atoi(words.c_str() + 17));
    if (words == "Escape" || words == "mainmenu") {
        m_menu = Menu::kNone;
        if (!playingVideo) return "";
        playingVideo = false;
        playingFilm.clear();
        return Message(unit, kWhatPlays, State('0')) + Message(unit, kPlayback, State('0'));
    }
    if (words == "music stop") {
        playing.clear();
        return Message(unit, kWhatPlays, State('0')) + Message(unit, kPlayback, State('0'));
    }
    if (words == "music pause") return playing.empty() ? "" : Message(unit, kPlayback, State('3'));
    if (words == "music resume") return playing.empty() ? "" : Message(unit, kPlayback, State('1'));
    return "";
}

std::vector<std::string> XperinetDevice::MenuItems() const {
    std::vector<std::string> items;
    switch (m_menu) {
        case Menu::kArtists:
            for (const XperinetArtist& artist : library) items.push_back(artist.name);
            break;
        case Menu::kAlbums:
            for (const XperinetAlbum& album : library[static_cast<std::size_t>(m_nArtist)].albums) items.push_back(album.name);
            break;
        case Menu::kAlbum: return kAlbumMenu;
        case Menu::kSongs:
            for (const XperinetSong& song : library[static_cast<std::size_t>(m_nArtist)].albums[static_cast<std::size_t>(m_nAlbum)].songs)
                items.push_back(song.name);
            break;
        case Menu::kSong: return kSongMenu;
        case Menu::kGenres:
            for (const XperinetFilmGenre& genre : films) items.push_back(genre.name);
            break;
        case Menu::kGenreFilms: return films[static_cast<std::size_t>(m_nGenre)].films;
        case Menu::kFilm: return kFilmMenu;
        case Menu::kNone: break;
    }
    return items;
}

// One page of the menu: where it lies in its list, its title and seven lines (blank past the end).
std::string XperinetDevice::Page(int unit) {
    const std::vector<std::string> items = MenuItems();
    const int pages = std::max<int>(1, (static_cast<int>(items.size()) + kPageLines - 1) / kPageLines);
    const char position = pages == 1 ? '0' : m_nPage == 0 ? '2' : m_nPage + 1 == pages ? '1' : '3';
    std::string page = Message(unit, kListPosition, std::string(1, position)) + Message(unit, kMenuTitle, m_title);
    for (int i = 0; i < kPageLines; ++i) {
        const std::size_t item = static_cast<std::size_t>(m_nPage * kPageLines + i);
        page += Message(unit, kFirstLine + i, item < items.size() ? items[item] : "");
    }
    return page;
}

std::string XperinetDevice::Select(int unit, int line) {
    const std::vector<std::string> items = MenuItems();
    const int index = m_nPage * kPageLines + line - 1;
    if (line < 1 || line > kPageLines || index >= static_cast<int>(items.size())) return "";
    const std::string chosen = items[static_cast<std::size_t>(index)];
    switch (m_menu) {
        case Menu::kArtists:
            m_menu = Menu::kAlbums;
            m_nArtist = index;
            break;
        case Menu::kAlbums:
            m_menu = Menu::kAlbum;
            m_nAlbum = index;
            break;
        case Menu::kAlbum:
            if (chosen != "List Songs") return "";
            m_menu = Menu::kSongs;
            break;
        case Menu::kSongs:
            m_menu = Menu::kSong;
            break;
        case Menu::kSong:
            if (chosen != "Play Song") return "";
            m_menu = Menu::kNone;
            return Play(unit, m_title);
        default: return "";
    }
    m_title = chosen;
    m_nPage = 0;
    return Page(unit);
}

std::string XperinetDevice::Play(int unit, const std::string& song) {
    playing = song;
    playingVideo = false;
    return Message(unit, kTrackName, song) + Message(unit, kWhatPlays, State('2')) + Message(unit, kPlayback, State('1'));
}

std::string XperinetDevice::FilmCommand(int unit, const std::string& words) {
    if (words == kJumpGenre) return OpenList(unit, Menu::kGenres, "Genre", -1);
    if (words.rfind(std::string(kJumpGenre) + " ", 0) == 0) {
        const std::string name = words.substr(std::char_traits<char>::length(kJumpGenre) + 1);
        for (std::size_t g = 0; g < films.size(); ++g)
            if (films[g].name == name) return OpenList(unit, Menu::kGenreFilms, name, static_cast<int>(g));
        return "";
    }
    const bool filmMenu = m_menu == Menu::kGenres || m_menu == Menu::kGenreFilms || m_menu == Menu::kFilm;
    if (!filmMenu) return "";
    if (words == "Down") return Down(unit);
    if (words == "Enter" || words == "Play") return Enter(unit, words == "Play");
    return "";
}

std::string XperinetDevice::OpenList(int unit, Menu menu, const std::string& title, int genre) {
    m_menu = menu;
    m_title = title;
    if (genre >= 0) m_nGenre = genre;
    m_nSelected = m_nFirst = 0;
    return ListPage(unit);
}

// The highlighted line stays at the top of the page while the list scrolls by one line; on the
// last page, where the list cannot scroll further, the highlight moves down instead.
std::string XperinetDevice::Down(int unit) {
    const int count = static_cast<int>(MenuItems().size());
    if (m_nSelected + 1 >= count) return "";
    ++m_nSelected;
    m_nFirst = std::min(m_nSelected, std::max(0, count - kPageLines));
    return ListPage(unit);
}

std::string XperinetDevice::ListPage(int unit) {
    const std::vector<std::string> items = MenuItems();
    const int count = static_cast<int>(items.size());
    const bool top = m_nFirst == 0;
    const bool bottom = m_nFirst + kPageLines >= count && !noBottomFlag;
    const char position = top && bottom ? '0' : top ? '2' : bottom ? '1' : '3';
    std::string page = Message(unit, kListPosition, std::string(1, position)) + Message(unit, kMenuTitle, m_title);
    for (int i = 0; i < kPageLines; ++i) {
        const std::size_t item = static_cast<std::size_t>(m_nFirst + i);
        page += Message(unit, kFirstLine + i, item < items.size() ? items[item] : "");
    }
    return page;
}

std::string XperinetDevice::Enter(int unit, bool play) {
    switch (m_menu) {
        case Menu::kGenres:
            if (play || m_nSelected >= static_cast<int>(films.size())) return "";
            return OpenList(unit, Menu::kGenreFilms, films[static_cast<std::size_t>(m_nSelected)].name, m_nSelected);
        case Menu::kGenreFilms:
            m_nFilm = m_nSelected;
            if (play) return PlayFilm(unit);
            return OpenList(unit, Menu::kFilm, films[static_cast<std::size_t>(m_nGenre)].films[static_cast<std::size_t>(m_nFilm)], -1);
        case Menu::kFilm:
            if (!play && m_nSelected != 0) return "";
            return PlayFilm(unit);
        default: return "";
    }
}

std::string XperinetDevice::PlayFilm(int unit) {
    const XperinetFilmGenre& genre = films[static_cast<std::size_t>(m_nGenre)];
    playingFilm = genre.films[static_cast<std::size_t>(m_nFilm)];
    playingVideo = true;
    playing.clear();
    m_menu = Menu::kNone;
    return Message(unit, kMenuTitle, "Playing Movie") + Message(unit, kFilmTitle, playingFilm) + Message(unit, kFilmGenre, genre.name) +
           Message(unit, kWhatPlays, State('1')) + Message(unit, kPlayback, State('1'));
}

std::string XperinetDevice::StopOnItsOwn(int unit) {
    playing.clear();
    return Message(unit, kPlayback, State('0'));
}

std::string XperinetDevice::PlayOnItsOwn(int unit, const std::string& song) { return Play(unit, song); }

XperinetWebServer::XperinetWebServer(const std::vector<XperinetArtist>& library, std::uint16_t port)
    : http(1, port), m_library(library) {
    http.Answer([this](const std::string& request) { return Answer(request); });
}

std::optional<FakeHttpServer::Reply> XperinetWebServer::Answer(const std::string& request) const {
    const std::string line = request.substr(0, request.find("\r\n"));
    std::string body = "<?xml version=\"1.0\"?>\n<list>\n";
    if (line.find("ACTION=initlistofartists") != std::string::npos) {
        for (const XperinetArtist& artist : m_library)
            body += "<artist id=\"" + std::to_string(artist.id) + "\">" + XperinetXmlText(artist.name) + "</artist>\n";
    } else if (line.find("ACTION=initlistofalbums") != std::string::npos) {
        for (const XperinetArtist& artist : m_library)
            if (artist.id == RequestValue(line, "artistid"))
                for (const XperinetAlbum& album : artist.albums)
                    body += "<album id=\"" + std::to_string(album.id) + "\">" + XperinetXmlText(album.name) + "</album>\n";
    } else if (line.find("ACTION=initlistoftracks") != std::string::npos) {
        for (const XperinetArtist& artist : m_library)
            for (const XperinetAlbum& album : artist.albums)
                if (album.id == RequestValue(line, "albumid"))
                    for (const XperinetSong& song : album.songs)
                        body += "<track id=\"" + std::to_string(song.id) + "\" tracklenght=\"" + std::to_string(song.seconds) +
                                "\">" + XperinetXmlText(song.name) + "</track>\n";
    } else if (line.find("ACTION=getcoverart") != std::string::npos) {
        return Cover(line);
    } else {
        return std::nullopt;
    }
    FakeHttpServer::Reply reply;
    reply.bytes = XmlReply(body + "</list>\n");
    return reply;
}

}  // namespace qmtest

/*
 * Plays a MediaDeck server and its decks on fake HTTP servers. Requests to main and alt go to
 * Serve, which logs them and lets Reply build a page from the lists of artists, films and players;
 * a deck's requests go to ServeDeck, which logs their keys as well. The logs and the answer
 * switches are shared under m_lock. Settings such as unanswered, leaveOut, extraCount and
 * pictureShort make replies fail or lie, so that a client's error paths can be run.
 */
#include "drivers/axonixdrv/sim/mediadeckserver.h"

#include <algorithm>
#include <cstdlib>

namespace qmtest {

namespace {

// The value of name= in the query, or nothing.
std::optional<std::string> Parameter(const std::string& query, const std::string& name) {
    // Goes through the pairs between '&' signs; <= lets a final empty pair through, and at = end +
    // 1 then ends the loop. Decoding comes after the split, so an encoded %26 stays inside its
    // value.
    std::size_t at = 0;
    while (at <= query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(at, end - at);
        if (pair.rfind(name + "=", 0) == 0) return MediaDeckServer::Decode(pair.substr(name.size() + 1));
        at = end + 1;
    }
    return std::nullopt;
}

// Content-Type stands last because FindCoverPicture takes the header block to end with that line.
std::string Page(const std::string& type, const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nContent-Type: " + type + "\r\n\r\n" +
           body;
}

}  // namespace

// Both callbacks capture this, so the object must stay at its address while the servers run.
MediaDeckServer::MediaDeckServer(std::uint8_t lastByte) : main(lastByte), alt(lastByte) {
    main.Answer([this](const std::string& request) { return Serve(request, false); });
    alt.Answer([this](const std::string& request) { return Serve(request, true); });
}

void MediaDeckServer::Answer(bool onPort, bool onAltPort) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bAnswer = onPort;
    m_bAnswerAlt = onAltPort;
}

std::vector<std::string> MediaDeckServer::Requests() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

std::vector<std::string> MediaDeckServer::RequestLines() {
    std::vector<std::string> lines;
    for (const std::string& request : Requests()) lines.push_back(request.substr(0, request.find("\r\n")));
    return lines;
}

std::vector<std::string> MediaDeckServer::PlayRequests() {
    std::vector<std::string> lines;
    for (const std::string& line : RequestLines())
        if (line.find("com=playmedia") != std::string::npos) lines.push_back(line);
    return lines;
}

bool MediaDeckServer::AddDeck(int number) {
    if (number < 1 || number > 254) return false;
    // The first deck is opened with port 0, each later one with the port that deck got: the decks
    // share a port and differ in the last address byte.
    const int port = DeckPort();
    auto deck = std::make_unique<FakeHttpServer>(static_cast<std::uint8_t>(number), static_cast<std::uint16_t>(port));
    if (!deck->Listening()) return false;
    deck->Answer([this, number](const std::string& request) { return ServeDeck(number, request); });
    std::lock_guard<std::mutex> lock(m_lock);
    m_decks[number] = std::move(deck);
    return true;
}

int MediaDeckServer::DeckPort() const { return m_decks.empty() ? 0 : m_decks.begin()->second->Port(); }

std::vector<std::string> MediaDeckServer::Keys(int number) {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_keys[number];
}

// Matches anywhere in the request line, so "com=getplayers" silences the player list alone. An
// empty entry would match every line.
bool MediaDeckServer::Unanswered(const std::string& line) const {
    return std::any_of(unanswered.begin(), unanswered.end(),
                       [&](const std::string& text) { return line.find(text) != std::string::npos; });
}

// A key the deck does not know is logged all the same: the deck answers every page.
std::optional<FakeHttpServer::Reply> MediaDeckServer::ServeDeck(int number, const std::string& request) {
    FakeHttpServer::Reply reply;
    const std::string line = request.substr(0, request.find("\r\n"));
    constexpr const char* kKey = "sim_key=";
    const std::size_t key = line.find(kKey);
    // For "GET /?sim_key=12 HTTP/1.1" the search from the key finds the space after 12, and the
    // key logged is "12". With no space, end is npos and substr stops at the line's end.
    const std::size_t end = line.find(' ', key == std::string::npos ? 0 : key);
    std::lock_guard<std::mutex> lock(m_lock);
    m_requests.push_back(request);
    if (key != std::string::npos)
        m_keys[number].push_back(line.substr(key + std::char_traits<char>::length(kKey), end - key - std::char_traits<char>::length(kKey)));
    if (Unanswered(line)) {
        reply.closeWithoutReply = true;
        return reply;
    }
    reply.bytes = Page("text/html", "OK\r\n");
    return reply;
}

// "a%41+b" gives "aA b". An escape cut off by the end of the text, as in "50%", is kept as it
// stands.
std::string MediaDeckServer::Decode(const std::string& text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            decoded += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

// Drops each line that begins with leaveOut, records included; leaving out "MM-total-records:"
// makes FindReplyMarkers fail.
std::string MediaDeckServer::Lines(const std::vector<std::string>& lines) const {
    std::string text;
    for (const std::string& line : lines)
        if (leaveOut.empty() || line.rfind(leaveOut, 0) != 0) text += line + "\r\n";
    return text;
}

std::string MediaDeckServer::ListPage(const std::string& marker, const std::vector<std::string>& records) const {
    // Both counts can exceed the list: 3 records with extraCount 2 announce 5, and the reader has
    // to stop at the page's end. The empty line and "<br>" are header lines that ReadMediaRecords
    // passes over.
    const std::string count = std::to_string(static_cast<int>(records.size()) + extraCount);
    std::vector<std::string> lines{marker, "MM-total-records: " + count, "MM-returned-records: " + count, "", "<br>"};
    lines.insert(lines.end(), records.begin(), records.end());
    return Lines(lines);
}

// The player count stands once more two lines below the returned-records line.
std::string MediaDeckServer::PlayerPage() const {
    const std::string count = std::to_string(static_cast<int>(players.size()) + extraCount);
    std::vector<std::string> lines{"com=getplayers", "MM-total-records: " + count, "MM-returned-records: " + count, "<br>",
                                   "MM-players-returned: " + count};
    // A player without id and name is an empty line.
    for (const Player& player : players)
        lines.push_back(player.id.empty() && player.name.empty() ? std::string() : player.id + "\t" + player.name);
    return Lines(lines);
}

std::string MediaDeckServer::Reply(const std::string& target) {
    const std::size_t mark = target.find('?');
    const std::string path = target.substr(0, mark);
    const std::string query = mark == std::string::npos ? std::string() : target.substr(mark + 1);
    if (path != "/remote.php") {
        const auto picture = pictures.find(path);
        if (picture == pictures.end()) return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        const std::string page = Page("image/jpeg", picture->second);
        // Cuts the end of the picture while Content-Length keeps the full size: 1000 bytes with
        // pictureShort 100 announce 1000 and send 900. pictureShort must not be larger than the
        // page.
        return page.substr(0, page.size() - static_cast<std::size_t>(pictureShort));
    }
    const std::string command = Parameter(query, "com").value_or("");
    if (command == "getplayers") return Page("text/html", PlayerPage());
    if (command == "playmedia") return Page("text/html", "OK\r\n");
    if (command != "getmedia") return Page("text/html", "unknown command\r\n");
    std::vector<std::string> records;
    if (Parameter(query, "db").value_or("") == "DB_VIDEO") {
        if (Parameter(query, "genre")) return Page("text/html", ListPage("FIELD_GENRE", genres));
        for (const Film& film : films)
            records.push_back(film.id + "\t" + film.title + "\t" + film.genre + "\t120\tPG\t2001\t" + film.cover);
        return Page("text/html", ListPage("FIELD_TRACK", records));
    }
    const std::string artistName = Parameter(query, "artist").value_or("");
    const std::optional<std::string> albumName = Parameter(query, "album");
    if (artistName == "*") {
        for (const Artist& artist : artists) records.push_back(artist.name);
        return Page("text/html", ListPage("FIELD_ARTIST", records));
    }
    // An unknown artist or album leads to an empty list with its marker lines, not to an error
    // page. Without an album parameter neither comparison lets a record in, and the list is empty
    // too.
    for (const Artist& artist : artists) {
        if (artist.name != artistName) continue;
        for (const Album& album : artist.albums) {
            if (albumName == "*") records.push_back(album.name);
            if (album.name != albumName) continue;
            for (const Track& track : album.tracks) records.push_back(track.path + "\t" + track.mediaId + "\t" + track.title + "\t0");
        }
    }
    return Page("text/html", ListPage(albumName == "*" ? "FIELD_ALBUM" : "FIELD_TRACK", records));
}

std::optional<FakeHttpServer::Reply> MediaDeckServer::Serve(const std::string& request, bool onAlt) {
    FakeHttpServer::Reply reply;
    std::lock_guard<std::mutex> lock(m_lock);
    // Logged before the test for an answer, so Requests also shows those that got no reply.
    m_requests.push_back(request);
    const std::string line = request.substr(0, request.find("\r\n"));
    if (Unanswered(line) || !(onAlt ? m_bAnswerAlt : m_bAnswer)) {
        reply.closeWithoutReply = true;
        return reply;
    }
    const std::size_t start = request.find(' ');
    // The target lies between the first two spaces. Without any space start + 1 wraps to 0, and
    // the test below answers 400.
    const std::size_t end = request.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) {
        reply.bytes = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n";
        return reply;
    }
    reply.bytes = Reply(request.substr(start + 1, end - start - 1));
    // Closing tells the client that no more bytes follow; on a kept-open connection it could wait
    // for the missing ones.
    if (pictureShort > 0) reply.close = true;
    return reply;
}

}  // namespace qmtest

/*
 * Turns the bytes a client sends into requests and answers each from a small library held in
 * memory. Receive cuts the input into lines, ReadXiVARequest splits a line into its parts,
 * AnswerLine picks the scripted manner of answering, and Result finds the content, trying queue
 * and playlist edits before the lists and searches. Output leaves either as the return value of
 * Receive or through m_later, which collects pushed reports and delayed answers until Due takes
 * them. Held answers wait in m_held until Release moves them to m_later. The library is read
 * afresh for each request, but an opened cache list keeps the rows it had when it was opened.
 */
#include "drivers/imergedrv/sim/xiva2server.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace qmtest {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

// Stops at the first position outside the list, so a start of 0 gives no rows. From 2 for 5 in a
// list of three announces FOR 2 and carries rows 2 and 3; only the announced number is raised by
// the overstatement.
std::string XiVA2Page(const std::vector<std::string>& rows, int from, int count, int overstated) {
    std::string items;
    int n = 0;
    for (int at = from; at < from + count && at >= 1 && at <= static_cast<int>(rows.size()); ++at, ++n)
        items += "<AT>" + std::to_string(at) + rows[static_cast<std::size_t>(at - 1)];
    return "<FROM>" + std::to_string(from) + "<FOR>" + std::to_string(n + overstated) + items;
}

// Text that does not start with a number gives 0, which callers rely on when a tag is missing and
// its value comes back empty.
int XiVA2Int(const std::string& text) { return std::atoi(text.c_str()); }

// Hours are not wrapped into days, while minutes are taken modulo 60: 3725 seconds gives
// 0001:02:05.
std::string XiVA2Length(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string XiVA2Value(const std::string& body, const std::string& tag) {
    const std::string key = "<" + tag + ">";
    const std::size_t at = body.find(key);
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size();
    // Without a further tag the find returns npos, and the length computed from it still reaches
    // past the end, so the value is the rest of the body.
    return body.substr(start, body.find('<', start) - start);
}

bool ReadXiVARequest(const std::string& line, XiVA2Request& request) {
    std::size_t at = 0;
    if (!line.empty() && line[0] == '#') {
        const std::size_t close = line.find('#', 1);
        // A failed search passes npos on to the next step, so the single test of the last marker
        // catches any missing one. The line "#qm#@Z01@3$PLAY$" gives sender qm, destination Z01,
        // letter 3 and body $PLAY$.
        const std::size_t open = close == std::string::npos ? close : line.find('@', close);
        const std::size_t shut = open == std::string::npos ? open : line.find('@', open + 1);
        if (shut == std::string::npos) return false;
        request.sender = line.substr(1, close - 1);
        request.destination = line.substr(open + 1, shut - open - 1);
        at = shut + 1;
    }
    // A line that ends before its letter is refused, but a letter with nothing after it is
    // accepted with an empty body.
    if (at >= line.size()) return false;
    request.letter = line[at];
    request.body = line.substr(at + 1);
    return true;
}

// Each kind of id has its own range: artists from 10, albums from 20, tracks from 30, playlists
// from 40, genres from 500 and created playlists from 900. TracksOf and the media search match
// bare ids, so test data added here must not reuse a number across kinds.
XiVA2Server::XiVA2Server() {
    artists = {{10, "Abba"}, {11, "Beatles"}, {12, "Coldplay"}};
    media = {{20, "Arrival", 10, "Pop"}, {21, "Abbey Road", 11, "Rock"}, {22, "Help!", 11, "Rock"}, {23, "Parachutes", 12, "Rock"}};
    tracks = {{30, "Dancing Queen", 10, 20, 231}, {31, "Come Together", 11, 21, 259}, {32, "Something", 11, 21, 182},
              {33, "Help!", 11, 22, 138},         {34, "Yellow", 12, 23, 269}};
    playlists = {{40, "Party", 3, {30, 31}}, {41, "[Recently played]", 1, {34}}, {42, "Quiet", 2, {32, 34}}};
    playQueues[1] = {31, 32};
    // The picture server is a member and so already constructed when this body runs, which makes
    // its port readable here.
    exportPort = std::to_string(pictures.Port());
}

void XiVA2Server::AddPicture(int mediaId, const std::string& bytes) {
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(bytes.size()) +
                  "\r\n\r\n" + bytes;
    reply.close = true;
    // The address is built from rootPath as it stands at this call, so a test that changes
    // rootPath must do so before adding pictures.
    pictures.On("GET " + rootPath + std::to_string(mediaId) + "?", reply, true);
}

std::vector<std::string> XiVA2Values(const std::string& body, const std::string& tag) {
    const std::string key = "<" + tag + ">";
    std::vector<std::string> values;
    // An empty value is kept as an entry of its own, so the values of two tags can still be paired
    // by index, as the queue removal does with ID and AT.
    for (std::size_t at = body.find(key); at != std::string::npos; at = body.find(key, at + 1)) {
        const std::size_t start = at + key.size();
        values.push_back(body.substr(start, body.find('<', start) - start));
    }
    return values;
}

// The index lets a caller look only at requests taken since an earlier size of the list. The zone
// is matched as "Z0" and its number, which suits zones 1 to 9.
std::vector<std::string> ZoneBodies(const std::vector<XiVA2Request>& requests, int zone, std::size_t from) {
    std::vector<std::string> bodies;
    for (std::size_t i = from; i < requests.size(); ++i)
        if (requests[i].destination == "Z0" + std::to_string(zone)) bodies.push_back(requests[i].body);
    return bodies;
}

std::vector<std::string> RequestBodies(const std::vector<XiVA2Request>& requests, const std::string& prefix) {
    std::vector<std::string> bodies;
    for (const XiVA2Request& request : requests)
        if (StartsWith(request.body, prefix)) bodies.push_back(request.body);
    return bodies;
}

std::string XiVA2Server::Frame(const std::string& body, char letter, const std::string& destination,
                               const std::string& source) {
    // A zero letter is written as the character 0, so no NUL byte gets into the frame.
    return "#" + source + "#@" + destination + "@" + std::string(1, letter ? letter : '0') + body + "~\r\n";
}

std::string XiVA2Server::Update(const std::string& items, const std::string& destination) {
    return Frame("$UPDATE$" + items, '0', destination);
}

// Drops half-read input, waiting output and the open lists. The library, the play queues and the
// scripted answers stay, so a client that connects again finds its edits but has to open its lists
// anew.
void XiVA2Server::Disconnected() {
    m_pending.clear();
    m_later.clear();
    m_open.clear();
}

void XiVA2Server::Release() {
    // The prefix is cleared along with the release, so later answers flow normally until Hold is
    // called again.
    m_holdPrefix.clear();
    m_later += m_held;
    m_held.clear();
    WakeOutput();
}

std::string XiVA2Server::Due() {
    std::string due;
    // The swap empties the store as it is read, so queued bytes are handed over once.
    due.swap(m_later);
    return due;
}

std::string XiVA2Server::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    // One call may bring several requests or part of one. Each complete line is answered in turn,
    // and an unfinished tail stays in m_pending for the next call.
    for (std::size_t end; (end = m_pending.find("~\r\n")) != std::string::npos;) {
        std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 3);
        XiVA2Request request;
        if (!ReadXiVARequest(line, request)) continue;
        // Recorded before the answer is chosen, so a request scripted to get no answer still shows
        // up in the list.
        requests.push_back(request);
        std::string answer = AnswerLine(request);
        if (answer.empty()) continue;
        // Reached only when there is an answer, so the one-time lines are not used up by a request
        // that stays unanswered.
        answer = garbage + aheadOfNextAnswer + answer;
        aheadOfNextAnswer.clear();
        // Tested before the split, so a held answer is stored whole, together with whatever was
        // put ahead of it.
        if (!m_holdPrefix.empty() && StartsWith(request.body, m_holdPrefix)) {
            m_held += answer;
            continue;
        }
        if (splitAnswers) {
            // The cut is by bytes and ignores the tags: 41 bytes go out as 20 now and 21 later.
            const std::size_t half = answer.size() / 2;
            out += answer.substr(0, half);
            m_later += answer.substr(half);
            continue;
        }
        out += answer;
    }
    return out;
}

std::string XiVA2Server::AnswerLine(const XiVA2Request& request) {
    Answer answer = Answer::kOk;
    // The loop has no early exit, so a later script overrides an earlier one that also matches.
    for (const auto& [prefix, scripted] : m_answers)
        if (StartsWith(request.body, prefix)) answer = scripted;
    const std::string ack = "$ACK$" + std::string(1, request.letter);
    // A zone's answers come from its player.
    const bool zone = request.destination.size() == 3 && request.destination[0] == 'Z';
    auto frame = [&](const std::string& body) { return Frame(body, request.letter, "qm", zone ? request.destination : "server"); };
    // Result carries out the edits as well as describing them, so each path calls it at most once.
    // The paths for no answer, error and warning skip it, and a request scripted that way changes
    // nothing.
    switch (answer) {
        case Answer::kNone: return {};
        case Answer::kPlain: return frame(ack + Result(request));
        case Answer::kError: return frame(ack + "<ERROR>");
        case Answer::kWarning: return frame(ack + "<WARNING>");
        case Answer::kReceivedFirst: return frame(ack + "<RXD>") + frame(ack + "<OK>" + Result(request));
        case Answer::kOk: break;
    }
    const std::string result = Result(request);
    // A refusal found by Result is sent without the OK that precedes every other default result.
    if (result == "<ERROR>") return frame(ack + result);
    return frame(ack + "<OK>" + result);
}

// Like the two lookups after it, this returns null for an unknown id and otherwise a pointer into
// a public vector, valid only until that vector is changed.
const XiVA2Artist* XiVA2Server::ArtistById(int id) const {
    for (const XiVA2Artist& artist : artists)
        if (artist.id == id) return &artist;
    return nullptr;
}

const XiVA2Media* XiVA2Server::MediaById(int id) const {
    for (const XiVA2Media& item : media)
        if (item.id == id) return &item;
    return nullptr;
}

const XiVA2Track* XiVA2Server::TrackById(int id) const {
    for (const XiVA2Track& track : tracks)
        if (track.id == id) return &track;
    return nullptr;
}

// The first ID and NAME are the track's and the second pair the album's. An unknown artist or
// album leaves its name empty but keeps the tag.
std::string XiVA2Server::TrackItems(const XiVA2Track& track) const {
    const XiVA2Artist* artist = ArtistById(track.artist);
    const XiVA2Media* album = MediaById(track.media);
    return "<ID>" + std::to_string(track.id) + "<NAME>" + track.name + "<LEN>" + XiVA2Length(track.seconds) + "<ARTIST>" +
           (artist ? artist->name : "") + "<MEDIA><ID>" + std::to_string(track.media) + "<NAME>" + (album ? album->name : "");
}

// The rows of a cache list; false for a list the server does not have.
bool XiVA2Server::CacheList(const std::string& name, std::vector<std::string>* rows) const {
    auto row = [](int id, const std::string& shown) { return "<ID>" + std::to_string(id) + "<NAME>" + shown; };
    if (name == "ARTIST")
        for (const XiVA2Artist& artist : artists) rows->push_back(row(artist.id, artist.name));
    else if (name == "MEDIA")
        for (const XiVA2Media& item : media) rows->push_back(row(item.id, item.name));
    else if (name == "TRACK")
        for (const XiVA2Track& track : tracks) rows->push_back(row(track.id, track.name));
    else if (name == "PLAYLIST")
        for (const XiVA2Playlist& playlist : playlists) rows->push_back(row(playlist.id, playlist.name));
    else if (name == "GENRE") {
        // The set removes repeats and sorts the names, which gives the same numbering from 500
        // that TracksOf works out.
        std::set<std::string> genres;
        for (const XiVA2Media& item : media) genres.insert(item.genre);
        int id = 500;
        for (const std::string& genre : genres) rows->push_back(row(id++, genre));
    } else if (name == "ARTISTMEDIA" || name == "GENREMEDIA") {
        std::vector<XiVA2Media> sorted = media;
        const bool byArtist = name == "ARTISTMEDIA";
        auto key = [&](const XiVA2Media& item) {
            const XiVA2Artist* artist = ArtistById(item.artist);
            return byArtist ? (artist ? artist->name : "") : item.genre;
        };
        // Sorting brings albums with the same artist or genre together, which the find needs
        // because it answers with one start and one count. Equal keys keep their library order, so
        // by genre the built-in albums run Arrival, Abbey Road, Help!, Parachutes.
        std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
        for (const XiVA2Media& item : sorted) {
            const XiVA2Artist* artist = ArtistById(item.artist);
            rows->push_back(row(item.id, item.name) + "<ARTIST>" + (artist ? artist->name : ""));
        }
    } else {
        return false;
    }
    return true;
}

std::string XiVA2Server::Search(const std::string& body) {
    // Skips the eight characters of $SEARCH$, which Result has already matched.
    const std::string items = body.substr(8);
    if (StartsWith(items, "<CACHE><OPEN>")) {
        const std::string name = items.substr(13);
        std::vector<std::string> rows;
        if (!CacheList(name, &rows)) return "<ERROR>";
        const std::string marker = "M" + std::to_string(m_nNextMarker++);
        // The rows are a snapshot: pages and finds under this marker do not see later changes to
        // the library. The counter only rises, so a closed marker is not handed out again.
        m_open[marker] = rows;
        return "<SEARCH><CACHE><OPEN>" + name + "<MARKER>" + marker + "<COUNT>" + std::to_string(rows.size());
    }
    if (StartsWith(items, "<CACHE>")) {
        const std::string marker = XiVA2Value(items, "MARKER");
        auto open = m_open.find(marker);
        // A marker that was closed, never opened or lost with the connection is refused.
        if (open == m_open.end()) return "<ERROR>";
        if (StartsWith(items, "<CACHE><CLOSE>")) {
            m_open.erase(open);
            return "<SEARCH><CACHE><CLOSE>";
        }
        if (StartsWith(items, "<CACHE><LIST>"))
            return "<SEARCH><CACHE><LIST><MARKER>" + marker +
                   XiVA2Page(open->second, XiVA2Int(XiVA2Value(items, "FROM")), XiVA2Int(XiVA2Value(items, "FOR")), overstatedPages);
        if (StartsWith(items, "<CACHE><FIND>")) {
            // The finds of the two media lists search their sort keys: the artist or the genre.
            const std::string name = XiVA2Value(items, "NAME");
            int first = 0;
            int count = 0;
            for (std::size_t i = 0; i < open->second.size(); ++i) {
                const std::string& rowText = open->second[i];
                const std::string artist = XiVA2Value(rowText, "ARTIST");
                const std::string mediaName = XiVA2Value(rowText, "NAME");
                // Rows carry no genre, so it is looked up through the album's name; if two albums
                // share a name, the later one's genre counts.
                std::string genre;
                for (const XiVA2Media& item : media)
                    if (item.name == mediaName) genre = item.genre;
                if (artist == name || genre == name) {
                    // Positions count from 1. Finding Rock in the built-in list sorted by genre
                    // gives a start of 2 and a count of 3.
                    if (!count) first = static_cast<int>(i) + 1;
                    ++count;
                }
            }
            if (!count) return "<SEARCH><CACHE><FIND><MARKER>" + marker + "<FOR>0";
            return "<SEARCH><CACHE><FIND><MARKER>" + marker + "<FROM>" + std::to_string(first) + "<FOR>" + std::to_string(count);
        }
        return "<ERROR>";
    }
    if (StartsWith(items, "<MEDIA><ID>")) {
        const int id = XiVA2Int(XiVA2Value(items, "ID"));
        std::vector<std::string> rows;
        // The id may be an album's or an artist's: 21 gives two tracks and 11 gives three. A
        // request with TOTAL gets only that number, not the rows.
        for (const XiVA2Track& track : tracks)
            if (track.media == id || track.artist == id)
                rows.push_back("<ID>" + std::to_string(track.id) + "<NAME>" + track.name);
        if (items.find("<TOTAL>") != std::string::npos) return "<MEDIA><ID>" + std::to_string(id) + "<TOTAL>" + std::to_string(rows.size());
        return "<MEDIA><ID>" + std::to_string(id) + XiVA2Page(rows, XiVA2Int(XiVA2Value(items, "FROM")), XiVA2Int(XiVA2Value(items, "FOR")));
    }
    if (StartsWith(items, "<TRACK><ID>")) {
        const XiVA2Track* track = TrackById(XiVA2Int(XiVA2Value(items, "ID")));
        return track ? TrackItems(*track) : "<ERROR>";
    }
    return "<ERROR>";
}

std::string XiVA2Server::Result(const XiVA2Request& request) {
    const std::string& body = request.body;
    // Zone 0 stands for any destination that is not a zone, and queue and player requests are then
    // not tried.
    const int zone = request.destination.size() == 3 && request.destination[0] == 'Z' ? XiVA2Int(request.destination.substr(1)) : 0;
    std::string edit;
    // Tried first so that a zone's play-queue status gets its version and total here and not the
    // empty result that other status requests get at the end.
    if (zone && QueueResult(zone, body, edit)) return edit;
    if (PlaylistResult(body, edit)) return edit;
    if (StartsWith(body, "$SEARCH$<PLAYQUEUE>")) {
        const std::vector<int>& queue = playQueues[zone];
        std::vector<std::string> rows;
        for (int id : queue)
            if (const XiVA2Track* track = TrackById(id))
                rows.push_back("<ID>" + std::to_string(id) + "<NAME>" + track->name + "<CONTAINER>" + std::to_string(track->media));
        const int from = XiVA2Int(XiVA2Value(body, "FROM"));
        const int count = XiVA2Int(XiVA2Value(body, "FOR"));
        // The end mark is added when the page asked for reaches the last row: with two rows, from
        // 1 for 2 has it and from 1 for 1 does not.
        return "<PLAYQUEUE>" + XiVA2Page(rows, from, count) + (from + count > static_cast<int>(rows.size()) ? "<EOF>" : "");
    }
    // Has to follow the play-queue search, whose bodies start with this prefix too.
    if (StartsWith(body, "$SEARCH$")) return Search(body);
    if (StartsWith(body, "$LIST$<PLAYLIST>")) {
        const int id = XiVA2Int(XiVA2Value(body, "ID"));
        for (const XiVA2Playlist& playlist : playlists) {
            if (playlist.id != id) continue;
            std::vector<std::string> rows;
            for (int trackId : playlist.tracks)
                if (const XiVA2Track* track = TrackById(trackId)) {
                    const XiVA2Artist* artist = ArtistById(track->artist);
                    rows.push_back("<ID>" + std::to_string(trackId) + "<NAME>" + track->name + "<ARTIST>" +
                                   (artist ? artist->name : ""));
                }
            // The stamp counts the whole list, while the page's FOR counts just the rows it
            // carries.
            return "<LIST><PLAYLIST><ID>" + std::to_string(id) + Stamp(playlist.version, static_cast<int>(rows.size())) + XiVA2Page(rows, XiVA2Int(XiVA2Value(body, "FROM")), XiVA2Int(XiVA2Value(body, "FOR")));
        }
        return "<ERROR>";
    }
    // An empty setting is answered without HAS, which is how a server with no cover export is
    // simulated; the root path below works alike.
    if (StartsWith(body, "$CONFIG$<READ>CoverArtExport<ITEM>Port"))
        return exportPort.empty() ? "<CONFIG>" : "<CONFIG><HAS>" + exportPort;
    if (StartsWith(body, "$CONFIG$<READ>CoverArtExport<ITEM>RootPath"))
        return rootPath.empty() ? "<CONFIG>" : "<CONFIG><HAS>" + rootPath;
    if (StartsWith(body, "$CREATE$<PLAYLIST>")) {
        // A new playlist starts at version 1, the number its first edit has to quote.
        playlists.push_back({m_nNextId++, XiVA2Value(body, "NAME"), 1, {}});
        m_later += Update("<CACHE><CLOSE>");
        return "<PLAYLIST><ID>" + std::to_string(playlists.back().id);
    }
    if (StartsWith(body, "$VERSION$")) return "<SUPPORT>2.4.1";
    // The empty result makes the default answer a bare acknowledgement with OK.
    if (StartsWith(body, "$PING$") || StartsWith(body, "$STATUS$") || StartsWith(body, "$WHO$")) return {};
    return "<ERROR>";
}

}  // namespace qmtest

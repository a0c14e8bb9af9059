/*
 * Plays the server's three sides: the control port, the roll call over UDP, and a web interface
 * whose XML pages are built from an in-memory library. Control bytes go straight to the zones
 * object. The roll-call responder works on its own polling thread and shares its replies and log
 * under a mutex. A web request enters at Answer, which logs its first line and picks Picture,
 * Order, the zone transport or Page by method and path. Orders change the same zones that the
 * "nowplaying" page reads, and public switches make the replies fail, refuse or come out
 * incomplete on demand.
 */
#include "drivers/requestdrv/sim/requestserver.h"

#include <algorithm>
#include <cstdlib>


namespace qmtest {

namespace {

// This is a pointer, so sizeof on it would not give the text's length. Step therefore takes the
// size from the literal itself: 17 characters and the zero, 18 bytes.
constexpr const char* kRollCall = "ARQFIND ROLLCALL:";

// The query's parameters by name ("type0" ...), from a request line's text after '?'.
std::map<std::string, std::string> Parameters(const std::string& query) {
    // Cuts at each '&' and then at the first '=', so "zone=2=" gives "zone" the value "2=", which
    // atoi still reads as 2. A part without '=' is dropped, the last of two equal names wins, and
    // nothing is percent-decoded.
    std::map<std::string, std::string> out;
    std::size_t at = 0;
    while (at <= query.size()) {
        // find gives npos for the last pair, and min turns that into the end of the text. The step
        // to end + 1 then passes the size and ends the loop, for an empty query too.
        const std::size_t end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        const std::size_t eq = pair.find('=');
        if (eq != std::string::npos) out[pair.substr(0, eq)] = pair.substr(eq + 1);
        at = end + 1;
    }
    return out;
}

// The texts are inserted as they are, so names in the library have to be valid inside an XML
// attribute already.
std::string Column(const std::string& name, const std::string& display, const std::string& value = "") {
    return "<column name=\"" + name + "\" display=\"" + display + "\" value=\"" + value + "\" />\n";
}

// size() counts bytes, as Content-Length requires: "Bj\xC3\xB6rk" is five letters but counts as 6.
// The status is 200 even when the body says "ERROR".
std::string Http(const std::string& body, const std::string& type = "text/xml") {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nContent-Type: " + type +
           "\r\n\r\n" + body;
}

}  // namespace

std::string RequestControlPort::Receive(const std::string& bytes) {
    received += bytes;
    // The preset answer comes first, followed by what the zones reply; without zones it is the
    // whole reply.
    return m_pZones ? answer + m_pZones->Take(bytes) : answer;
}

namespace {

// Port 0 lets the system choose, and the chosen port is read back. On failure the socket is closed
// here and *port is left untouched, so the caller has only kNoSocket to test for.
platform::SocketHandle BoundDatagramSocket(std::uint8_t lastByte, int* port) {
    platform::SocketHandle socket = platform::OpenDatagramSocket();
    if (socket == platform::kNoSocket) return socket;
    platform::SocketAddress bound;
    if (!platform::BindSocket(socket, platform::MakeSocketAddress(127, 0, 0, lastByte, 0)) ||
        !platform::SocketLocalAddress(socket, bound)) {
        platform::CloseSocketHandle(socket);
        return platform::kNoSocket;
    }
    if (port) *port = platform::HostPort(bound);
    return socket;
}

}  // namespace

RollCallResponder::RollCallResponder(std::uint8_t lastByte, std::uint8_t secondLastByte, std::vector<Reply> replies)
    : m_replies(std::move(replies)) {
    m_socket = BoundDatagramSocket(lastByte, &m_nPort);
    // The second socket only sends, to give replies another source address, so its port is not
    // kept.
    m_second = BoundDatagramSocket(secondLastByte, nullptr);
    // If just one socket opened, no thread starts and the destructor closes the one that did.
    if (m_socket == platform::kNoSocket || m_second == platform::kNoSocket) return;
    m_thread = std::make_unique<PollingThread>([this] { Step(); });
}

RollCallResponder::~RollCallResponder() {
    m_thread.reset();
    for (platform::SocketHandle socket : {m_socket, m_second})
        if (socket != platform::kNoSocket) platform::CloseSocketHandle(socket);
}

std::vector<std::string> RollCallResponder::RollCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rollCalls;
}

void RollCallResponder::SetReplies(std::vector<Reply> replies) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies = std::move(replies);
}

void RollCallResponder::Step() {
    if (platform::WaitForSocket(m_socket, platform::SocketReady::Readable, 5000) <= 0) return;
    char datagram[2048];
    platform::SocketAddress from;
    const int n = platform::ReceiveDatagram(m_socket, datagram, sizeof datagram, &from);
    if (n <= 0) return;
    // The cap keeps the copy inside the buffer should the reported length exceed it.
    const std::string bytes(datagram, static_cast<std::size_t>(std::min<int>(n, sizeof datagram)));
    std::vector<Reply> replies;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Logged before the check below, so RollCalls() also shows datagrams that get no answer.
        m_rollCalls.push_back(bytes);
        // Working on a copy lets the sends run without the lock, and a SetReplies call meanwhile
        // takes effect from the next roll call.
        replies = m_replies;
    }
    // The whole roll call, its terminating zero included.
    if (bytes != std::string(kRollCall, sizeof "ARQFIND ROLLCALL:")) return;
    // The answer goes to the asker's address but to the configured reply port, not the port the
    // roll call came from. The address holds its port in network byte order, hence the conversion.
    platform::SocketAddress to = from;
    to.port = platform::NetworkOrder16(static_cast<std::uint16_t>(m_nReplyPort.load()));
    // Each reply is a datagram of its own, so one roll call can be answered as if by several
    // servers.
    for (const Reply& reply : replies)
        platform::SendDatagram(reply.fromSecondAddress ? m_second : m_socket, reply.text.data(),
                               static_cast<int>(reply.text.size()), to);
}

RequestWebLibrary::RequestWebLibrary() {
    http.Answer([this](const std::string& request) { return Answer(request); });
}

std::vector<std::string> RequestWebLibrary::Requests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

// The lock covers only the request log. The library lists are read without it, so they should be
// filled before a client starts asking.
std::optional<FakeHttpServer::Reply> RequestWebLibrary::Answer(const std::string& request) {
    const std::string line = request.substr(0, request.find("\r\n"));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(line);
    }
    FakeHttpServer::Reply reply;
    // Counts down over requests of every kind, not just pages: with 2, the next two are logged and
    // dropped without a reply, and the third is answered.
    if (failPages > 0) {
        --failPages;
        reply.closeWithoutReply = true;
        return reply;
    }
    const std::size_t q = line.find('?');
    const std::size_t space = line.rfind(' ');
    // The query lies between the first '?' and the last blank, the one before the protocol
    // version: "GET /shared/mediaart.php?value0=501 HTTP/1.1" gives "value0=501".
    const std::string query = q == std::string::npos ? "" : line.substr(q + 1, space - q - 1);
    if (line.rfind("GET /shared/mediaart.php?", 0) == 0) {
        reply.bytes = Picture(query);
        // A picture cut short or without its length ends with its connection.
        reply.close = pictureCut || pictureWithoutLength;
    } else if (line.rfind("POST /shared/mediaplay.php?", 0) == 0 || line.rfind("POST /shared/mediadelete.php?", 0) == 0) {
        reply.bytes = Order(line, query);
    } else if (line.rfind("POST /shared/mediatransport.php?", 0) == 0) {
        auto p = Parameters(query);
        // With withoutOk set, the && stops before Transport is called, so the zone stays as it was
        // and the answer is "ERROR". A missing zone reads as 0.
        const bool done = !withoutOk && zones.Transport(std::atoi(p["zone"].c_str()), p["cmd"]);
        reply.bytes = Http(done ? "OK" : "ERROR", "text/plain");
    } else if (line.rfind("GET /shared/mediabrowser.php?", 0) == 0) {
        // The hook runs before the page is built and gets the number of pages served so far, 0 for
        // the first, so changes it makes to the library already show in this page.
        if (onPage) onPage(m_nPages);
        ++m_nPages;
        reply.bytes = Http(Page(query));
    } else {
        reply.bytes = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    }
    return reply;
}

std::string RequestWebLibrary::Picture(const std::string& query) {
    auto parameters = Parameters(query);
    const auto found = pictures.find(std::atoi(parameters["value0"].c_str()));
    if (found == pictures.end()) return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    const std::string& bytes = found->second;
    std::string head = "HTTP/1.1 200 OK\r\n";
    if (!pictureWithoutLength) head += "Content-Length: " + std::to_string(bytes.size()) + "\r\n";
    head += "Content-Type: image/jpeg\r\n\r\n";
    // A cut picture still announces its full length: of 1001 bytes the head says 1001 and 500
    // follow.
    return head + (pictureCut ? bytes.substr(0, bytes.size() / 2) : bytes);
}

// An artist yields the tracks of all its albums in library order, an album only its own. An "id"
// is passed on without checking that the library has it, and an unknown type or key gives an empty
// list.
std::vector<int> RequestWebLibrary::TrackIds(const std::string& type, const std::string& key) {
    std::vector<int> ids;
    if (type == "id") ids.push_back(std::atoi(key.c_str()));
    for (const auto& artist : artists)
        for (const auto& album : artist.albums)
            if ((type == "artist" && artist.key == key) || (type == "album" && album.key == key))
                for (const auto& track : album.tracks) ids.push_back(track.id);
    for (const auto& playlist : playlists)
        if (type == "playlist" && playlist.key == key) ids = playlist.trackIds;
    return ids;
}

// A queue order for a zone: "OK" once done, "ERROR" when refused (both with the status "200 OK").
std::string RequestWebLibrary::Order(const std::string& line, const std::string& query) {
    static const std::string kRefused = Http("ERROR", "text/plain");
    // Refused before anything is parsed, so the zone's queue does not change.
    if (withoutOk) return kRefused;
    auto p = Parameters(query);
    // The removal names its zone as "zone=<n>=".
    const int zone = std::atoi(p["zone"].c_str());
    // The script's name in the request line separates removal from queueing, as Answer sends both
    // here.
    if (line.find("mediadelete.php") != std::string::npos) {
        if (p["cmd"] != "delete" || !zones.Remove(zone, std::atoi(p["value0"].c_str()))) return kRefused;
        return Http("OK", "text/plain");
    }
    if (p["action"] != "queue" && p["action"] != "play") return kRefused;
    // "play" and "queue" differ only in the last argument. The answer is "OK" even when the key
    // matched no tracks and the list is empty.
    zones.Queue(zone, TrackIds(p["type0"], p["value0"]), p["action"] == "play");
    return Http("OK", "text/plain");
}

// One page of a list: its header line with offset, window and count, the data line, and the rows
// of the window from the offset.
std::string RequestWebLibrary::Page(const std::string& query) {
    auto p = Parameters(query);
    // A negative offset becomes 0, since it is used as an index into the rows below.
    const int offset = std::max(0, std::atoi(p["offset"].c_str()));
    // Read once, so the header and the row loop agree even if the window is changed meanwhile.
    const int size = window.load();
    std::vector<std::string> rows;
    std::string header = "<list";
    bool albumsHeader = false;
    const auto artistByKey = [&](const std::string& key) -> RequestArtist* {
        for (auto& artist : artists)
            if (artist.key == key) return &artist;
        return nullptr;
    };
    const auto albumByKey = [&](const std::string& key, RequestArtist** owner) -> RequestAlbum* {
        for (auto& artist : artists)
            for (auto& album : artist.albums)
                if (album.key == key) {
                    *owner = &artist;
                    return &album;
                }
        return nullptr;
    };
    // Generation 4 numbers an album's tracks by position where the others give "1" for every
    // track; it also adds the genre line and leaves the picture part out of album links.
    const bool v4 = generation == 4;
    std::string preamble;
    const auto trackRows = [&](const RequestAlbum& album) {
        // The genre goes into the preamble, ahead of the list header, so it appears on every page
        // of the album whatever the offset.
        if (const auto genre = genres.find(album.key); v4 && genre != genres.end())
            preamble = "<genre genre=\"" + genre->second + "\" />\n";
        for (std::size_t i = 0; i < album.tracks.size(); ++i) {
            const RequestTrack& track = album.tracks[i];
            rows.push_back("<row stacklink=\"mediabrowser.php?type0=id&amp;value0=" + std::to_string(track.id) + "\">\n" +
                           Column("track", "", v4 ? std::to_string(i + 1) : "1") +
                           Column("duration", "", std::to_string(track.duration)) + Column("title", track.title));
        }
    };
    // The branches below ask count() before they index p, because p["value0"] on a missing name
    // would insert it and make a later count() find it.
    const std::string type0 = p["type0"];
    if (type0 == "nowplaying") {
        // The request numbers zones from 1 while the zone store is keyed by byte: zone 2 is 0xF2.
        // With the queue as the outer loop, rows keep its order and repeats, and ids missing from
        // the library give no row.
        for (int id : zones.Zone(0xF0 + std::atoi(p["zone"].c_str())).queue)
            for (const auto& artist : artists)
                for (const auto& album : artist.albums)
                    for (const auto& track : album.tracks)
                        if (track.id == id)
                            rows.push_back("<row stacklink=\"mediabrowser.php?type0=id&amp;value0=" + std::to_string(id) +
                                           "&amp;\">\n" + Column("title", track.title) + Column("artist", artist.name) +
                                           Column("album", album.name) + "<column name=\"track\" display=\"\" link=\"type0=id&amp;value0=" +
                                           std::to_string(id) + "&amp;\" />\n" +
                                           Column("duration", "", std::to_string(track.duration)));
    } else if (type0 == "id") {
        // Lists every track in the library; value0 is not looked at.
        for (const auto& artist : artists)
            for (const auto& album : artist.albums)
                for (const auto& track : album.tracks)
                    rows.push_back("<row stacklink=\"mediabrowser.php?type0=id&amp;value0=" + std::to_string(track.id) +
                                   "&amp;\">\n" + Column("title", track.title) +
                                   "<column name=\"artist\" display=\"" + artist.name + "\" link=\"type0=artist&amp;value0=" +
                                   artist.key + "&amp;\" />\n" + "<column name=\"album\" display=\"" + album.name +
                                   "\" link=\"type1=album&amp;value1=" + album.key + "&amp;\" />\n" +
                                   Column("duration", "", std::to_string(track.duration)));
    } else if (type0 == "artist" && !p.count("value0")) {
        for (const auto& artist : artists)
            rows.push_back("<row stacklink=\"mediabrowser.php?type0=artist&amp;value0=" + artist.key + "&amp;\">\n" +
                           Column("artist", artist.name) + Column("numalbum", std::to_string(artist.albums.size())));
    } else if (type0 == "artist" && p.count("type1") && p["type1"] == "album") {
        // The album is found by value1 alone, without comparing its artist with value0.
        RequestArtist* owner = nullptr;
        if (RequestAlbum* album = albumByKey(p["value1"], &owner)) trackRows(*album);
    } else if (type0 == "artist" && !p.count("type1")) {
        // Set before the lookup, so an unknown artist still gets an "albums" element with a
        // matching end and a count of 0.
        albumsHeader = true;
        if (RequestArtist* artist = artistByKey(p["value0"])) {
            // The tag stays open here because offset, window and count are appended to it at the
            // end.
            header = "<albums artist=\"" + artist->name + "\"";
            for (const auto& album : artist->albums)
                rows.push_back("<album duration=\"0\" count=\"" + std::to_string(album.tracks.size()) + "\" name=\"" +
                               album.name + "\" artist=\"" + artist->name + "\" link=\"type0=artist&amp;value0=" +
                               artist->key + "&amp;type1=album&amp;value1=" + album.key +
                               (v4 ? "" : "&amp;art=type0=id&amp;value0=" + std::to_string(album.pictureId) + "&amp;") +
                               "\" />\n");
        } else {
            header = "<albums artist=\"\"";
        }
    } else if (type0 == "album" && p.count("value0")) {
        RequestArtist* owner = nullptr;
        if (RequestAlbum* album = albumByKey(p["value0"], &owner)) trackRows(*album);
    } else if (type0 == "album") {
        for (const auto& artist : artists)
            for (const auto& album : artist.albums)
                rows.push_back("<row stacklink=\"mediabrowser.php?type0=album&amp;value0=" + album.key + "&amp;\">\n" +
                               Column("album", album.name) +
                               "<column name=\"artistlist\" display=\"" + artist.name +
                               "\" link=\"type0=artist&amp;value0=" + artist.key + "&amp;\" />\n" +
                               Column("numtrack", std::to_string(album.tracks.size())));
    } else if (type0 == "playlists" && !p.count("value0")) {
        // The links repeat type0=playlists with a value0, which leads to the next branch. The
        // count shown is the playlist's own size, including ids the library lacks, which get no
        // row there.
        for (const auto& playlist : playlists)
            rows.push_back("<row stacklink=\"mediabrowser.php?type0=playlists&amp;value0=" + playlist.key + "&amp;\">\n" +
                           Column("playlist", playlist.name) +
                           Column("count", "", std::to_string(playlist.trackIds.size())));
    } else if (type0 == "playlists") {
        for (const auto& playlist : playlists)
            if (playlist.key == p["value0"])
                for (int id : playlist.trackIds)
                    for (const auto& artist : artists)
                        for (const auto& album : artist.albums)
                            for (const auto& track : album.tracks)
                                if (track.id == id)
                                    rows.push_back("<row stacklink=\"mediabrowser.php?type0=id&amp;value0=" +
                                                   std::to_string(id) + "&amp;\">\n" + Column("title", track.title) +
                                                   Column("artist", artist.name) + Column("album", album.name) +
                                                   Column("duration", "", std::to_string(track.duration)));
    }
    // Counts all rows, not just this page's, so a client can tell how many remain. With 5 rows, a
    // window of 2 and offset 4, the header says 5 and only rows[4] follows.
    const int count = static_cast<int>(rows.size());
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mediabrowser>\n" + preamble;
    // Without the header the data line is left out too, while the closing tags below are still
    // written.
    if (!withoutHeader) {
        body += header + " offset=\"" + std::to_string(offset) + "\" window=\"" + std::to_string(size) + "\" count=\"" +
                std::to_string(count) + "\">\n";
        if (!albumsHeader && !withoutDataLine) body += "<data>\n";
    }
    // An offset at or past the count yields a page with its header and no rows.
    for (int i = offset; i < count && i < offset + size; ++i) body += rows[static_cast<std::size_t>(i)];
    body += albumsHeader ? "</albums>\n" : "</data>\n</list>\n";
    return body + "</mediabrowser>\n";
}

}  // namespace qmtest

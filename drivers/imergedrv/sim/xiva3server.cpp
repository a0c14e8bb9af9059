/*
 * Answers the request lines of a simulated media server and builds the fixed library it answers
 * from. Received bytes are cut into lines, each request is recorded and then answered by its
 * prefix, with data-set requests handled apart and zone and playlist edits offered to their own
 * handlers. Answers return straight from the receiving call, while reports made in between collect
 * in a buffer that the next poll empties. Data sets are kept per sender and destination and must
 * be created before they can be paged or destroyed. They and the watches end with the connection,
 * whereas the library and the zones stay.
 */
#include "drivers/imergedrv/sim/xiva3server.h"

#include <algorithm>
#include <cstdlib>

#include "platform/clock.h"
#include "tests/support/picturesim/picturesim.h"

namespace qmtest {

namespace {

// An empty prefix matches every text, which is how Bodies lists all requests by default.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Keeps empty parts and returns at least one, so parts[0] exists even for an empty text: "a||b"
// gives "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(at, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// "Z03" gives 3; a destination of any other shape gives 0, which stands for the server itself.
int ZoneOf(const std::string& destination) {
    return destination.size() == 3 && destination[0] == 'Z' ? std::atoi(destination.c_str() + 1) : 0;
}

// The inverse of ZoneOf for one-digit zones: 3 gives "Z03" and 0 gives "server".
std::string Source(int zone) { return zone ? "Z0" + std::to_string(zone) : "server"; }

}  // namespace

// The reference stays valid while other objects are added, since map elements do not move. Each
// GUID is to be added once: a second call replaces the columns, keeps the old lists and enters the
// GUID in its type's order again.
XiVA3Object& XiVA3Server::Add(const std::string& type, const std::string& guid, std::map<std::string, std::string> columns) {
    XiVA3Object& object = objects[guid];
    object.guid = guid;
    object.columns = std::move(columns);
    types[type].push_back(guid);
    return object;
}

// Gives 0 for an unknown GUID or an object without a MUID, such as the genres added in the
// constructor.
int XiVA3Server::Muid(const std::string& guid) const { return std::atoi(Column(guid, "MUID").c_str()); }

XiVA3Server::XiVA3Server() {
    struct Album {
        const char* guid;
        const char* name;
        const char* artist;
        const char* genre;
        std::vector<const char*> tracks;
    };
    // The doubled backslash puts the escape itself into the name, as the four characters of \xF6,
    // not the letter it denotes. P5 has no album, so a NOTEMPTY ALBUMS query leaves that person
    // out.
    const std::vector<std::pair<const char*, const char*>> people = {
        {"P1", "Abba"}, {"P2", "Beatles"}, {"P3", "Bj\\xF6rk"}, {"P4", "Coldplay"}, {"P5", "Nobody"}};
    const std::vector<Album> albums = {
        {"A1", "Arrival", "P1", "G1", {"Dancing Queen", "Money, Money, Money", "Knowing Me"}},
        {"A2", "Abbey Road", "P2", "G2",
         {"Come Together", "Something", "Maxwell", "Oh! Darling", "Octopus", "I Want You", "Here Comes the Sun", "Because",
          "You Never Give Me", "Sun King", "Mean Mr Mustard", "Polythene Pam"}},
        {"A3", "Help!", "P2", "G2", {"Help!", "The Night Before"}},
        {"A4", "Homog\\xE9nic", "P3", "G1", {"J\\xF3ga", "Bachelorette"}},
        {"A5", "Parachutes", "P4", "G2", {"Yellow", "Trouble", "Shiver"}},
        {"A6", "Single", "P4", "G3", {"Lonely"}}};
    // MUIDs are dealt out in order of creation: the people take 100 to 104, album A1 takes 105,
    // its three tracks 106 to 108, and A2 takes 109. Adding an entry in the middle shifts all the
    // later ones.
    int muid = 100;
    for (const auto& [guid, name] : people) Add("PERSON", guid, {{"NAME", name}, {"MUID", std::to_string(muid++)}});
    Add("AUDIOGENRE", "G1", {{"NAME", "Pop"}});
    Add("AUDIOGENRE", "G2", {{"NAME", "Rock"}});
    Add("AUDIOGENRE", "G3", {{"NAME", "Spoken"}});
    for (const Album& album : albums) {
        const std::string artist = objects[album.artist].columns["NAME"];
        XiVA3Object& added = Add("AUDIOALBUM", album.guid,
                                 {{"NAME", album.name}, {"MUID", std::to_string(muid++)}, {"ARTISTS.NAME", artist}});
        const std::string albumMuid = added.columns["MUID"];
        int n = 1;
        std::vector<std::string> tracks;
        for (const char* title : album.tracks) {
            const std::string guid = std::string("T") + album.guid + "." + std::to_string(n++);
            // The counter has already moved on when the duration is made, so the first track of an
            // album lasts 0:03:12 and the twelfth 0:03:23. Both seconds stay two digits long.
            Add("AUDIOTRACK", guid,
                {{"NAME", title}, {"MUID", std::to_string(muid++)}, {"ARTISTS.NAME", artist}, {"ALBUM", album.name},
                 {"ALBUM.NAME", album.name}, {"DURATION", "0:03:" + std::to_string(10 + n)}});
            tracks.push_back(guid);
        }
        objects[album.guid].lists["TRACKS"] = tracks;
        XiVA3Object& person = objects[album.artist];
        person.lists["ALBUMS"].push_back(album.guid);
        for (const std::string& track : tracks) person.lists["TRACKS"].push_back(track);
        // A person keeps the MUID of the first album, while the genre below takes that of its
        // latest. P2 therefore shows 109 for A2, and G2 ends with 128 for A5.
        if (!person.columns.count("ALBUMS.MUID")) person.columns["ALBUMS.MUID"] = albumMuid;
        XiVA3Object& genre = objects[album.genre];
        genre.lists["ALBUMS"].push_back(album.guid);
        genre.columns["ALBUMS.MUID"] = albumMuid;
        // The spoken-word genre's albums carry no durations.
        if (std::string(album.genre) != "G3") genre.columns["ALBUMS.DURATION"] = "0:42:00";
    }
    // Copies the track list of the content, so the content must be in the library beforehand. A
    // track has no TRACKS list and becomes a list of itself; later edits of the selection leave
    // the album's own list alone.
    auto selection = [&](const std::string& guid, const char* type, const std::string& content) {
        const std::string name = Column(content, "NAME");
        Add("SELECTION", guid, {{"SELECTEDTYPE", type}, {"NAME", name}, {"CONTENT.GUID", content}});
        objects[guid].lists["TRACKS"] = objects[content].lists.count("TRACKS") ? objects[content].lists["TRACKS"]
                                                                                 : std::vector<std::string>{content};
        return guid;
    };
    // S2 holds twelve tracks and S3 just one, though both are album selections: the SELECTEDTYPE
    // column tells the kind, not the number of tracks.
    Add("AUDIOPLAYLIST", "L1", {{"NAME", "Party"}, {"MUID", "700"}}).lists["SELECTION"] = {
        selection("S1", "AudioTrack", "TA1.1"), selection("S2", "AudioAlbum", "A2"), selection("S3", "AudioAlbum", "A6")};
    Add("AUDIOPLAYLIST", "L2", {{"NAME", "[Recently played]"}, {"MUID", "701"}}).lists["SELECTION"] = {
        selection("S4", "AudioTrack", "TA5.1")};
    Add("AUDIOPLAYLIST", "L3", {{"NAME", "Quiet"}, {"MUID", "702"}}).lists["SELECTION"] = {
        selection("S5", "AudioTrack", "TA3.2")};
    // The films: genres joined by bars (some none, one name left empty), aspect ratios of every
    // kind, and a second edition that repeats its film's MUID; pages of 15 make two.
    struct Film {
        const char* name;
        const char* genres;
        const char* aspect;
    };
    const std::vector<Film> films = {{"The Film", "Drama|Comedy", "16:9"},      {"Alien", "Horror|Science Fiction", "2.35:1"},
                                     {"Brazil", "Comedy", "1.85:1"},            {"Casablanca", "Drama", "1.33:1"},
                                     {"Dune", "", "2.40:1"},                    {"Fargo", "Drama|Crime", "1.66:1"},
                                     {"Gravity", "Science Fiction", ""},        {"Heat", "Crime", "2.4"},
                                     {"Inception", "Science Fiction|", "1.78:1"}, {"Jaws", "Horror", "4:3"},
                                     {"Kes", "Drama", "1.33"},                  {"Lincoln", "Drama", "16:9"},
                                     {"Memento", "Crime", "1.85"},              {"Nosferatu", "Horror", "4:3"},
                                     {"Oldboy", "Crime|Drama", "2.35"},         {"Psycho", "Horror", "1.85:1"},
                                     {"Rashomon", "Drama", "1.33:1"}};
    // GUIDs count from V1 but MUIDs from 800, so the second film, Alien, is V2 with MUID 801.
    for (std::size_t i = 0; i < films.size(); ++i)
        Add("VIDEO", "V" + std::to_string(i + 1),
            {{"NAME", films[i].name}, {"GENRES", films[i].genres}, {"MUID", std::to_string(800 + i)}, {"ASPECTRATIO", films[i].aspect}});
    // Each film's cover, by its MUID.
    for (std::size_t i = 0; i < films.size(); ++i) {
        FakeHttpServer::Reply cover;
        const std::string picture = CoverPicture(films[i].name);
        cover.bytes = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(picture.size()) + "\r\n\r\n" + picture;
        cover.close = true;
        // The path is the RootPath that AnswerLine reports followed by the MUID, so the two must
        // change together.
        art.On("GET /coverart/" + std::to_string(800 + i) + " HTTP/1.1", cover);
    }
    // Shares MUID 801 with V2 and therefore its cover too. Coming last, it is the eighteenth row
    // of an unsorted film query.
    Add("VIDEO", "V99", {{"NAME", "Alien Special Edition"}, {"GENRES", "Horror"}, {"MUID", "801"}, {"ASPECTRATIO", "2.35:1"}});
}

// Lists bodies in order of arrival, including those refused, held or left unanswered, because
// Receive records a request before answering it.
std::vector<std::string> XiVA3Server::Bodies(const std::string& prefix) const {
    std::vector<std::string> bodies;
    for (const XiVA2Request& request : requests)
        if (StartsWith(request.body, prefix)) bodies.push_back(request.body);
    return bodies;
}

// A letter of zero is written as '0', the mark that the reports carry in place of a request's own
// letter. A report of zone 2 to "audio" starts "#Z02#@audio@0$UPDATE$".
std::string XiVA3Server::Frame(const std::string& source, const std::string& destination, char letter, const std::string& body) {
    return "#" + source + "#@" + destination + "@" + std::string(1, letter ? letter : '0') + body + "~\r\n";
}

// Only queues the line; Due hands it out, so reports keep the order in which they were made.
void XiVA3Server::Report(int zone, const std::string& destination, const std::string& items) {
    m_later += Frame(Source(zone), destination, '0', "$UPDATE$" + items);
    WakeOutput();
}

// Does nothing unless the sender has a data set open at the server. The rows are read afresh in
// library order, with the type chosen by the sender and not by the query that created the set;
// columns and page stay as they were.
void XiVA3Server::LibraryChanged(const std::string& sender) {
    auto set = m_dataSets.find(sender + "@server");
    if (set == m_dataSets.end()) return;
    set->second.rows = QueryRows(sender == "video" ? "TYPE VIDEO" : "TYPE AUDIOTRACK");
    Report(0, sender, PageItems(set->second));
}

void XiVA3Server::Release() {
    // The prefix goes first, so requests that arrive from now on are answered at once.
    m_holdPrefix.clear();
    m_later += m_held;
    m_held.clear();
    WakeOutput();
}

// A client that connects again must create its data sets and watches anew, but finds its
// playlists, queues and cursors as it left them.
void XiVA3Server::Disconnected() {
    m_pending.clear();
    m_later.clear();
    m_dataSets.clear();
    m_watches.clear();
}

// Watch reports that have fallen due go ahead of the queued lines.
std::string XiVA3Server::Due() {
    std::string due = WatchReports();
    due += m_later;
    m_later.clear();
    return due;
}

// A line may arrive in pieces: what follows the last terminator waits in m_pending for the next
// call. Several lines in one call are answered in order, in one string.
std::string XiVA3Server::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (std::size_t end; (end = m_pending.find("~\r\n")) != std::string::npos;) {
        const std::string line = m_pending.substr(0, end);
        // The 3 is the length of the terminator "~\r\n".
        m_pending.erase(0, end + 3);
        XiVA2Request request;
        if (!ReadXiVARequest(line, request)) continue;
        requests.push_back(request);
        const std::string answer = AnswerLine(request);
        // An unanswered request must not use up the one-time lines. With kErrorLater the refusal
        // has just been put into aheadOfNextAnswer and would otherwise go out at once.
        if (answer.empty()) continue;
        // A held answer leaves the one-time lines for the next answer that is really sent.
        if (!m_holdPrefix.empty() && StartsWith(request.body, m_holdPrefix)) {
            m_held += answer;
            continue;
        }
        out += aheadOfNextAnswer + answer + behindNextAnswer;
        aheadOfNextAnswer.clear();
        behindNextAnswer.clear();
    }
    return out;
}

// GUID and TRACKS are computed, not stored: TRACKS is the number of tracks, "12" for A2. An
// unknown object or column gives an empty text, apart from GUID, which is returned unchecked.
std::string XiVA3Server::Column(const std::string& guid, const std::string& key) const {
    if (key == "GUID") return guid;
    auto object = objects.find(guid);
    if (object == objects.end()) return {};
    if (key == "TRACKS") {
        auto list = object->second.lists.find("TRACKS");
        return std::to_string(list == object->second.lists.end() ? 0 : list->second.size());
    }
    auto column = object->second.columns.find(key);
    return column == object->second.columns.end() ? std::string() : column->second;
}

// A query that is not understood or finds nothing gives no rows, so the client sees an empty data
// set and not an error.
std::vector<std::string> XiVA3Server::QueryRows(const std::string& query) const {
    std::vector<std::string> rows;
    if (StartsWith(query, "TYPE ")) {
        // "TYPE PERSON|NOTEMPTY ALBUMS" splits into the type and one filter; another filter is
        // ignored.
        const std::vector<std::string> parts = Split(query.substr(5), '|');
        auto list = types.find(parts[0]);
        if (list == types.end()) return rows;
        for (const std::string& guid : list->second) {
            // at() throws for a GUID without an object, so whatever is deleted must leave types
            // and objects together.
            const auto& lists = objects.at(guid).lists;
            const bool empty = !lists.count("ALBUMS") || lists.at("ALBUMS").empty();
            if (parts.size() > 1 && parts[1] == "NOTEMPTY ALBUMS" && empty) continue;
            rows.push_back(guid);
        }
    } else if (StartsWith(query, "KEYLIST ")) {
        // "KEYLIST L1 SELECTION" gives S1, S2 and S3 in the playlist's order.
        const std::vector<std::string> parts = Split(query.substr(8), ' ');
        auto object = objects.find(parts[0]);
        if (parts.size() < 2 || object == objects.end()) return rows;
        auto list = object->second.lists.find(parts[1]);
        if (list != object->second.lists.end()) rows = list->second;
    }
    return rows;
}

// Needs a page size of at least 1, which DataSetAnswer sees to. With 18 films in pages of 15 there
// are (18 + 14) / 15 = 2 pages; page 2 starts at index 15 and has min(15, 3) = 3 lines.
std::string XiVA3Server::PageItems(const DataSet& set) const {
    const int total = static_cast<int>(set.rows.size());
    const int pages = (total + set.pageSize - 1) / set.pageSize;
    const int first = (set.page - 1) * set.pageSize;
    // Rows may have gone since the page was chosen; a page beyond the end then reports no lines
    // instead of a negative number.
    const int lines = std::max(0, std::min(set.pageSize, total - first));
    std::string items = "<DATASET>";
    if (!withoutRowCount) items += "<ROWCOUNT>" + std::to_string(total);
    items += "<PAGECOUNT>" + std::to_string(pages) + "<PAGENUM>" + std::to_string(set.page) + "<LINECOUNT>" + std::to_string(lines);
    for (int i = first; i < first + lines; ++i) {
        // Row numbers run on across pages: the first row of page 2 above is 16.
        items += "<ROW>" + std::to_string(i + 1);
        for (std::size_t k = 0; k < (shortRows ? 1 : set.keys.size()); ++k)
            items += "<COL>" + Column(set.rows[static_cast<std::size_t>(i)], set.keys[k]);
    }
    return set.zone >= 0 ? items + CursorItems(set.zone) : items;
}

// All but DESTROY and the refusals are answered with two lines: an acknowledgement under the
// request's letter, then the page as a report under '0'.
std::string XiVA3Server::DataSetAnswer(const XiVA2Request& request, const std::string& ack) {
    const std::string key = request.sender + "@" + request.destination;
    const std::string source = Source(ZoneOf(request.destination));
    const std::string received = Frame(source, request.sender, request.letter, ack + "<RXD>");
    const std::string& body = request.body;
    if (StartsWith(body, "$DATASET$<CREATE>")) {
        DataSet set;
        set.keys = Split(XiVA2Value(body, "COLKEYS"), '|');
        // A missing or unreadable size reads as 0 and is raised to 1, as PageItems divides by it.
        set.pageSize = std::max(1, std::atoi(XiVA2Value(body, "PAGESIZE").c_str()));
        const std::string query = XiVA2Value(body, "QUERY");
        if (query == "TYPE PLAYQUEUE") {
            set.zone = ZoneOf(request.destination);
            set.rows = QueueSelections(set.zone);
        } else {
            set.rows = QueryRows(query);
        }
        // Sorting is done once, at creation, and by bytes. Rows of equal name keep their library
        // order.
        if (XiVA2Value(body, "SORT") == "NAME")
            std::stable_sort(set.rows.begin(), set.rows.end(),
                             [&](const auto& a, const auto& b) { return Column(a, "NAME") < Column(b, "NAME"); });
        // Creating again under the same sender and destination replaces the old set and starts at
        // page 1.
        m_dataSets[key] = set;
        return received + Frame(source, request.sender, '0', "$UPDATE$" + PageItems(set));
    }
    auto set = m_dataSets.find(key);
    if (set == m_dataSets.end()) return Frame(source, request.sender, request.letter, ack + "<ERROR>");
    if (StartsWith(body, "$DATASET$<DESTROY>")) {
        m_dataSets.erase(set);
        return Frame(source, request.sender, request.letter, ack + "<OK>");
    }
    // Queue edits may have come since the last page, so the selections are read again before the
    // page limits are worked out.
    if (set->second.zone >= 0) set->second.rows = QueueSelections(set->second.zone);
    const int total = static_cast<int>(set->second.rows.size());
    // An empty set counts as one page here, though PageItems reports 0. Otherwise NEXTPAGE would
    // give min(2, 0) and leave the set on page 0.
    const int pages = std::max(1, (total + set->second.pageSize - 1) / set->second.pageSize);
    int& page = set->second.page;
    if (body.find("<NEXTPAGE>") != std::string::npos) page = std::min(page + 1, pages);
    if (body.find("<PREVPAGE>") != std::string::npos) page = std::max(page - 1, 1);
    // A request that names neither direction simply gets the current page again.
    return received + Frame(source, request.sender, '0', "$UPDATE$" + PageItems(set->second));
}

std::string XiVA3Server::AnswerLine(const XiVA2Request& request) {
    Answer answer = Answer::kOk;
    // The loop runs to its end, so the last matching script wins and a later kOk lifts an earlier
    // kError. Scripts are not used up.
    for (const auto& [prefix, scripted] : m_answers)
        if (StartsWith(request.body, prefix)) answer = scripted;
    const std::string ack = "$ACK$" + std::string(1, request.letter);
    const std::string source = Source(ZoneOf(request.destination));
    auto reply = [&](const std::string& items) { return Frame(source, request.sender, request.letter, ack + "<OK>" + items); };
    // Scripted outcomes come before any handling, so a request refused this way changes nothing in
    // the library or the zones.
    if (answer == Answer::kNone) return {};
    if (answer == Answer::kError) return Frame(source, request.sender, request.letter, ack + "<ERROR>");
    if (answer == Answer::kErrorLater) {
        aheadOfNextAnswer += Frame(source, request.sender, request.letter, ack + "<ERROR>");
        return {};
    }
    const std::string& body = request.body;
    if (StartsWith(body, "$DATASET$")) return DataSetAnswer(request, ack);
    if (StartsWith(body, "$GET$<OBJECT>")) {
        const std::string guid = XiVA2Value(body, "OBJECT");
        if (!objects.count(guid)) return Frame(source, request.sender, request.letter, ack + "<ERROR>");
        std::string items;
        // An unknown column still yields an empty COL, so the answers stay in step with the keys
        // asked for.
        for (const std::string& key : Split(XiVA2Value(body, "COLKEYS"), '|')) items += "<COL>" + Column(guid, key);
        return reply(items);
    }
    if (StartsWith(body, "$WATCH$") && ZoneOf(request.destination)) {
        // The first watch starts the clock, which puts its first periodic report 2 s later;
        // watches of further zones join that beat. A zone has one watcher, the latest to ask.
        if (m_watches.empty()) m_nLastWatch = platform::TickCount();
        m_watches[ZoneOf(request.destination)] = request.sender;
    }
    if (StartsWith(body, "$WATCH$"))
        return Frame(source, request.sender, request.letter, ack + "<RXD>") +
               Frame(source, request.sender, '0', "$UPDATE$<WATCH>ON<PROPERTY>" + XiVA2Value(body, "PROPERTY"));
    if (StartsWith(body, "$CREATE$<PLAYLIST>")) {
        // GUID and MUID share one number: the first created entry is L900 with MUID 900. The
        // number is raised only once both are made.
        const std::string guid = "L" + std::to_string(m_nNextId);
        Add("AUDIOPLAYLIST", guid, {{"NAME", XiVA2Value(body, "NAME")}, {"MUID", std::to_string(m_nNextId++)}});
        return reply("<PLAYLIST>" + Column(guid, "MUID"));
    }
    if (StartsWith(body, "$DELETE$<PLAYLIST>") || StartsWith(body, "$RENAME$<PLAYLIST>")) {
        const std::string guid = XiVA2Value(body, "PLAYLIST");
        auto& list = types["AUDIOPLAYLIST"];
        // Checked against the playlists and not all objects, so the GUID of a track is refused.
        if (std::find(list.begin(), list.end(), guid) == list.end())
            return Frame(source, request.sender, request.letter, ack + "<ERROR>");
        if (StartsWith(body, "$DELETE$")) {
            std::erase(list, guid);
            objects.erase(guid);
        } else {
            objects[guid].columns["NAME"] = XiVA2Value(body, "NAME");
        }
        return reply("");
    }
    std::string edited;
    // ZoneResult is asked first and EditResult only when it declines, as it does for
    // "$REMOVE$<PLAYQUEUE>". Both must precede the plain acknowledgements below, which would
    // otherwise swallow a zone's NAVIGATE and STATUS.
    if (ZoneResult(ZoneOf(request.destination), body, edited) || EditResult(ZoneOf(request.destination), body, edited))
        return edited == "<ERROR>" ? Frame(source, request.sender, request.letter, ack + edited) : reply(edited);
    if (StartsWith(body, "$CONFIG$<READ>CoverArtExport<ITEM>Port")) return reply("<CONFIG><HAS>" + std::to_string(art.Port()));
    if (StartsWith(body, "$CONFIG$<READ>CoverArtExport<ITEM>RootPath")) return reply("<CONFIG><HAS>/coverart/");
    if (StartsWith(body, "$VERSION$")) return reply("<SUPPORT>3.1.0");
    if (StartsWith(body, "$PING$") || StartsWith(body, "$STATUS$") || StartsWith(body, "$WHO$") || StartsWith(body, "$NAVIGATE$"))
        return reply("");
    return Frame(source, request.sender, request.letter, ack + "<ERROR>");
}

}  // namespace qmtest

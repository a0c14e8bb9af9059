/*
 * Plays the server's part on the wire: Receive cuts the bytes into requests, Answer frames an
 * acknowledgement around what Result, Search or ZoneResult returns, and the zones and open lists
 * keep the state between requests. Whatever the server says unasked gathers in m_later and leaves
 * through Due, which Receive also calls after its answers. Time passes for a playing zone only
 * when Due runs. The class takes no lock, so code outside the wire, such as the simulator program,
 * holds the wire's lock while it calls in.
 */
#include "drivers/imergedrv/sim/xiva1server.h"

#include "platform/clock.h"

namespace qmtest {

namespace {

// Serves both as the milliseconds in a second of play and as the unit of a zone's report interval:
// an interval of 3 means 3000 ms.
constexpr int kPlayReportMs = 1000;

// An empty prefix matches every text, which is why the optional prefixes are tested for being
// empty before they are compared.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// "Z03" gives zone 3; a destination of any other shape gives 0, which stands for the server
// itself.
int ZoneOf(const XiVA2Request& request) {
    const std::string& to = request.destination;
    return to.size() == 3 && to[0] == 'Z' ? XiVA2Int(to.substr(1)) : 0;
}

// The reverse of ZoneOf; the fixed "Z0" suits zones of one digit.
std::string ZoneSource(int zone) { return zone ? "Z0" + std::to_string(zone) : "server"; }

}  // namespace

XiVA1Server::XiVA1Server() {
    albums = {{"M20", "Arrival", "Abba", "Pop", {{"T30", "Dancing Queen", 231}, {"T31", "Money, Money, Money", 185}}},
              {"M21", "Abbey Road", "Beatles", "Rock", {{"T32", "Come Together", 259}, {"T33", "Something", 182}}},
              {"M22", "Parachutes", "Coldplay", "Rock", {{"T34", "Yellow", 269}}}};
    // Playlists hold track ids only; names and lengths are looked up in the albums.
    playlists = {{"P40", "Party", true, {"T30", "T32"}}};
    presets = {{"R50", "Morning"}};
}

// The pointer leads into the albums vector, so it holds only until that is changed; null means an
// unknown id. The same goes for TrackById.
const XiVA1Album* XiVA1Server::AlbumById(const std::string& id) const {
    for (const XiVA1Album& album : albums)
        if (album.id == id) return &album;
    return nullptr;
}

const XiVA1Track* XiVA1Server::TrackById(const std::string& id) const {
    for (const XiVA1Album& album : albums)
        for (const XiVA1Track& track : album.tracks)
            if (track.id == id) return &track;
    return nullptr;
}

// A half-received request, unsent reports and open lists end with the connection; power, zones and
// the request log live on. The marker counter is not reset, so a marker from the old connection
// cannot match a list opened on the new one.
void XiVA1Server::Disconnected() {
    m_pending.clear();
    m_later.clear();
    m_open.clear();
}

// The prefix is cleared first so that new answers are no longer held; the held ones then go out in
// the order they were made.
void XiVA1Server::Release() {
    m_holdPrefix.clear();
    m_later += m_held;
    m_held.clear();
    WakeOutput();
}

void XiVA1Server::SetPower(bool on) {
    // Asking for the state it is already in changes nothing and sends no report.
    if (on == powered) return;
    powered = on;
    // Standby stops the zones without a mode report of their own; the power report is the only
    // notice.
    if (!on)
        for (auto& [zone, state] : zones) state.mode = "STOP";
    m_later += XiVA2Server::Update(std::string("<POWER><MODE>") + (on ? "RUN" : "STANDBY"));
    WakeOutput();
}

// The id is not checked here. Due would find no length for an unknown track and never end it, so
// callers look it up first, as the simulator program does.
void XiVA1Server::PlayOnItsOwn(int zone, const std::string& trackId) {
    XiVA1Zone& state = zones[zone];
    state.track = trackId;
    state.mode = "PLAY";
    state.seconds = 0;
    state.startedAt = platform::TickCount();
    if (state.modeReports) m_later += ModeReport(zone);
    WakeOutput();
}

// Each report restarts the zone's interval, so one sent for a mode change also puts off the next
// periodic one. A zone without a track reports its mode alone.
std::string XiVA1Server::ModeReport(int zone) {
    XiVA1Zone& state = zones[zone];
    state.lastReport = platform::TickCount();
    std::string items = "<MODE>" + state.mode;
    if (!state.track.empty()) items += "<ID>" + state.track + "<POS>" + XiVA2Length(state.seconds);
    return XiVA2Server::Frame("$UPDATE$" + items, '0', "qm", ZoneSource(zone));
}

std::string XiVA1Server::Due() {
    const std::uint32_t now = platform::TickCount();
    std::string due;
    due.swap(m_later);
    for (auto& [zone, state] : zones) {
        if (state.mode != "PLAY") continue;
        // The unsigned difference stays right when the tick counter wraps. Started at 5000 and now
        // 8200 gives 3200 / 1000 = 3 seconds.
        state.seconds = static_cast<int>((now - state.startedAt) / kPlayReportMs);
        const XiVA1Track* track = TrackById(state.track);
        if (track && state.seconds >= track->seconds) {
            state.seconds = track->seconds;
            state.mode = "STOP";
            // The end of the track: the report says it is done.
            if (state.modeReports) {
                std::string report = ModeReport(zone);
                // The last three characters are the frame's end, so the mark goes in before them
                // to stay inside the report.
                due += report.insert(report.size() - 3, "<DONE>");
            }
            continue;
        }
        // An interval of 0 means no periodic reports; changes of mode can still be reported.
        if (state.every > 0 && now - state.lastReport >= static_cast<std::uint32_t>(state.every) * kPlayReportMs) due += ModeReport(zone);
    }
    return due;
}

// Bytes may arrive in any pieces: whole requests are taken off the front and an unfinished rest
// waits for the next call. A line that cannot be read is neither logged nor answered.
std::string XiVA1Server::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (std::size_t end; (end = m_pending.find("~\r\n")) != std::string::npos;) {
        const std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 3);
        XiVA2Request request;
        if (!ReadXiVARequest(line, request)) continue;
        requests.push_back(request);
        // The request takes effect now even when its answer is held; only the text waits for
        // Release.
        const std::string answer = Answer(request);
        if (!m_holdPrefix.empty() && StartsWith(request.body, m_holdPrefix)) {
            m_held += answer;
            continue;
        }
        out += answer;
    }
    // Due comes last, so a report caused by one of these requests follows its acknowledgement,
    // unless that is held.
    return out + Due();
}

// The request's letter is repeated so that the client can pair the answer with it. A power query
// with letter A gives "$ACK$A<OK><POWER><MODE>RUN"; a refusal carries <ERROR> in place of <OK>.
std::string XiVA1Server::Answer(const XiVA2Request& request) {
    const int zone = ZoneOf(request);
    const std::string ack = "$ACK$" + std::string(1, request.letter);
    auto frame = [&](const std::string& body) { return XiVA2Server::Frame(body, request.letter, "qm", ZoneSource(zone)); };
    std::string answer;
    if (!receivedFirst.empty() && StartsWith(request.body, receivedFirst)) answer = frame(ack + "<RXD>");
    const std::string result = Result(request);
    return answer + frame(ack + (result == "<ERROR>" ? result : "<OK>" + result));
}

// The order of the tests matters: power, version, ping and who are answered even in standby,
// everything below the power test is refused then. The power query also has to come before the
// general status test, which would answer it with nothing.
std::string XiVA1Server::Result(const XiVA2Request& request) {
    const std::string& body = request.body;
    if (StartsWith(body, "$SYSTEM$<POWER><MODE>")) {
        SetPower(XiVA2Value(body, "MODE") == "RUN");
        return {};
    }
    if (StartsWith(body, "$STATUS$<POWER><MODE>")) return std::string("<POWER><MODE>") + (powered ? "RUN" : "STANDBY");
    if (StartsWith(body, "$VERSION$")) return "<SUPPORT>1.0.6";
    if (StartsWith(body, "$PING$") || StartsWith(body, "$WHO$")) return {};
    if (!powered) return "<ERROR>";
    if (const int zone = ZoneOf(request)) return ZoneResult(zone, body);
    if (StartsWith(body, "$STATUS$")) return {};
    if (StartsWith(body, "$SEARCH$")) return Search(body.substr(8));
    return "<ERROR>";
}

std::string XiVA1Server::Search(const std::string& items) {
    if (StartsWith(items, "<CACHE><OPEN>")) {
        const std::string name = items.substr(13);
        std::vector<std::string> rows;
        if (name == "MEDIA")
            for (const XiVA1Album& album : albums)
                rows.push_back("<NAME>" + album.name + "<ID>" + album.id + "<ARTIST>" + album.artist + "<GENRE>" + album.genre);
        else if (name == "PLAYLIST")
            for (const XiVA1Playlist& playlist : playlists) rows.push_back("<NAME>" + playlist.name + "<ID>" + playlist.id);
        else if (name == "PRESET")
            for (const XiVA1Preset& preset : presets) rows.push_back("<NAME>" + preset.name + "<ID>" + preset.id);
        else if (name == "ARTIST")
            for (const XiVA1Album& album : albums) rows.push_back("<NAME>" + album.artist + "<ID>A" + album.id);
        else
            return "<ERROR>";
        // The rows are a copy made at opening, so changes to the library do not reach a list
        // already open. Each opening gets a fresh marker: K1, then K2.
        const std::string marker = "K" + std::to_string(m_nNextMarker++);
        m_open[marker] = rows;
        return "<SEARCH><CACHE><OPEN>" + name + "<MARKER>" + marker + "<COUNT>" + std::to_string(rows.size());
    }
    if (StartsWith(items, "<CACHE>")) {
        const std::string marker = XiVA2Value(items, "MARKER");
        auto open = m_open.find(marker);
        if (open == m_open.end()) return "<ERROR>";
        if (StartsWith(items, "<CACHE><CLOSE>")) {
            m_open.erase(open);
            return "<SEARCH><CACHE><CLOSE>";
        }
        const int from = XiVA2Int(XiVA2Value(items, "FROM"));
        const int count = XiVA2Int(XiVA2Value(items, "FOR"));
        // Rows count from 1, so the sum is the first row after the page. With 3 rows, from 2 for 1
        // gives 3 and more follows; from 3 for 1 gives 4 and the end mark is added.
        const bool last = from + count > static_cast<int>(open->second.size());
        return "<SEARCH><CACHE><LIST><MARKER>" + marker + XiVA2Page(open->second, from, count) + (last ? "<EOF>" : "");
    }
    if (StartsWith(items, "<MEDIA><ID>")) {
        const XiVA1Album* album = AlbumById(XiVA2Value(items, "ID"));
        if (!album) return "<ERROR>";
        std::vector<std::string> rows;
        for (const XiVA1Track& track : album->tracks) rows.push_back("<ID>" + track.id + "<NAME>" + track.name);
        const int from = XiVA2Int(XiVA2Value(items, "FROM"));
        const int count = XiVA2Int(XiVA2Value(items, "FOR"));
        const bool last = from + count > static_cast<int>(rows.size());
        return "<SEARCH><MEDIA><ID>" + (wrongMediaId ? "M99" : album->id) + XiVA2Page(rows, from, count, overstatedPages) +
               (last ? "<EOF>" : "");
    }
    if (StartsWith(items, "<TRACK><ID>")) {
        const XiVA1Track* track = TrackById(XiVA2Value(items, "ID"));
        if (!track) return "<ERROR>";
        return (untaggedLengths ? "" : "<LEN>") + XiVA2Length(track->seconds);
    }
    if (StartsWith(items, "<PLAYLIST><ID>")) {
        const std::string id = XiVA2Value(items, "ID");
        for (const XiVA1Playlist& playlist : playlists) {
            if (playlist.id != id) continue;
            // Without <TRACK> the request is for the playlist's information; only a static
            // playlist answers with <SPLIST> and a total.
            if (items.find("<TRACK>") == std::string::npos) {
                if (!playlist.fixed) return "<PLAYLIST><ID>" + id + "<NAME>" + playlist.name;
                return "<PLAYLIST><ID>" + id + "<SPLIST><TOTAL>" + std::to_string(playlist.tracks.size()) + "<NAME>" + playlist.name;
            }
            std::vector<std::string> rows;
            for (const std::string& trackId : playlist.tracks) {
                const XiVA1Track* track = TrackById(trackId);
                // A track that is in no album keeps its row with an empty name, so the rows still
                // agree with the total.
                rows.push_back("<ID>" + trackId + "<NAME>" + (track ? track->name : ""));
            }
            const int from = XiVA2Int(XiVA2Value(items, "FROM"));
            const int count = XiVA2Int(XiVA2Value(items, "FOR"));
            const bool last = from + count > static_cast<int>(rows.size());
            return "<SEARCH><PLAYLIST><ID>" + id + XiVA2Page(rows, from, count) + (last ? "<EOF>" : "");
        }
    }
    return "<ERROR>";
}

std::string XiVA1Server::ZoneResult(int zone, const std::string& body) {
    XiVA1Zone& state = zones[zone];
    const std::uint32_t now = platform::TickCount();
    if (StartsWith(body, "$STATUS$<UPDATE><EVERY>")) {
        state.every = XiVA2Int(XiVA2Value(body, "EVERY"));
        // Asking for periodic reports also turns on those for mode changes.
        state.modeReports = true;
        return {};
    }
    if (StartsWith(body, "$STATUS$<UPDATE><TRACK>ON<MODE>ON")) {
        state.modeReports = true;
        return {};
    }
    if (StartsWith(body, "$STATUS$<UPDATE><PLAY><FLAG>ON")) {
        state.flagReports = true;
        return {};
    }
    if (StartsWith(body, "$SELECT$<SOURCE>TRACKDB<INFO><MEDIA><ID>")) {
        const XiVA1Album* album = AlbumById(XiVA2Value(body, "ID"));
        if (!album || album->tracks.empty()) return "<ERROR>";
        state.media = album->id;
        // Choosing an album also selects its first track, so a play request works without a track
        // being chosen.
        state.track = album->tracks.front().id;
        return "<SOURCE>TRACKDB<MEDIA><ID>" + album->id + "<TRACK><NUM>1";
    }
    if (StartsWith(body, "$SELECT$<SOURCE>TRACKDB<INFO><TRACK><ID>")) {
        const std::string id = body.substr(body.rfind('>') + 1);
        const XiVA1Album* album = AlbumById(state.media);
        bool found = false;
        // The track must belong to the album selected before; with none selected the list is empty
        // and the request is refused.
        for (const XiVA1Track& track : album ? album->tracks : std::vector<XiVA1Track>{}) found = found || track.id == id;
        if (!found) return "<ERROR>";
        state.track = id;
        state.seconds = 0;
        return "<SOURCE>TRACKDB<TRACK><ID>" + id;
    }
    if (StartsWith(body, "$PLAY$<FLAG>")) {
        state.random = XiVA2Value(body, "RANDOM") == "ON";
        state.repeat = XiVA2Value(body, "REPEAT") == "ON";
        if (state.flagReports)
            m_later += XiVA2Server::Frame(std::string("$UPDATE$<PLAY><FLAG><RANDOM>") + (state.random ? "ON" : "OFF") + "<REPEAT>" +
                                              (state.repeat ? "ON" : "OFF"),
                                          '0', "qm", ZoneSource(zone));
        return {};
    }
    std::string mode;
    if (body == "$PLAY$") {
        if (state.track.empty()) return "<ERROR>";
        if (state.mode != "PAUSE") state.seconds = 0;
        // Backdates the start so that Due counts on from the pause: paused at 90 seconds, it lies
        // 90000 ms before now. From any other mode the track starts again at 0.
        state.startedAt = now - static_cast<std::uint32_t>(state.seconds) * kPlayReportMs;
        mode = "PLAY";
    } else if (body == "$PAUSE$") {
        mode = "PAUSE";
    } else if (body == "$STOP$") {
        mode = "STOP";
    } else {
        return "<ERROR>";
    }
    // Only a real change is reported, so play on a playing zone restarts its track without a mode
    // report.
    if (mode != state.mode) {
        state.mode = mode;
        if (state.modeReports) m_later += ModeReport(zone);
    }
    return {};
}

}  // namespace qmtest

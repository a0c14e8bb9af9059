// The simulated third-generation server's zones: play queues of selections replaced, appended
// and removed by GUID, the play cursor and state that navigation moves, the queue's status, the
// infra-red keys, and the reports of the watched queue and properties.
#include <algorithm>
#include <cstdlib>

#include "drivers/imergedrv/sim/xiva3server.h"
#include "platform/clock.h"

namespace qmtest {

namespace {

constexpr std::uint32_t kWatchEveryMs = 2000;

// Pairs a key of types with the SELECTEDTYPE that a queued selection of that type carries.
struct SelectionKind {
    const char* libraryType;
    const char* selectedType;
};
constexpr SelectionKind kKinds[] = {{"AUDIOTRACK", "AudioTrack"},
                                    {"AUDIOALBUM", "AudioAlbum"},
                                    {"AUDIOPLAYLIST", "AudioPlaylist"},
                                    {"AUDIOGENRE", "AudioGenre"},
                                    {"VIDEO", "Video"}};

// Must agree with its namesake in xiva3server.cpp, or a zone's reports and answers would name
// different sources.
std::string Source(int zone) { return zone ? "Z0" + std::to_string(zone) : "server"; }

}  // namespace

// The queue has one entry per track, so a selection is listed where it first occurs: entries of
// Q900, Q900 and Q901 give Q900 and Q901. Cursor positions count in this list, from 1.
std::vector<std::string> XiVA3Server::QueueSelections(int zone) const {
    std::vector<std::string> selections;
    auto queue = playQueues.find(zone);
    if (queue == playQueues.end()) return selections;
    for (const auto& [selection, track] : queue->second)
        if (std::find(selections.begin(), selections.end(), selection) == selections.end()) selections.push_back(selection);
    return selections;
}

std::string XiVA3Server::CursorItems(int zone) const {
    const std::vector<std::string> selections = QueueSelections(zone);
    // A zone not used yet reads as a default one, without an entry being made in this const
    // method.
    const Zone& state = zones.count(zone) ? zones.at(zone) : Zone{};
    // With an empty queue or a cursor past its end the report carries no cursor at all.
    if (selections.empty() || state.selection < 1 || state.selection > static_cast<int>(selections.size())) return {};
    const std::string& selection = selections[static_cast<std::size_t>(state.selection - 1)];
    const bool video = Column(selection, "SELECTEDTYPE") == "Video";
    // A film's line names the film.
    const std::string film = video ? "|" + Column(selection, "CONTENT.GUID") : "";
    // The second track of the first selection reads
    // "<PLAYCURSOR><CURRSELECTION>1|Q900|AudioSel<CURRLINE>2|Main.AudioTrack".
    return "<PLAYCURSOR><CURRSELECTION>" + std::to_string(state.selection) + "|" + selection + (video ? "|VideoSel" : "|AudioSel") +
           "<CURRLINE>" + std::to_string(state.line) + film + (video ? "|Main.Video" : "|Main.AudioTrack");
}

bool XiVA3Server::OnFilm(int zone) const {
    const std::vector<std::string> selections = QueueSelections(zone);
    const Zone& state = zones.count(zone) ? zones.at(zone) : Zone{};
    return state.selection >= 1 && state.selection <= static_cast<int>(selections.size()) &&
           Column(selections[static_cast<std::size_t>(state.selection - 1)], "SELECTEDTYPE") == "Video";
}

// Only sends the report; the zone's queue, cursor and mode stay as they are.
void XiVA3Server::InsertDisc(int zone, const std::string& guid) {
    Report(zone, "video", "<DATASET><LINE><PLAYCURSOR><CURRSELECTION>1|" + guid + "|DvdSel<CURRLINE>1|" + guid + "|Tray1.DvdDisc");
}

// Callers change the queue or cursor first, since the report is built from their present state.
// Without an "audio" data set on the zone nothing is sent, to "video" either.
void XiVA3Server::ReportQueue(int zone, bool rowsChanged) {
    auto set = m_dataSets.find("audio@Z0" + std::to_string(zone));
    if (set == m_dataSets.end()) return;
    // A mere cursor move reports the cursor without rows, and the client's page stays where it
    // was.
    std::string items = "<DATASET><LINE>" + CursorItems(zone);
    if (rowsChanged) {
        set->second.rows = QueueSelections(zone);
        // Changed rows bring the set back to its first page.
        set->second.page = 1;
        items = PageItems(set->second);
    }
    Report(zone, "audio", items);
    // The zone's movie player hears of a film coming and going.
    Zone& state = zones[zone];
    const bool film = OnFilm(zone);
    if (film || state.filmReported) Report(zone, "video", items);
    // Stored after the test, so the first report after a film still reaches "video" and the
    // following ones do not.
    state.filmReported = film;
}

std::string XiVA3Server::WatchReports() {
    const std::uint32_t now = platform::TickCount();
    // The unsigned difference stays right when the tick count wraps: from 4294966796 to 500 it is
    // 1000 ms.
    if (m_watches.empty() || now - m_nLastWatch < kWatchEveryMs) return {};
    // Counts from now and not from the missed moment, so a late poll brings one report and no
    // burst.
    m_nLastWatch = now;
    std::string reports;
    for (const auto& [zone, sender] : m_watches) {
        const Zone& state = zones[zone];
        // The values follow the order of the property names below: 30 s into a track of 180 s
        // reads "PLAY|30|150|180|OFF|OFF".
        const std::string value = state.mode + "|" + std::to_string(state.position) + "|" +
                                  std::to_string(state.duration - state.position) + "|" + std::to_string(state.duration) + "|" +
                                  (state.random ? "ON" : "OFF") + "|" + (state.repeat ? "ON" : "OFF");
        const std::string body = "$UPDATE$<WATCH><PROPERTY>Mode|PositionSecs|RemainingSecs|DurationSecs|Random|Repeat<VALUE>" + value;
        reports += Frame(Source(zone), sender, '0', body);
        if (OnFilm(zone)) reports += Frame(Source(zone), "video", '0', body);
    }
    return reports;
}

// True means handled, with items empty for a plain "<OK>". Enqueue and Navigate come through here
// too, so a test's own changes act like a client's but leave no request recorded.
bool XiVA3Server::ZoneResult(int zone, const std::string& body, std::string& items) {
    items.clear();
    // Infra-red keys are accepted before the zone check, so they succeed at the server as well.
    if (body.starts_with("$IR$")) return true;
    if (zone < 1) return false;
    Zone& state = zones[zone];
    auto& queue = playQueues[zone];
    if (body.starts_with("$STATUS$<PLAYQUEUE>")) {
        // The total counts selections, not tracks: an album of twelve adds 1.
        items = "<PLAYQUEUE><VERSION>" + std::to_string(state.version) + "<TOTAL>" + std::to_string(QueueSelections(zone).size());
        return true;
    }
    const bool replace = body.starts_with("$REPLACE$<PLAYQUEUE>");
    if (replace || body.starts_with("$APPEND$<PLAYQUEUE>")) {
        const std::string guid = XiVA2Value(body, "GUIDS");
        const SelectionKind* kind = nullptr;
        // The kind follows from the type whose list holds the GUID; the request does not name it.
        for (const SelectionKind& k : kKinds)
            if (types.count(k.libraryType) && std::ranges::count(types[k.libraryType], guid)) kind = &k;
        if (!kind) return items = "<ERROR>", true;
        // Answered as a success while queue and version stay untouched and nothing is reported. An
        // unknown GUID is refused above without using up the count.
        if (ignoredEdits > 0) return --ignoredEdits, true;
        std::vector<std::string> tracks;
        const std::string type = kind->libraryType;
        if (type == "AUDIOTRACK" || type == "VIDEO") tracks = {guid};
        if (type == "AUDIOALBUM") tracks = objects[guid].lists["TRACKS"];
        if (type == "AUDIOPLAYLIST")
            for (const std::string& s : objects[guid].lists["SELECTION"])
                for (const std::string& t : objects[s].lists["TRACKS"]) tracks.push_back(t);
        if (type == "AUDIOGENRE")
            for (const std::string& a : objects[guid].lists["ALBUMS"])
                for (const std::string& t : objects[a].lists["TRACKS"]) tracks.push_back(t);
        // Each edit makes a selection of its own, so an album queued twice can be removed once by
        // its GUID.
        const std::string selection = "Q" + std::to_string(m_nNextId++);
        Add("SELECTION", selection, {{"SELECTEDTYPE", kind->selectedType}, {"NAME", Column(guid, "NAME")}, {"CONTENT.GUID", guid}});
        objects[selection].lists["TRACKS"] = tracks;
        // Replacing stops the zone and puts the cursor on the first track; appending leaves both
        // alone.
        if (replace) {
            queue.clear();
            state.selection = state.line = 1;
            state.mode = "STOP";
        }
        for (const std::string& track : tracks) queue.emplace_back(selection, track);
        ++state.version;
        ReportQueue(zone);
        return true;
    }
    if (body.starts_with("$NAVIGATE$<COMMAND>")) {
        // 19 is the length of "$NAVIGATE$<COMMAND>". An unknown command is acknowledged and does
        // nothing.
        const std::string command = body.substr(19);
        const std::vector<std::string> selections = QueueSelections(zone);
        auto tracksOf = [&](int n) {
            return n >= 1 && n <= static_cast<int>(selections.size())
                       ? static_cast<int>(std::ranges::count_if(queue, [&](const auto& e) { return e.first == selections[static_cast<std::size_t>(n - 1)]; }))
                       : 0;
        };
        if (command == "Play") state.mode = "PLAY";
        if (command == "Stop") state.mode = "STOP";
        if (command == "Pause") state.mode = "PAUSE";
        if (command == "Next") {
            if (state.line < tracksOf(state.selection)) ++state.line;
            else if (state.selection < static_cast<int>(selections.size())) ++state.selection, state.line = 1;
        }
        if (command == "Previous") {
            // Going back lands on the last track of the selection before, not its first.
            if (state.line > 1) --state.line;
            else if (state.selection > 1) --state.selection, state.line = std::max(1, tracksOf(state.selection));
        }
        // Play, Stop and Pause send no queue report; the client learns of them from the watched
        // Mode.
        if (command == "Next" || command == "Previous") ReportQueue(zone, false);
        return true;
    }
    if (body.starts_with("$PLAY$<PLAYQUEUE><SELECTION>")) {
        const std::string selection = XiVA2Value(body, "SELECTION");
        const std::string track = XiVA2Value(body, "TRACK");
        const std::vector<std::string> selections = QueueSelections(zone);
        auto at = std::ranges::find(selections, selection);
        if (at == selections.end()) return items = "<ERROR>", true;
        state.selection = static_cast<int>(at - selections.begin()) + 1;
        state.line = 1;
        int line = 0;
        for (const auto& [s, t] : queue)
            if (s == selection && (++line, t == track)) state.line = line;
        state.mode = "PLAY";
        ReportQueue(zone, false);
        return true;
    }
    if (body.starts_with("$PLAY$<FLAG>")) {
        // A flag not named keeps its value, and any value but "ON" switches it off.
        if (body.find("<RANDOM>") != std::string::npos) state.random = XiVA2Value(body, "RANDOM") == "ON";
        if (body.find("<REPEAT>") != std::string::npos) state.repeat = XiVA2Value(body, "REPEAT") == "ON";
        return true;
    }
    return false;
}

}  // namespace qmtest

// The simulated series-2 server's play queues and players per zone, and its playlist edits, each
// checked against the list's version and answered with the new one.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "drivers/imergedrv/sim/xiva2server.h"

namespace qmtest {

namespace {

// Gives the three-character form, "Z01" for zone 1, that AnswerLine and Result recognise as a zone
// by its length and leading Z.
std::string Zone(int zone) {
    char text[8];
    std::snprintf(text, sizeof text, "Z%02d", zone);
    return text;
}

}  // namespace

// Each switch drops its tag altogether instead of leaving the value blank, so with both set the
// reply carries nothing here.
std::string XiVA2Server::Stamp(int version, int count) const {
    return (withoutVersion ? "" : "<VERSION>" + std::to_string(version)) + (withoutCount ? "" : "<COUNT>" + std::to_string(count));
}

// The id comes without a type, so it is tried as a track, a playlist, an album or artist, and last
// a genre. With the built-in library 40 gives 30 and 31, and 11 gives 31, 32 and 33. An id that
// stands for nothing gives an empty vector, which the edits answer with an error.
std::vector<int> XiVA2Server::TracksOf(int id) const {
    std::vector<int> found;
    if (TrackById(id)) return {id};
    for (const XiVA2Playlist& playlist : playlists)
        if (playlist.id == id) return playlist.tracks;
    for (const XiVA2Track& track : tracks)
        if (track.media == id || track.artist == id) found.push_back(track.id);
    // Genres have no stored ids. They are numbered from 500 in sorted order of their distinct
    // names, and CacheList must number them the same way or an id taken from its GENRE list would
    // resolve to another genre here. Pop is 500 and Rock 501.
    int genreId = 500;
    std::vector<std::string> genres;
    for (const XiVA2Media& item : media)
        if (std::find(genres.begin(), genres.end(), item.genre) == genres.end()) genres.push_back(item.genre);
    std::sort(genres.begin(), genres.end());
    for (const std::string& genre : genres) {
        // The increment sits in the test so that the number also advances past the genres that are
        // skipped.
        if (genreId++ != id) continue;
        for (const XiVA2Track& track : tracks)
            if (const XiVA2Media* album = MediaById(track.media); album && album->genre == genre) found.push_back(track.id);
    }
    return found;
}

std::string XiVA2Server::ModeReport(int zone) const {
    // One branch is a temporary, so the conditional yields a copy, which the const reference keeps
    // alive until the function ends. Using count and at avoids creating an entry for an unknown
    // zone.
    const std::vector<int>& queue = playQueues.count(zone) ? playQueues.at(zone) : std::vector<int>{};
    const XiVA2Zone& player = zones.count(zone) ? zones.at(zone) : XiVA2Zone{};
    // An empty queue or a cursor outside it is reported as mode UNSET with an empty ID.
    const bool inside = player.cursor >= 0 && player.cursor < static_cast<int>(queue.size());
    const std::string id = inside ? std::to_string(queue[static_cast<std::size_t>(player.cursor)]) : "";
    return Frame("$UPDATE$<MODE>" + (inside ? player.mode : std::string("UNSET")) + "<ID>" + id + "<POS>" + XiVA2Length(player.seconds),
                 '0', "qm", Zone(zone));
}

// The request handlers queue their reports while Receive runs; this is called from outside it, so
// it wakes the output itself after queuing.
void XiVA2Server::ReportPosition(int zone, int seconds) {
    zones[zone].seconds = seconds;
    m_later += ModeReport(zone);
    WakeOutput();
}

// Returns true when the body is a request handled here, even if the result is an error. False lets
// Result go on to its other branches. A zone addressed for the first time gets an empty queue and
// a player at version 1.
bool XiVA2Server::QueueResult(int zone, const std::string& body, std::string& result) {
    std::vector<int>& queue = playQueues[zone];
    XiVA2Zone& player = zones[zone];
    const int count = static_cast<int>(queue.size());
    // Ends every queue edit and must run after the queue is altered, because it reads the new
    // size. The version rises first so that the pushed update and the reply name the same one.
    auto changed = [&] {
        ++player.version;
        m_later += Frame("$UPDATE$<PLAYQUEUE><VERSION>" + std::to_string(player.version) + "<TOTAL>" + std::to_string(queue.size()),
                         '0', "qm", Zone(zone));
        result = "<PLAYQUEUE>" + Stamp(player.version, static_cast<int>(queue.size()));
    };
    // A missing VERSION reads as 0, so an edit without one is refused while the version is 1 or
    // more.
    auto stale = [&] { return XiVA2Int(XiVA2Value(body, "VERSION")) != player.version; };
    if (body.starts_with("$LIST$<PLAYQUEUE>")) {
        const int from = XiVA2Int(XiVA2Value(body, "FROM"));
        // Clips the page to what is left: from 2 for 10 in a queue of two gives 1. A start past
        // the end makes this negative, which is announced as 0 and skips the loop.
        const int n = std::min(XiVA2Int(XiVA2Value(body, "FOR")), count - from + 1);
        result = "<LIST><PLAYQUEUE>" + Stamp(player.version, count) + "<FROM>" + std::to_string(from) + "<FOR>" +
                 std::to_string(std::max(n, 0));
        for (int at = from; at < from + n; ++at)
            result += "<ID>" + std::to_string(queue[static_cast<std::size_t>(at - 1)]) + "<AT>" + std::to_string(at);
        return true;
    }
    if (body.starts_with("$APPEND$<PLAYQUEUE>") || body.starts_with("$REPLACE$<PLAYQUEUE>")) {
        const std::vector<int> added = TracksOf(XiVA2Int(XiVA2Value(body, "ID")));
        // Both checks come before the clear, so a refused replace leaves the old queue and player
        // as they were. The comma operator sets the result and then returns true.
        if (stale() || added.empty()) return result = "<ERROR>", true;
        if (body.starts_with("$REPLACE$")) {
            queue.clear();
            player.cursor = 0;
            player.mode = "STOP";
        }
        queue.insert(queue.end(), added.begin(), added.end());
        changed();
        return true;
    }
    if (body.starts_with("$REMOVE$<PLAYQUEUE>")) {
        if (stale()) return result = "<ERROR>", true;
        const std::vector<std::string> ids = XiVA2Values(body, "ID");
        const std::vector<std::string> ats = XiVA2Values(body, "AT");
        if (ids.size() != ats.size()) return result = "<ERROR>", true;
        std::vector<int> gone;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int at = XiVA2Int(ats[i]);
            // Every ID and AT pair is checked before anything is erased, so one mismatch refuses
            // the whole request. Positions count from 1 in the queue as it stood before the edit.
            if (at < 1 || at > count || queue[static_cast<std::size_t>(at - 1)] != XiVA2Int(ids[i])) return result = "<ERROR>", true;
            gone.push_back(at - 1);
        }
        // Sorted from the highest index down, so an erase does not shift the entries still to go:
        // for positions 1 and 3, index 2 goes before index 0.
        std::sort(gone.rbegin(), gone.rend());
        for (int at : gone) queue.erase(queue.begin() + at);
        changed();
        return true;
    }
    if (body.starts_with("$STATUS$<PLAYQUEUE>")) {
        result = "<PLAYQUEUE><VERSION>" + std::to_string(player.version) + "<TOTAL>" + std::to_string(count);
        return true;
    }
    if (body.starts_with("$SELECT$<TRACK><SKIP>")) {
        // The skip is relative to the cursor: 1 moves from the first entry to the second, and in a
        // queue of two another 1 is refused with the cursor unmoved.
        const int to = player.cursor + XiVA2Int(XiVA2Value(body, "SKIP"));
        if (to < 0 || to >= count) return result = "<ERROR>", true;
        player.cursor = to;
        player.seconds = 0;
        result = "<ID>" + std::to_string(queue[static_cast<std::size_t>(to)]);
        m_later += ModeReport(zone);
        return true;
    }
    if (body.starts_with("$PLAY$<FLAG>")) {
        const bool on = body.find(">ON") != std::string::npos;
        (body.find("<RANDOM>") != std::string::npos ? player.random : player.repeat) = on;
        m_later += Frame(std::string("$UPDATE$<PLAY><FLAG>") + (player.random ? "<RANDOM>ON" : "<RANDOM>OFF") +
                             (player.repeat ? "<REPEAT>ON" : "<REPEAT>OFF"),
                         '0', "qm", Zone(zone));
        result.clear();
        return true;
    }
    // The whole body must match, and the verb itself becomes the player's mode.
    for (const char* verb : {"PLAY", "STOP", "PAUSE"})
        if (body == std::string("$") + verb + "$") {
            player.mode = verb;
            m_later += ModeReport(zone);
            result.clear();
            return true;
        }
    return false;
}

bool XiVA2Server::PlaylistResult(const std::string& body, std::string& result) {
    static const char* const kEdits[] = {"$DELETE$<PLAYLIST>", "$RENAME$<PLAYLIST>", "$APPEND$<PLAYLIST>", "$REMOVE$<PLAYLIST>",
                                         "$INSERT$<PLAYLIST>"};
    // The index of the match selects the case below, so the table and the case labels must keep
    // the same order.
    const char* const* edit = std::find_if(std::begin(kEdits), std::end(kEdits), [&](const char* verb) { return body.starts_with(verb); });
    if (edit == std::end(kEdits)) return false;
    const std::vector<std::string> ids = XiVA2Values(body, "ID");
    auto playlist = std::find_if(playlists.begin(), playlists.end(), [&](const XiVA2Playlist& p) { return p.id == XiVA2Int(ids[0]); });
    if (playlist == playlists.end() || XiVA2Int(XiVA2Value(body, "VERSION")) != playlist->version) return result = "<ERROR>", true;
    std::vector<int>& list = playlist->tracks;
    const int at = XiVA2Int(XiVA2Value(body, "AT"));
    const int item = ids.size() > 1 ? XiVA2Int(ids[1]) : 0;
    switch (edit - std::begin(kEdits)) {
        case 0:
            // The erase invalidates both the iterator and the reference to its tracks, so this
            // case returns at once and skips the shared ending.
            playlists.erase(playlist);
            result.clear();
            return true;
        case 1: playlist->name = XiVA2Value(body, "NAME"); break;
        case 2: {
            const std::vector<int> added = TracksOf(item);
            if (added.empty()) return result = "<ERROR>", true;
            list.insert(list.end(), added.begin(), added.end());
            break;
        }
        case 3:
            // The position must hold the very track named: in a list of 30 and 31, AT 2 is
            // accepted only with 31.
            if (at < 1 || at > static_cast<int>(list.size()) || list[static_cast<std::size_t>(at - 1)] != item)
                return result = "<ERROR>", true;
            list.erase(list.begin() + (at - 1));
            ++playlist->version;
            break;
        case 4:
            // Inserted before the entry at AT, counted from 1; 0 puts it first.
            list.insert(list.begin() + std::clamp(at - 1, 0, static_cast<int>(list.size())), item);
            ++playlist->version;
            break;
    }
    ++playlist->version;
    result = "<PLAYLIST><ID>" + std::to_string(playlist->id) + Stamp(playlist->version, static_cast<int>(list.size()));
    return true;
}

}  // namespace qmtest

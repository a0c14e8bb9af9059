// The simulated third-generation server's playlist edits by GUID (append a track, remove a
// track, move a selection), its playlists' versions and the zones' play-queue removals.
#include <algorithm>
#include <cstdlib>

#include "drivers/imergedrv/sim/xiva3server.h"

namespace qmtest {

// Returns false only for a body that is none of its five requests, so that AnswerLine goes on
// trying its other ones. True means handled, with items holding either "<ERROR>" or what follows
// the "<OK>".
bool XiVA3Server::EditResult(int zone, const std::string& body, std::string& items) {
    if (body.starts_with("$LIST$<PLAYLIST>")) {
        const std::string muid = XiVA2Value(body, "ID");
        // The listing names its playlist by MUID, while the edits below name it by GUID. A
        // playlist never edited answers version 0, as the lookup creates its entry.
        for (const std::string& guid : types["AUDIOPLAYLIST"])
            if (Column(guid, "MUID") == muid) return items = "<LIST><PLAYLIST><ID>" + muid + "<VERSION>" + std::to_string(playlistVersions[guid]), true;
        return items = "<ERROR>", true;
    }
    if (body.starts_with("$REMOVE$<PLAYQUEUE>")) {
        auto& queue = playQueues[zone];
        const std::string selection = body.find("<GUIDS>") != std::string::npos ? XiVA2Value(body, "GUIDS") : XiVA2Value(body, "SELECTION");
        const std::string track = XiVA2Value(body, "TRACK");
        const std::size_t before = queue.size();
        // Without a TRACK every entry of the selection goes; with one, only the entries of that
        // track.
        std::erase_if(queue, [&](const auto& entry) { return entry.first == selection && (track.empty() || entry.second == track); });
        if (queue.size() == before) return items = "<ERROR>", true;
        ++zones[zone].version;
        ReportQueue(zone);
        return items.clear(), true;
    }
    const bool append = body.starts_with("$APPEND$<PLAYLIST>");
    const bool remove = body.starts_with("$REMOVE$<PLAYLIST>");
    const bool move = body.starts_with("$MOVE$<PLAYLIST>");
    if (!append && !remove && !move) return false;
    const std::string playlist = XiVA2Value(body, "PLAYLIST");
    const std::string guid = XiVA2Value(body, "GUIDS");
    // GUIDS is a track for append and remove but a selection for move; both kinds live in objects,
    // so one check serves.
    if (!objects.count(playlist) || !objects.count(guid)) return items = "<ERROR>", true;
    // The reference outlives the Add below, because inserting into a std::map moves no other
    // element.
    std::vector<std::string>& selections = objects[playlist].lists["SELECTION"];
    if (append) {
        // A track becomes a single-track selection of its own.
        const std::string selection = "S" + std::to_string(m_nNextId++);
        Add("SELECTION", selection, {{"SELECTEDTYPE", "AudioTrack"}, {"NAME", Column(guid, "NAME")}, {"CONTENT.GUID", guid}});
        objects[selection].lists["TRACKS"] = {guid};
        selections.push_back(selection);
    } else if (remove) {
        auto holding = std::find_if(selections.begin(), selections.end(), [&](const std::string& s) {
            const auto& tracks = objects[s].lists["TRACKS"];
            return std::find(tracks.begin(), tracks.end(), guid) != tracks.end();
        });
        if (holding == selections.end()) return items = "<ERROR>", true;
        std::erase(objects[*holding].lists["TRACKS"], guid);
        // An album selection survives the loss of one track and leaves the playlist only with its
        // last.
        if (objects[*holding].lists["TRACKS"].empty()) selections.erase(holding);
    } else {
        auto at = std::find(selections.begin(), selections.end(), guid);
        if (at == selections.end()) return items = "<ERROR>", true;
        const bool up = XiVA2Value(body, "WHERE") == "up";
        // At either end the selection stays where it is.
        if (up && at != selections.begin()) std::iter_swap(at, at - 1);
        if (!up && at + 1 != selections.end()) std::iter_swap(at, at + 1);
    }
    // A move already at its end still raises the version; the refusals above return before it.
    ++playlistVersions[playlist];
    items.clear();
    return true;
}

}  // namespace qmtest

// The v.6 zone's HTTP side: a browsed item queued or played (after the navigation records that
// walk the server's own lists for the zone's display), a queued track removed, and the worker's
// read of the zone's play queue into its playlist.
#include <string>
#include <vector>

#include "drivers/requestdrv/audiorequest6.h"
#include "drivers/requestdrv/requestdbproc.h"
#include "drivers/requestdrv/requestenumeration.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/requestplayqueue.h"
#include "drivers/requestdrv/requestproc.h"
#include "varkel/audio/dbquerydata.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/htmlpage.h"

namespace {

constexpr const char* kSource = "request6";
constexpr const char* kMime = "&mime=.*(flac|mp3|wav|ogg|app)";
constexpr std::size_t kTrackRequest = 209;
constexpr std::size_t kQueueRequest = 200;

std::string Action(int play) { return play ? "play" : "queue"; }

// The records that walk the server's on-screen lists for the zone to the item, each "command
// operand": a fixed code, or the item's index, index + 1, the first key or the second key + 1.
enum Operand { kCode, kIndex, kIndexNext, kFirst, kSecondNext };
struct CNavigation {
    char command;
    int code;
    Operand operand;
};
constexpr CNavigation kArtists{'0', 0x20, kCode};
constexpr CNavigation kAlbums{'0', 0x21, kCode};
constexpr CNavigation kEnter{'0', 0x16, kCode};
constexpr CNavigation kToIndex{'F', 0, kIndex};
constexpr CNavigation kToFirst{'F', 0, kFirst};

// How an item of each list is queued: the walk, whether the list is keyed by the first key, and
// the kind of media queued by its key (null: the track by its media id).
struct CAddRoute {
    int type;
    CNavigation steps[6];
    bool keyed;
    const char* media;
};
constexpr CAddRoute kAddRoutes[] = {
    {0, {}, false, nullptr},
    {1, {kArtists, kToIndex}, false, "artist"},
    {2, {kAlbums, kToIndex}, false, "album"},
    {3, {kArtists, kToFirst, kEnter, kEnter, kToIndex}, true, nullptr},
    {4, {kArtists, kToFirst, kEnter, {'=', 0, kIndexNext}}, true, "album"},
    {5, {kArtists, kToFirst, kEnter, {'F', 0, kSecondNext}, kEnter, kToIndex}, true, nullptr},
    {6, {}, false, "playlist"},
    {12, {kAlbums, kToFirst, kEnter, kToIndex}, true, nullptr},
    {13, {}, false, "genre"},
    {14, {}, true, "album"},
};

}  // namespace

int CAudioRequest6::HandleAddSortItem(int type, int first, int second, int index, int play) {
    Trace(" ");
    Trace("HandleAddSortItem %d  %d  %d %d", type, first, second, index);
    CRequestInterface* link = Link();
    if (!link) return 1;
    const CAddRoute* route = nullptr;
    for (const CAddRoute& known : kAddRoutes)
        if (known.type == type) route = &known;
    if (!route) return 1;
    for (const CNavigation& step : route->steps) {
        if (!step.command) break;
        const int operand = step.operand == kIndex       ? index
                            : step.operand == kIndexNext ? index + 1
                            : step.operand == kFirst     ? first
                            : step.operand == kSecondNext ? second + 1
                                                          : step.code;
        Send(step.command, operand);
    }
    const auto record = [&](int queryType) -> std::unique_ptr<CDBQueryData> {
        auto query = link->FindProcedure(queryType, route->keyed ? first : 0, type == 5 ? second : 0);
        return query ? query->Data(index) : nullptr;
    };
    std::unique_ptr<CDBQueryData> found = record(type);
    // A genre's albums may have come from the other list of them.
    if (!found && type == 14) found = record(17);
    if (!found) return 1;
    if (route->media)
        QueueMedia(route->media, found->StringData(), play);
    else
        QueueTrack(found->m_nMediaID, play);
    return 1;
}

int CAudioRequest6::HandleRemoveItem(int index) {
    Trace("HandleRemoveItem %d", index);
    if (const auto item = m_playlist.Item(index)) RemoveTrack(item->mediaId);
    return 1;
}

// The server's answer to an order: "OK" in it, and then a queue order has the zone playing.
int CAudioRequest6::Ordered(const std::unique_ptr<CHTMLPage>& page, int failedLine, bool setsState) {
    if (!ReplyOK(page, failedLine)) return 0;
    if (setsState) {
        m_nPending = kNoAction;
        m_nPlayerState = kPlaying;
        m_bPlayerReady = true;
    }
    return 1;
}

int CAudioRequest6::QueueTrack(int mediaId, int play) {
    CRequestInterface* link = Link();
    if (!link || !link->NetworkBridge()) return 0;
    Trace("DoHTTPExchange- QUEUE Track");
    const std::string line = "POST /shared/mediaplay.php?type0=id&value0=" + std::to_string(mediaId) + kMime +
                             "&zone=" + std::to_string(DeviceNetID()) + "&action=" + Action(play) + " HTTP/1.1\r\n";
    auto page = Exchange(line, kTrackRequest, 1524);
    return Ordered(page, 1556, true);
}

int CAudioRequest6::QueueMedia(const std::string& typeName, const std::string& key, int play) {
    CRequestInterface* link = Link();
    if (!link || !link->NetworkBridge()) return 0;
    // The key stands in the request line as it is: one that could split it or add parameters
    // goes nowhere.
    if (!IsPlainKey(key)) {
        Trace("> key refused");
        AssertWrap(kSource, 1635);
        return 0;
    }
    Trace("DoHTTPExchange- QUEUE Media");
    const std::string line = "POST /shared/mediaplay.php?type0=" + typeName + "&value0=" + key + kMime + "&zone=" +
                             std::to_string(DeviceNetID()) + "&action=" + Action(play) + " HTTP/1.1\r\n";
    auto page = Exchange(line, kTrackRequest + key.size(), 1524);
    return Ordered(page, 1635, true);
}

int CAudioRequest6::RemoveTrack(int mediaId) {
    CRequestInterface* link = Link();
    if (!link || !link->NetworkBridge()) return 0;
    Trace("DoHTTPExchange- Remove Track");
    const std::string line = "POST /shared/mediadelete.php?type0=id&value0=" + std::to_string(mediaId) + kMime +
                             "&zone=" + std::to_string(DeviceNetID()) + "=&cmd=delete HTTP/1.1\r\n";
    auto page = Exchange(line, kTrackRequest, 1677);
    return Ordered(page, 1707, false);
}

void CReadCurrentPlayQueueWI::Execute(CAudioRequest6& component) {
    if (!Cancelled()) component.ReadCurrentPlayQueue(*this);
}

// Pages through the zone's "nowplaying" list; an entry whose media id is where the playlist has
// it stays as it is, so an unchanged queue leaves the playlist unchanged.
void CAudioRequest6::ReadCurrentPlayQueue(const CPlayQueueWorkItem& item) {
    Trace(" ");
    Trace("ReadCurrentPlayQueue::ExecuteProc ...");
    CRequestInterface* link = Link();
    if (!link || !link->NetworkBridge()) return;
    const int zone = DeviceNetID();
    int cursor = 0;
    int offset = 0;
    int row = 0;
    bool changed = false;
    int count = 0;
    do {
        const std::string line = "GET /shared/mediabrowser.php?type0=nowplaying&offset=" + std::to_string(offset) +
                                 "&filter=" + kMime + "&zone=" + std::to_string(zone) + " HTTP/1.1\r\n";
        auto page = Exchange(line, kQueueRequest, 1943);
        if (!page) {
            AssertWrap(kSource, 2062);
            return;
        }
        std::vector<CPlayQueueEntry> entries;
        const int read = ReadPlayQueuePage(*page, offset, entries, &count);
        if (read == -1) {
            AssertWrap(kSource, 1961);
            return;
        }
        std::lock_guard<std::mutex> lock(m_playlistLock);
        if (count == 0) {
            m_playlist.RemoveAll();
            m_playlist.SetChangeMark(true);
            Trace(". empty");
            return;
        }
        if (read == -2) {
            AssertWrap(kSource, 1984);
            return;
        }
        for (const CPlayQueueEntry& entry : entries) {
            Trace(". %d  id:%d   Track: %s", row, entry.mediaId, entry.title.c_str());
            CDBPlaylistItem next;
            next.artist = entry.artist;
            next.album = entry.album;
            next.title = entry.title;
            next.timeMs = entry.seconds * 1000;
            next.mediaId = entry.mediaId;
            const auto known = m_playlist.Item(cursor);
            if (!known) {
                m_playlist.AddItem(next);
                changed = true;
            } else if (known->mediaId != entry.mediaId) {
                CDBPlaylistItem replaced = *known;
                replaced.artist = next.artist;
                replaced.album = next.album;
                replaced.title = next.title;
                replaced.timeMs = next.timeMs;
                replaced.mediaId = next.mediaId;
                m_playlist.SetItem(cursor, replaced);
                changed = true;
            }
            ++cursor;
            ++row;
        }
        // A page that moves the offset nowhere would be asked for again for ever.
        if (read <= 0) {
            AssertWrap(kSource, 1961);
            return;
        }
        offset += read;
        if (item.Cancelled() && offset < count) {
            Trace(". cancelled");
            return;
        }
    } while (offset < count);
    std::lock_guard<std::mutex> lock(m_playlistLock);
    if (m_playlist.NItems() > cursor) {
        m_playlist.SetNItems(cursor);
        changed = true;
    }
    m_playlist.SetChangeMark(changed);
    Trace(changed ? ". found changes" : ". ~no changes");
}

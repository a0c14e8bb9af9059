// The "PlayQueue" thread's work for a third-generation zone: the queue read into the copy, library
// entries added to it, and the queue emptied. Every exchange runs on the own link's thread while
// this thread waits for it, each wait bounded.
#include "drivers/imergedrv/imergemsplayqueue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "drivers/imergedrv/imergecommand.h"
#include "drivers/imergedrv/imergedbproc.h"
#include "drivers/imergedrv/imergemsaudio.h"
#include "drivers/imergedrv/imergetext.h"
#include "varkel/audio/dbquery.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "imergeMSaudio";
constexpr const char* kSender = "MSdb";
constexpr const char* kInnerSender = "MSdb2";
constexpr const char* kDestroy = "$DATASET$<DESTROY>";
constexpr const char* kNextPage = "$DATASET$<GETPAGE><NEXTPAGE>";
constexpr const char* kSelectionTracks =
    "$DATASET$<CREATE><QUERY>KEYLIST %s TRACKS<COLKEYS>NAME|GUID|MUID|ALBUM|ARTISTS.NAME|DURATION<PAGESIZE>10<WATCH>ON<PLAYCURSOR>ON";
constexpr const char* kTrackObject = "$GET$<OBJECT>%s<COLKEYS>NAME|MUID|ARTISTS.NAME|ALBUM.NAME|DURATION";
constexpr int kPageSize = 10;
constexpr std::uint32_t kPlaylistWaitMs = 20000;
constexpr std::uint32_t kGenreWaitMs = 12000;
constexpr std::uint32_t kPlayWaitMs = 12000;
constexpr std::uint32_t kStartPauseMs = 1000;
constexpr std::uint32_t kPagePauseMs = 600;
constexpr int kRemoveReplaceMs = 9000;


// A length as "h:m:s", or seconds, in milliseconds.
int DurationMs(const std::string& text) {
    const long long seconds = text.find(':') != std::string::npos ? ParseTimeSeconds(text.c_str()) : std::atoi(text.c_str());
    return static_cast<int>(std::min<long long>(seconds * 1000, 2000000000));
}

int Number(const std::string& text) { return ServerNumber(text.substr(0, 15)); }

// The columns of a single reply ("<COL>" items in order), each cut to the data-set size.
std::vector<std::string> Columns(const std::string& reply, int n) {
    std::vector<std::string> columns;
    int pos = 0;
    for (int i = 0; i < n; ++i) {
        char value[DataSetPage::kColumnSize] = "";
        FindValue(reply.c_str(), pos, "<COL>", value, sizeof value);
        columns.emplace_back(value);
    }
    return columns;
}

// The n-th column of a shown text (columns apart by TAB).
std::string Field(const std::string& shown, int n) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = shown.find('\t', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    return shown.substr(start, shown.find('\t', start) - start);
}

std::string ReplyValue(const std::string& reply, const char* tag) {
    CImergeCommand holder;
    holder.SetReply(reply.c_str(), static_cast<int>(reply.size()));
    std::string value;
    holder.GetValue(tag, value);
    return value;
}

// A track of the server's queue as the copy holds it.
CDBPlaylistItem QueueItem(const std::string& title, const std::string& artist, const std::string& album, int timeMs,
                          int mediaId, const std::string& selection, const std::string& track, int key) {
    CDBPlaylistItem item;
    item.title = Folded(title);
    item.artist = Folded(artist);
    item.album = Folded(album);
    item.timeMs = timeMs;
    item.mediaId = mediaId;
    item.selectionGuid = selection;
    item.trackGuid = track;
    item.key = key;
    return item;
}

using ItemSink = std::function<void(const CDBPlaylistItem&)>;

}  // namespace

int CPlayQueueWorkItem::Ask(CImergeMSAudio& component, const char* sender, int zone, const std::string& body,
                            std::string* reply, std::uint32_t waitMs, int timeoutMs, bool update) {
    auto request = sender ? std::make_unique<CImergeCommand>(sender, zone, body) : std::make_unique<CImergeCommand>(zone, body);
    if (update) request->SetExpectedReply(kReplyUpdate, kTagDataset);
    if (timeoutMs > 0) request->SetTimeout(timeoutMs);
    return component.Exchange(std::move(request), std::max<std::uint32_t>(waitMs, static_cast<std::uint32_t>(timeoutMs)), reply);
}

void CPlayQueueWorkItem::Send(CImergeMSAudio& component, const char* sender, int zone, const std::string& body) {
    if (CImergeMSInterface* link = component.OwnLink()) link->QueueCommand(std::make_unique<CImergeCommand>(sender, zone, body));
}

int CReadCurrentPlayQueue::CursorKey(const char* reply, int& selection, int& line) {
    int pos = 0;
    char current[100] = "";
    char currentLine[100] = "";
    if (!FindAfter(reply, pos, "<PLAYCURSOR>") || !FindValue(reply, pos, "<CURRSELECTION>", current, sizeof current) ||
        !FindValue(reply, pos, "<CURRLINE>", currentLine, sizeof currentLine))
        return -1;
    selection = std::atoi(current);
    line = std::atoi(currentLine);
    return (selection << CImergeMSAudio::kKeyShift) + line;
}

namespace {

// One selection of the zone's queue read into items: a single track from its object, a container
// from its own data set. kVideo: the copy is emptied and the zone turned to video.
CReadCurrentPlayQueue::Selection ReadSelectionInto(CImergeMSAudio& component, CPlayQueueWorkItem& item,
                                                   const DataSetRow& row, const ItemSink& add,
                                                   const std::function<int(const char*, int, const std::string&, std::string*,
                                                                           std::uint32_t, bool)>& ask) {
    using Selection = CReadCurrentPlayQueue::Selection;
    const std::string type = row.columns[0].substr(0, 19);
    const std::string& name = row.columns[1];
    const std::string& selection = row.columns[2];
    component.Trace(".PQ %d  %s: %s", row.row, type.c_str(), name.c_str());
    const int zone = component.Zone();
    const int key = row.row << CImergeMSAudio::kKeyShift;
    if (type.starts_with("V") || type.starts_with("Dv")) {
        {
            std::lock_guard<std::recursive_mutex> lock(component.PlayQueueLock());
            component.PlayQueue()->RemoveAll();
            component.PlayQueue()->SetChangeMark(true);
        }
        component.Trace("> PlayQueue contains Video");
        component.SetAVMode(2);
        if (CImergeMSInterface* link = component.OwnLink())
            link->QueueCommand(std::make_unique<CImergeCommand>(kSender, zone, kDestroy));
        return Selection::kVideo;
    }
    std::string reply;
    if (type.size() > 5 && type[0] == 'A' && type[5] == 'T') {
        if (!ask(kInnerSender, 0, WithGuid(kTrackObject, row.columns[3]), &reply, CPlayQueueWorkItem::kShortWaitMs, false))
            return Selection::kFailed;
        const auto col = Columns(reply, 5);
        add(QueueItem(col[0], col[2], col[3], DurationMs(col[4]), Number(col[1]), selection, "", key + 1));
        return Selection::kRead;
    }
    if (!ask(kInnerSender, zone, WithGuid(kSelectionTracks, selection), &reply, CPlayQueueWorkItem::kWaitMs, true))
        return Selection::kFailed;
    bool single = true;
    for (int page = 0;; ++page) {
        DataSetPage read;
        const bool whole = ReadDataSetPage(reply.c_str(), 6, read);
        if (page == 0) single = read.rowCount == 1;
        for (const DataSetRow& track : read.rows) {
            const auto& col = track.columns;
            add(QueueItem(col[0], col[4], col[3], DurationMs(col[5]), Number(col[2]), selection, single ? "" : col[1],
                          key + track.row));
        }
        if (!whole || item.Cancelled() || read.pageNum >= read.pageCount) break;
        if (!ask(kInnerSender, zone, kNextPage, &reply, CPlayQueueWorkItem::kWaitMs, true)) return Selection::kFailed;
    }
    ask(kInnerSender, zone, kDestroy, nullptr, CPlayQueueWorkItem::kShortWaitMs, false);
    return Selection::kRead;
}

}  // namespace

int CReadCurrentPlayQueue::Execute(CImergeMSAudio& component) {
    if (Cancelled()) return 0;
    if (component.TraceOn()) component.Trace("CReadCurrentPlayQueue::ExecuteProc ...");
    if (!component.OwnLink()) return 0;
    CDBPlaylist& queue = *component.PlayQueue();
    const int zone = component.Zone();
    int before = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(component.PlayQueueLock());
        before = queue.NItems();
        queue.RemoveAll();
        queue.SetChangeMark(false);
    }
    auto ask = [&](const char* sender, int to, const std::string& body, std::string* reply, std::uint32_t waitMs, bool update) {
        return Ask(component, sender, to, body, reply, waitMs, 0, update);
    };
    std::string reply;
    if (ask(kSender, zone, kQueueSet, &reply, kWaitMs, true)) {
        int cursorSelection = -1;
        int cursorLine = -1;
        const int cursorKey = CursorKey(reply.c_str(), cursorSelection, cursorLine);
        int cursorIndex = -1;
        auto add = [&](const CDBPlaylistItem& item) {
            std::lock_guard<std::recursive_mutex> lock(component.PlayQueueLock());
            const int index = queue.AddItem(item);
            queue.SetChangeMark(false);
            if (item.key == cursorKey) {
                cursorIndex = index;
                queue.SetActiveIndex(index);
                component.SetCursor(cursorSelection, cursorLine);
            }
        };
        Selection result = Selection::kRead;
        for (;;) {
            DataSetPage page;
            const bool whole = ReadDataSetPage(reply.c_str(), 4, page);
            for (const DataSetRow& row : page.rows) {
                if (Cancelled()) break;
                result = ReadSelectionInto(component, *this, row, add, ask);
                if (result != Selection::kRead) break;
            }
            if (result != Selection::kRead) break;
            queue.SetChangeMark(true);
            if (!whole || Cancelled() || page.pageNum >= page.pageCount) break;
            if (!ask(kSender, zone, kNextPage, &reply, kWaitMs, true)) {
                result = Selection::kFailed;
                break;
            }
        }
        if (result == Selection::kRead) {
            Send(component, kSender, zone, kDestroy);
            {
                std::lock_guard<std::recursive_mutex> lock(component.PlayQueueLock());
                queue.SetActiveIndex(cursorIndex >= 0 ? cursorIndex : 0);
                queue.SetChangeMark(true);
            }
            if (component.TraceOn()) {
                component.Trace(" ");
                component.Trace(". NTracks %d", queue.NItems());
                component.Trace(queue.NItems() != before ? ". found changes" : ". ~no changes");
            }
            if (queue.NItems() > 0) component.SetAVMode(1);
        }
    }
    component.Trace(". exit CReadCurrentPlayQ");
    return 1;
}

std::shared_ptr<CDBQuery> CPlayQueueAddItem::List(CImergeMSAudio& component, int type, int p1, int p2, bool build) {
    CImergeMSInterface* server = component.ServerLink();
    if (!server) return nullptr;
    if (auto list = server->FindQuery(type, p1, p2); list || !build) return list;
    server->HandleSortRequest(type, p1, p2, 0, nullptr, 0, 0);
    for (std::uint32_t waited = 0; waited < kListWaitMs; waited += kListLookMs) {
        if (component.Pause(kListLookMs)) return nullptr;
        if (auto list = server->FindQuery(type, p1, p2); list && (list->State() == 1 || list->State() == 2)) return list;
    }
    AssertWrap(kSource, 1661);
    return nullptr;
}

std::string CPlayQueueAddItem::NextEdit() {
    const bool replace = m_bReplacing && !m_bFirstSent;
    m_bFirstSent = true;
    return replace ? "$REPLACE$<PLAYQUEUE><GUIDS>" : "$APPEND$<PLAYQUEUE><GUIDS>";
}

bool CPlayQueueAddItem::AddOne(CImergeMSAudio& component, const Track& track, int timeoutMs, bool& replyCame) {
    replyCame = Ask(component, nullptr, component.Zone(), NextEdit() + track.guid, nullptr, kWaitMs, timeoutMs) != 0;
    if (!replyCame) return false;
    CDBPlaylist& queue = *component.PlayQueue();
    int index = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(component.PlayQueueLock());
        index = queue.AddItem(QueueItem(track.title, track.artist, track.album, 0, track.mediaId, "", "", 0));
        if (index == m_nFirstNew) queue.SetActiveIndex(index);
    }
    if (index == m_nFirstNew && m_bReplace && !m_bPlaybackStarted) {
        m_bPlaybackStarted = true;
        StartPlayback(component, index, track.objectGuid);
    }
    return true;
}

bool CPlayQueueAddItem::AddTracks(CImergeMSAudio& component, const std::vector<Track>& tracks, int timeoutMs, bool one) {
    bool ok = true;
    for (const Track& track : tracks) {
        bool replyCame = false;
        if (!AddOne(component, track, timeoutMs, replyCame)) ok = false;
        if (one && !replyCame) return false;
        if (Cancelled()) return ok;
    }
    return ok;
}

void CPlayQueueAddItem::StartPlayback(CImergeMSAudio& component, int index, const std::string& guid) {
    CDBPlaylist& queue = *component.PlayQueue();
    std::string reply;
    if (Ask(component, nullptr, 0, "$GET$<OBJECT>" + guid + "<COLKEYS>NAME|ARTISTS.NAME|ALBUM|MUID|DURATION", &reply)) {
        std::lock_guard<std::recursive_mutex> lock(component.PlayQueueLock());
        if (auto item = queue.Item(index)) {
            item->timeMs = DurationMs(Columns(reply, 5)[4]);
            queue.SetItem(index, *item);
        }
    }
    {
        std::lock_guard<std::recursive_mutex> lock(component.PlayQueueLock());
        queue.SetActiveIndex(0);
        if (auto item = queue.Item(index)) queue.SetNowPlayingID(item->mediaId);
        queue.PlayPCT(3);
        queue.SetState(CDBPlaylist::kPlaying);
    }
    Ask(component, nullptr, component.Zone(), "$NAVIGATE$<COMMAND>Play", nullptr, kPlayWaitMs, static_cast<int>(kPlayWaitMs));
}

bool CPlayQueueAddItem::AddPlaylist(CImergeMSAudio& component) {
    const auto playlists = List(component, 6, 0, 0, false);
    const auto playlist = playlists ? playlists->Data(m_nIndex) : nullptr;
    const auto contents = List(component, 7, m_nIndex, 0, false);
    if (!playlist || !contents) {
        AssertWrap(kSource, 1561);
        return false;
    }
    if (!Ask(component, nullptr, component.Zone(), NextEdit() + playlist->StringData(), nullptr, kPlaylistWaitMs,
             static_cast<int>(kPlaylistWaitMs)))
        return false;
    CDBPlaylist& queue = *component.PlayQueue();
    {
        std::lock_guard<std::recursive_mutex> lock(component.PlayQueueLock());
        for (int i = 0; i < contents->NData(); ++i) {
            const auto entry = contents->Data(i);
            const std::string& text = entry->Text();
            const std::size_t tab = text.find('\t');
            const std::string title = text.substr(0, tab);
            component.Trace("-> add track: %s", title.c_str());
            queue.AddItem(QueueItem(title, tab == std::string::npos ? "" : text.substr(tab + 1), "", 0, entry->m_nMediaID, "", "", 0));
        }
        if (m_bReplacing) {
            queue.SetActiveIndex(0);
            component.SetCursor(1, 1);
        }
    }
    if (m_bReplace && queue.NItems() > m_nFirstNew) {
        if (component.Pause(kStartPauseMs)) return true;
        const auto first = contents->Data(0);
        StartPlayback(component, m_nFirstNew, first ? first->StringData() : "");
    }
    return true;
}

bool CPlayQueueAddItem::AddGenre(CImergeMSAudio& component) {
    if (!m_bReplace) return true;
    const auto genres = List(component, 13, 0, 0, false);
    const auto genre = genres ? genres->Data(m_nIndex) : nullptr;
    if (!genre) {
        AssertWrap(kSource, 1587);
        return false;
    }
    if (!Ask(component, nullptr, component.Zone(), NextEdit() + genre->StringData(), nullptr, kGenreWaitMs,
             static_cast<int>(kGenreWaitMs)))
        return false;
    {
        std::lock_guard<std::recursive_mutex> lock(component.PlayQueueLock());
        CDBPlaylist& queue = *component.PlayQueue();
        queue.SetNItems(1);
        if (queue.NItems() == 0) queue.AddItem(QueueItem(genre->Name(), "", "", 0, 0, genre->StringData(), "", 0));
        queue.SetActiveIndex(0);
        component.SetCursor(1, 1);
    }
    if (component.Pause(kStartPauseMs)) return true;
    Ask(component, nullptr, component.Zone(), "$NAVIGATE$<COMMAND>Play", nullptr, kWaitMs, static_cast<int>(kWaitMs));
    return true;
}

bool CPlayQueueAddItem::Add(CImergeMSAudio& component) {
    auto text = [](const std::unique_ptr<CDBQueryData>& entry) { return entry ? entry->Name() : std::string(); };
    auto entryAt = [&](int type, int p1, int p2, int index) {
        const auto list = List(component, type, p1, p2, false);
        return list ? list->Data(index) : nullptr;
    };
    // The object asked for the playing track's length: the track itself where the list keeps no
    // other GUID, for a request for no object is refused and would end the connection.
    auto trackOf = [](const CDBQueryData& entry, std::string title, std::string artist, std::string album, std::string object) {
        if (object.empty()) object = entry.StringData();
        return Track{entry.StringData(), std::move(title), std::move(artist), std::move(album), entry.m_nMediaID, std::move(object)};
    };
    // Every entry of a track list, with the artist and album given or its own columns.
    auto allOf = [&](const std::shared_ptr<CDBQuery>& list, const std::string& artist, const std::string& album, bool ownAlbum) {
        std::vector<Track> tracks;
        for (int i = 0; list && i < list->NData(); ++i) {
            const auto entry = list->Data(i);
            tracks.push_back(trackOf(*entry, entry->Name(), artist, ownAlbum ? Field(entry->Text(), 1) : album,
                                     entry->StringData2()));
        }
        return tracks;
    };
    switch (m_nType) {
        case 0:
        case 3:
        case 5:
        case 12: {
            const auto entry = entryAt(m_nType, m_nFirstKey, m_nSecondKey, m_nIndex);
            if (!entry) {
                AssertWrap(kSource, 1371);
                return false;
            }
            const std::string& shown = entry->Text();
            std::string artist;
            std::string album;
            if (m_nType == 0) artist = Field(shown, 1), album = Field(shown, 2);
            if (m_nType == 3) artist = text(entryAt(1, 0, 0, m_nFirstKey)), album = Field(shown, 1);
            if (m_nType == 5) album = text(entryAt(4, m_nFirstKey, 0, m_nSecondKey));
            if (m_nType == 12) album = text(entryAt(2, 0, 0, m_nFirstKey));
            return AddTracks(component, {trackOf(*entry, entry->Name(), artist, album, entry->StringData2())}, 0, true);
        }
        case 1: {
            const auto tracks = List(component, 3, m_nIndex, 0, true);
            if (!tracks) return false;
            return AddTracks(component, allOf(tracks, text(entryAt(1, 0, 0, m_nIndex)), "", true), 10000, false);
        }
        case 2:
        case 15: {
            const auto tracks = List(component, 12, m_nIndex, 0, false);
            if (!tracks) {
                AssertWrap(kSource, 1431);
                return false;
            }
            return AddTracks(component, allOf(tracks, "", text(entryAt(m_nType, 0, 0, m_nIndex)), false), 6000, false);
        }
        case 4:
        case 16: {
            const auto tracks = List(component, 5, m_nFirstKey, m_nIndex, false);
            if (!tracks) {
                AssertWrap(kSource, 1473);
                return false;
            }
            return AddTracks(component,
                             allOf(tracks, text(entryAt(1, 0, 0, m_nFirstKey)), text(entryAt(4, m_nFirstKey, 0, m_nIndex)), false),
                             6000, false);
        }
        case 6: return AddPlaylist(component);
        case 13: return AddGenre(component);
        case 14:
        case 17: {
            const auto entry = entryAt(m_nType, m_nFirstKey, m_nSecondKey, m_nIndex);
            const auto albums = List(component, 2, 0, 0, false);
            int position = -1;
            for (int i = 0; entry && albums && i < albums->NData() && position < 0; ++i)
                if (albums->Data(i)->m_nMediaID == entry->m_nMediaID) position = i;
            if (position < 0) {
                AssertWrap(kSource, 1620);
                return false;
            }
            const auto tracks = List(component, 12, position, 0, true);
            if (!tracks) return false;
            return AddTracks(component, allOf(tracks, "", text(albums->Data(position)), false), 6000, false);
        }
        default: return false;
    }
}

void CPlayQueueAddItem::Resynchronise(CImergeMSAudio& component) {
    CDBPlaylist& queue = *component.PlayQueue();
    const int zone = component.Zone();
    auto ask = [&](const char* sender, int to, const std::string& body, std::string* reply, std::uint32_t waitMs, bool update) {
        return Ask(component, sender, to, body, reply, waitMs, 0, update);
    };
    std::string reply;
    if (!ask(kSender, zone, CReadCurrentPlayQueue::kQueueSet, &reply, kWaitMs, true)) return;
    DataSetPage page;
    bool whole = ReadDataSetPage(reply.c_str(), 4, page);
    {
        std::lock_guard<std::recursive_mutex> lock(component.PlayQueueLock());
        if (page.rowCount != queue.NItems()) {
            AssertWrap(kSource, 1987);
            if (page.rowCount < queue.NItems()) queue.SetNItems(std::max(page.rowCount, 0));
        }
        m_nFirstNew = std::min(m_nFirstNew, queue.NItems());
    }
    // The page that holds the first new row.
    const int target = (m_nFirstRow - 1) / kPageSize + 1;
    while (page.pageNum < target && page.pageNum < page.pageCount) {
        if (!ask(kSender, zone, kNextPage, &reply, kWaitMs, true)) return;
        whole = ReadDataSetPage(reply.c_str(), 4, page);
    }
    int next = m_nFirstNew;
    auto write = [&](const CDBPlaylistItem& item) {
        std::lock_guard<std::recursive_mutex> lock(component.PlayQueueLock());
        if (queue.Item(next)) queue.SetItem(next, item);
        else queue.AddItem(item);
        ++next;
    };
    std::size_t skip = 0;
    if (!m_bReplacing) {
        skip = static_cast<std::size_t>((m_nFirstRow - 1) % kPageSize);
        if (skip >= page.rows.size() && m_nFirstRow <= page.rowCount) AssertWrap(kSource, 2050);
        if (skip < page.rows.size() && page.rows[skip].row != m_nOldTotal + 1) AssertWrap(kSource, 2046);
    }
    for (;;) {
        for (std::size_t i = skip; i < page.rows.size(); ++i)
            if (ReadSelectionInto(component, *this, page.rows[i], write, ask) != CReadCurrentPlayQueue::Selection::kRead) return;
        skip = 0;
        if (!whole || page.pageNum >= page.pageCount) break;
        if (m_bReplace && component.Pause(kPagePauseMs)) return;
        if (!ask(kSender, zone, kNextPage, &reply, kWaitMs, true)) return;
        whole = ReadDataSetPage(reply.c_str(), 4, page);
    }
    {
        // What the server no longer has goes from the copy.
        std::lock_guard<std::recursive_mutex> lock(component.PlayQueueLock());
        queue.SetNItems(next);
    }
    ask(kSender, zone, kDestroy, nullptr, kShortWaitMs, false);
    if (queue.NItems() > 0) component.SetAVMode(1);
}

int CPlayQueueAddItem::Execute(CImergeMSAudio& component) {
    if (Cancelled()) return 0;
    if (component.TraceOn()) {
        component.Trace(" ");
        component.Trace("CPlayQueueAddItem::ExeProc ... %d %d %d %d", m_nType, m_nFirstKey, m_nSecondKey, m_nIndex);
    }
    CImergeMSInterface* link = component.OwnLink();
    if (!link || !component.ServerLink()) return 0;
    CDBPlaylist& queue = *component.PlayQueue();
    const int zone = component.Zone();
    m_bReplacing = queue.NItems() == 0 || m_bReplace;
    std::string reply;
    if (!Ask(component, nullptr, zone, "$STATUS$<PLAYQUEUE>", &reply)) {
        AssertWrap(kSource, 1313);
    } else {
        m_nOldTotal = ServerNumber(ReplyValue(reply, "TOTAL"));
        if (!m_bReplacing && m_nOldTotal != queue.NItems()) AssertWrap(kSource, 1309);
    }
    m_nFirstRow = m_bReplacing ? 1 : m_nOldTotal + 1;
    if (m_bReplace) {
        CImergeCommand stop(zone, "$NAVIGATE$<COMMAND>Stop");
        link->ExchangeOnLink(stop);
    }
    link->ZoneUpdatesOff(zone);
    {
        std::lock_guard<std::recursive_mutex> lock(component.PlayQueueLock());
        if (m_bReplacing) queue.RemoveAll();
        m_nFirstNew = queue.NItems();
    }
    const bool added = Add(component);
    if (!Cancelled() && !component.Stopping()) {
        if (added || !component.Pause(kErrorPauseMs)) Resynchronise(component);
    }
    queue.SetChangeMark(true);
    link->ZoneUpdatesOn(zone);
    component.Trace(". exit CPlayQueueAddItem::ExeProc");
    return 1;
}

int CPlayQueueRemoveAll::Execute(CImergeMSAudio& component) {
    if (Cancelled()) return 0;
    if (component.TraceOn()) {
        component.Trace(" ");
        component.Trace("CPlayQueueRemoveAll::ExeProc");
    }
    if (!component.OwnLink()) return 0;
    const int zone = component.Zone();
    auto firstSelection = [&](std::string& guid) {
        std::string reply;
        if (!Ask(component, kSender, zone, kQueueSet, &reply, kWaitMs, 0, true)) return -1;
        Send(component, kSender, zone, kDestroy);
        DataSetPage page;
        ReadDataSetPage(reply.c_str(), 2, page);
        if (page.rows.empty()) return 0;
        guid = page.rows[0].columns[1];
        return page.rowCount;
    };
    std::string selection;
    const int selections = firstSelection(selection);
    if (selections < 1) return 1;
    if (selections >= 2) {
        std::string reply;
        if (!Ask(component, kSender, zone,
                 WithGuid("$DATASET$<CREATE><QUERY>KEYLIST %s TRACKS<COLKEYS>GUID|MUID<PAGESIZE>1<WATCH>ON<PLAYCURSOR>ON", selection),
                 &reply, kWaitMs, 0, true))
            return 1;
        Send(component, kSender, zone, kDestroy);
        DataSetPage tracks;
        ReadDataSetPage(reply.c_str(), 2, tracks);
        if (tracks.rows.empty()) return 0;
        // The queue becomes that one track, whose selection then goes.
        if (!Ask(component, nullptr, zone, "$REPLACE$<PLAYQUEUE><GUIDS>" + tracks.rows[0].columns[0], nullptr, kWaitMs,
                 kRemoveReplaceMs))
            return 1;
        if (firstSelection(selection) < 1) return 1;
    }
    Ask(component, nullptr, zone, "$REMOVE$<PLAYQUEUE><GUIDS>" + selection, nullptr);
    return 1;
}

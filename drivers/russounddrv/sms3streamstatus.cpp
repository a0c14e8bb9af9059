// What the SMS3 server tells a stream: the queue after the playing song ("whatsnext" replies) and
// the song, state and album picture of its status documents.
#include <algorithm>
#include <climits>
#include <optional>

#include "drivers/russounddrv/sms3stream.h"
#include "drivers/russounddrv/xmlpage.h"
#include "varkel/runtime/utf8toascii.h"

namespace {

constexpr const char* kSource = "sms3stream";
constexpr int kRunningTimeUnitMs = 1000;
constexpr int kPlayingPercent = 99;

// Seconds as the server gives them, in ms; a length beyond what the int holds is held there.
int RunningTimeMs(const std::string& seconds) {
    // The product is formed in 64 bits and clamped before it is narrowed: 3000000 seconds make
    // 3000000000 ms, which an int cannot hold, and come out as INT_MAX. A negative length becomes
    // 0.
    const long long ms = static_cast<long long>(XMLNumber(seconds)) * kRunningTimeUnitMs;
    return static_cast<int>(std::clamp<long long>(ms, 0, INT_MAX));
}

// A queue item as the server describes it; none when one of its elements is missing.
std::optional<CDBPlaylistItem> ItemOf(const CXMLData& element, bool withQueueId) {
    std::string artist, album, title, time, songId, queueId;
    if (!element.GetText("Artist", artist) || !element.GetText("Album", album) || !element.GetText("Title", title) ||
        !element.GetText("RunningTime", time) || (withQueueId && !element.GetText("IdSong", songId)) ||
        (withQueueId && !element.GetText("IdQueue", queueId)))
        return std::nullopt;
    CDBPlaylistItem item;
    item.artist = UTF8toASCII(artist);
    item.album = UTF8toASCII(album);
    item.title = UTF8toASCII(title);
    item.timeMs = RunningTimeMs(time);
    item.songId = songId;
    item.queueId = queueId;
    return item;
}

}  // namespace

// The songs after the playing one (queue item 0, when there is one), in order.
void CSMS3Stream::ProcessWhatsNext(const CXMLPage& document) {
    Trace("ProcessWhatsNext");
    // With a playing song at 0, the reply's Item0 belongs at queue position 1; with an empty queue
    // it goes to 0.
    int position = m_queue.Item(0) ? 1 : 0;
    bool changed = false;
    for (int i = 0; i < kQueueLength; ++i, ++position) {
        const CXMLData* element = document.FindElement("Item" + std::to_string(i));
        std::optional<CDBPlaylistItem> item = element ? ItemOf(*element, true) : std::nullopt;
        // The first absent or incomplete element ends the list. Later ones are not read, so
        // position stays the count of items that are valid.
        if (!item) break;
        if (std::optional<CDBPlaylistItem> old = m_queue.Item(position)) {
            if (*old == *item) continue;
            m_queue.SetItem(position, *item);
        } else {
            // AddItem appends and gives the new index but takes no ids, so the whole item is
            // written over it to bring in songId and queueId.
            m_queue.SetItem(m_queue.AddItem(item->artist, item->album, item->title, item->timeMs), *item);
        }
        changed = true;
    }
    // Must be tested before the cut below: with five items queued and a reply of two after the
    // playing song, position is 3 and the two left over are a change too.
    if (m_queue.NItems() > position) changed = true;
    m_queue.SetNItems(position);
    if (!changed) return;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_bQueueChanged = 1;
}

void CSMS3Stream::ProcessStatusXML(const CXMLData& status) {
    Trace("ProcessStatusXML");
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_bFastPoll = 1;
    std::string theme;
    if (!status.GetText("IDTheme", theme)) return;
    std::string songId;
    if (!status.GetText("IdSong", songId)) {
        if (m_queue.NItems() > 0) m_queue.RemoveAll();
        if (m_queue.ActiveIndex() != -1) {
            m_queue.SetActiveIndex(-1);
            m_bStateChanged = 1;
        }
        m_queue.SetState(CDBPlaylist::kStopped);
        // Forgotten so that the same song, when it starts again, counts as new in
        // ApplyStatusValue.
        m_songId.clear();
        return;
    }
    std::optional<CDBPlaylistItem> playing = ItemOf(status, false);
    if (!playing) return;
    // ItemOf left this empty. It has to be in place before the item is stored, since FindSong
    // looks the playing song up by its id.
    playing->songId = songId;
    if (m_queue.NItems() > 0) {
        // The queue moved on: the song that was next plays now.
        if (m_queue.NItems() > 1 && m_queue.Item(1)->songId == songId) m_queue.DeleteItem(0);
        if (m_queue.Item(0) != playing) {
            m_queue.SetItem(0, *playing);
            Trace(". playlist list changed");
            m_bQueueChanged = 1;
        }
    } else {
        m_queue.SetItem(m_queue.AddItem(playing->artist, playing->album, playing->title, playing->timeMs), *playing);
        m_bQueueChanged = 1;
    }
    m_playlistId = theme;
    // The children are applied after item 0 is up to date, because IDSong is looked up in the
    // queue, and before the picture path, which depends on the State just read.
    for (int i = 0; i < status.Count(); ++i) {
        const CXMLData* child = status.Child(i);
        if (TraceOn()) Trace("PARAM = %s VAL = %s", child->Name().c_str(), child->Value().c_str());
        ApplyStatusValue(child->Name(), child->Value());
    }
    std::string cover;
    if (!status.GetText("AlbumCover", cover)) return;
    std::string albumText;
    status.GetText("IDAlbum", albumText);
    const int album = XMLNumber(albumText);
    // A picture path is made just for a playing song with a cover of two or more characters:
    // "/a.jpg" gives "/media/a.jpg", while "/" gives none.
    const std::string path =
        m_queue.State() == CDBPlaylist::kPlaying && cover.size() > 1 ? "/media" + cover : std::string();
    // Songs of the album already noted stop here, so the artwork is reset and announced once per
    // change of album, not with every status.
    if (album == m_nAlbumId) return;
    m_nAlbumId = album;
    m_picturePath = path;
    MP3Source().ResetArtwork(album);
    MP3Source().NotifyNeedArtwork(playing->artist, playing->album, -1, -1, album);
    MP3Source().NotifyArtwork();
}

// Under the stream's lock.
void CSMS3Stream::ApplyStatusValue(const std::string& name, const std::string& value) {
    if (XMLNameEquals(name, "IDSong")) {
        m_queue.SetActiveIndex(m_queue.FindSong(value));
        if (value != m_songId) {
            Trace("..playlist state changed, new song");
            m_bStateChanged = 1;
            m_songId = value;
        }
        return;
    }
    if (!XMLNameEquals(name, "State")) return;
    if (value == "Disconnected" || value == "Stopped") {
        m_queue.SetState(CDBPlaylist::kStopped);
    } else if (value == "Playing") {
        m_queue.SetState(CDBPlaylist::kPlaying);
        m_queue.PlayPCT(kPlayingPercent);
    } else if (value == "Paused") {
        m_queue.SetState(CDBPlaylist::kPaused);
    }
    // A State word not listed above keeps the old state; the notification goes out all the same.
    MP3Source().NotifyState(m_queue.MP3State());
}

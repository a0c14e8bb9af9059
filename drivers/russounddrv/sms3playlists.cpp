// Playlists edited on the SMS3 server. The playlists are the items of the list (6, 0, 0) and a
// playlist's songs those of (7, playlist, 0); every edit takes the lists it changes out of the
// cache, and holds the next browse request off for 250 ms so the server has the edit first.
#include <algorithm>

#include "common/qmstring.h"
#include "drivers/russounddrv/sms3event.h"
#include "drivers/russounddrv/sms3interface.h"

namespace {

constexpr const char* kSource = "sms3i";
// Indices 0 and 1 are the server's own lists ("All Songs", "New Songs"): not edited.
constexpr int kFirstOwnPlaylist = 2;

// Only artists, albums and songs can be added to a playlist; null for other list types makes
// AddToPlaylist send nothing.
const char* PlaylistItemType(int type) {
    switch (type) {
        case 1: return "Artist";
        case 4: return "Album";
        case 5: return "Song";
        default: return nullptr;
    }
}

}  // namespace

void CSMS3Interface::HoldOff() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_nHoldOffMs = kHoldOffMs;
    // Each edit starts the period over, so several in a row hold requests off until 250 ms after
    // the last.
    m_holdOffTimer.Restart();
}

std::unique_ptr<CDBQueryData> CSMS3Interface::Playlist(int index) {
    std::shared_ptr<CSMS3Query> playlists = FindQuery(6, 0, 0);
    // Only the cache is asked and nothing is loaded here, so callers must expect null when the
    // list is not known.
    return playlists ? playlists->Data(index) : nullptr;
}

std::unique_ptr<CDBQueryData> CSMS3Interface::PlaylistSong(int playlist, int item) {
    std::shared_ptr<CSMS3Query> songs = FindQuery(7, playlist, 0);
    return songs ? songs->Data(item) : nullptr;
}

int CSMS3Interface::CreatePlaylist(const std::string& name, int* position) {
    Trace("HandleCreatePlaylist");
    HoldOff();
    int before = 0;
    // The position must be found before the lists are dropped below. It is the number of names
    // that sort before the new one: with "All Songs", "New Songs" and "Rock", the name "Party"
    // gets 2. Without a cached list it is 0.
    if (std::shared_ptr<CSMS3Query> playlists = FindQuery(6, 0, 0)) {
        const CQMString newName(name.c_str());
        for (int i = 0; i < playlists->NData(); ++i, ++before)
            if (CQMString(playlists->Data(i)->Name().c_str()).Compare(newName) >= 0) break;
    }
    if (position) *position = before;
    TakeOutPlaylists();
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // Counting the new playlist now makes the server's next total match: 12 becomes 13, and a
        // reply of 13 then changes nothing in SetPlaylistTotal.
        ++m_nPlaylistTotal;
        m_pendingPlaylistName = name;
    }
    PostPage(SMS3Event({{"Command", "addmood"}, {"moodname", name}}));
    return 1;
}

int CSMS3Interface::DeletePlaylist(int index) {
    Trace("HandleDeletePlaylist");
    // The entry is fetched first because its id is needed for the document, and after
    // TakeOutPlaylists the list could no longer be found.
    std::unique_ptr<CDBQueryData> playlist = Playlist(index);
    if (!playlist) return 1;
    HoldOff();
    TakeOutPlaylists();
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // The check keeps the total from going below zero when it has not been read yet.
        if (m_nPlaylistTotal > 0) --m_nPlaylistTotal;
    }
    PostPage(SMS3Event({{"Command", "deletemood"}, {"idmood", playlist->StringData()}}));
    return 1;
}

int CSMS3Interface::RenamePlaylist(int index, const std::string& name) {
    // The index is tested before the lookup, so the server's own two lists end up as "not found"
    // and nothing is sent.
    std::unique_ptr<CDBQueryData> playlist = index >= kFirstOwnPlaylist ? Playlist(index) : nullptr;
    if (!playlist) return 1;
    HoldOff();
    TakeOutPlaylists();
    PostPage(SMS3Event({{"Command", "renamemood"}, {"idmood", playlist->StringData()}, {"moodname", name}}));
    // A rename leaves the total as it was, so SetPlaylistTotal would not tell the panels about it.
    BroadcastPlaylistsChanged();
    return 1;
}

int CSMS3Interface::AddToPlaylist(int playlistIndex, int type, int p1, int p2, int item) {
    Trace("HandleAddSortItemToPlaylist(%d) %d %d 0 %d", playlistIndex, type, p1, item);
    const char* itemType = PlaylistItemType(type);
    std::unique_ptr<CDBQueryData> playlist = playlistIndex >= kFirstOwnPlaylist ? Playlist(playlistIndex) : nullptr;
    std::shared_ptr<CSMS3Query> query = FindQuery(type, p1, p2);
    std::unique_ptr<CDBQueryData> data = query ? query->Data(item) : nullptr;
    // The item is looked up in the cached list it was chosen from. If its type, the playlist or
    // the item cannot be found, nothing is sent and no list is dropped.
    if (!itemType || !playlist || !data) return 1;
    PostPage(SMS3Event({{"Command", "addcategorytomood"}, {"idmood", playlist->StringData()}, {"type", itemType},
                        {"id", data->StringData()}}));
    // Only this playlist's songs have changed; the list of playlists stays valid.
    TakeOutPlaylistSongs(playlistIndex);
    return 1;
}

// Moves up (1) and down (2) gather for a second into one offset, sent from the idle pass.
int CSMS3Interface::PlaylistItemOperation(int playlistIndex, int item, int operation) {
    if (playlistIndex < kFirstOwnPlaylist) return 1;
    if (operation == 0) {
        HoldOff();
        std::unique_ptr<CDBQueryData> playlist = Playlist(playlistIndex);
        std::unique_ptr<CDBQueryData> song = PlaylistSong(playlistIndex, item);
        if (playlist && song)
            PostPage(SMS3Event({{"Command", "excludecategoryfrommood"}, {"idmood", playlist->StringData()},
                                {"type", "Song"}, {"id", song->StringData()}}));
        // The songs are dropped even if the entry was not found, so the next request reads them
        // afresh.
        TakeOutPlaylistSongs(playlistIndex);
        return 1;
    }
    if (operation != 1 && operation != 2) return 1;
    CQMCriticalLock lock(m_moveLock, kSource, __LINE__);
    // The first move fixes the playlist and the item. Further moves in that playlist change only
    // the offset, and their item number is not read.
    if (m_nMovePlaylist < 0) {
        m_nMovePlaylist = playlistIndex;
        m_nMoveItem = item;
        m_nMoveOffset = 0;
    }
    if (m_nMovePlaylist == playlistIndex) {
        // Up, up, down adds up to -1. Each move restarts the timer, so the document goes out a
        // second after the last one.
        m_nMoveOffset += operation == 1 ? -1 : 1;
        m_moveTimer.Restart();
    }
    return 1;
}

// Under the move lock.
void CSMS3Interface::SendMove() {
    // The calls from here on take the link's lock while the move lock is held. Code that needs
    // both must take them in this order, or the two threads can block each other.
    HoldOff();
    std::unique_ptr<CDBQueryData> playlist = Playlist(m_nMovePlaylist);
    std::shared_ptr<CSMS3Query> songs = FindQuery(7, m_nMovePlaylist, 0);
    std::unique_ptr<CDBQueryData> song = songs ? songs->Data(m_nMoveItem) : nullptr;
    // With fewer than two songs there is no other place to move to.
    if (!playlist || !song || songs->NData() < 2) return;
    const int last = songs->NData() - 1;
    // The target is kept inside the list and turned back into an offset. In a list of ten, item 1
    // moved by -3 aims at -2, is held at 0 and sends -1; item 8 moved by 5 sends 1.
    const int offset = std::clamp(m_nMoveItem + m_nMoveOffset, 0, last) - m_nMoveItem;
    // Moves that cancel out, or that push against an end of the list, send nothing and keep the
    // cached songs.
    if (offset == 0) return;
    PostPage(SMS3Event({{"Command", "ordermooditem"}, {"idmood", playlist->StringData()},
                        {"idsong", song->StringData()}, {"offset", std::to_string(offset)}}));
    // The cached songs still have the old order, so they are dropped once the move is queued.
    TakeOut(songs);
}

/*
 * Keeps a playlist's items in the order they were added and hands them out by position. The
 * playlist owns what AddItem takes, so a pointer from Item must not be used after the playlist is
 * gone.
 */
#include "varkel/audio/playlist.h"

#include "varkel/audio/audioserver.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

void CPlaylistItem::SetIndices(int artist, int album, int track) {
    m_nArtist = artist;
    m_nAlbum = album;
    m_nTrack = track;
}

int CPlaylist::AddItem(CPlaylistItem* item) {
    if (!item) return 0;
    m_items.emplace_back(item);
    return 1;
}

CPlaylistItem* CPlaylist::Item(int i) const {
    return i >= 0 && i < NItems() ? m_items[static_cast<std::size_t>(i)].get() : nullptr;
}

int CPlaylist::Write(CAudioServer* server) {
    if (!server) return 0;
    CCallLog::Record("WritePlaylist(%s, %d)", NarrowText(m_name).c_str(), NItems());
    return 1;
}

#include "varkel/audio/dbplaylist.h"

#include "common/qmmsg.h"
#include "common/qmstring.h"
#include "varkel/runtime/serverhost.h"

int CDBPlaylist::NItems() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_items.size());
}

std::optional<CDBPlaylistItem> CDBPlaylist::Item(int i) const {
    std::lock_guard<std::mutex> lock(m_lock);
    if (i < 0 || i >= static_cast<int>(m_items.size())) return std::nullopt;
    return m_items[static_cast<std::size_t>(i)];
}

int CDBPlaylist::AddItem(const std::string& artist, const std::string& album, const std::string& title, int timeMs) {
    std::lock_guard<std::mutex> lock(m_lock);
    CDBPlaylistItem item;
    item.artist = artist;
    item.album = album;
    item.title = title;
    item.timeMs = timeMs;
    m_items.push_back(item);
    m_bChanged = true;
    return static_cast<int>(m_items.size()) - 1;
}

void CDBPlaylist::SetItem(int i, const CDBPlaylistItem& item) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (i < 0 || i >= static_cast<int>(m_items.size())) return;
    m_items[static_cast<std::size_t>(i)] = item;
    m_bChanged = true;
}

void CDBPlaylist::DeleteItem(int i) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (i < 0 || i >= static_cast<int>(m_items.size())) return;
    m_items.erase(m_items.begin() + i);
    m_bChanged = true;
}

void CDBPlaylist::RemoveAll() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bChanged = m_bChanged || !m_items.empty();
    m_items.clear();
}

void CDBPlaylist::SetNItems(int n) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (n < 0 || n >= static_cast<int>(m_items.size())) return;
    m_items.resize(static_cast<std::size_t>(n));
    m_bChanged = true;
}

int CDBPlaylist::FindSong(const std::string& songId) const {
    std::lock_guard<std::mutex> lock(m_lock);
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].songId == songId) return static_cast<int>(i);
    return -1;
}

int CDBPlaylist::ActiveIndex() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nActive;
}

void CDBPlaylist::SetActiveIndex(int i) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_nActive = i;
}

int CDBPlaylist::State() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nState;
}

void CDBPlaylist::SetState(int state) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (state != m_nState) m_bStateChanged = true;
    m_nState = state;
}

int CDBPlaylist::MP3State() const {
    switch (State()) {
        case kPlaying: return kModePlaying;
        case kPaused: return kModePaused;
        default: return kModeStopped;
    }
}

int CDBPlaylist::PlayPCT() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nPercent;
}

void CDBPlaylist::PlayPCT(int percent) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_nPercent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

// The panels' track list: artist and album as the two texts, an unused int, the title, the
// length in seconds and the status (0 playable).
void CDBPlaylist::LoadAllItems(CQMMSG* msg) const {
    if (!msg) return;
    std::lock_guard<std::mutex> lock(m_lock);
    msg->PutInt(static_cast<int>(m_items.size()));
    for (const CDBPlaylistItem& item : m_items) {
        msg->PutString(CQMString(item.artist.c_str()));
        msg->PutString(CQMString(item.album.c_str()));
        msg->PutInt(0);
        msg->PutString(CQMString(item.title.c_str()));
        msg->PutInt(item.timeMs / 1000);
        msg->PutInt(0);
    }
}

// The panels' queue player information: repeat and shuffle (not followed: off), the play state,
// the item playing, its percent and no disabled transport button.
void CDBPlaylist::LoadState(CQMMSG* msg, int flag) const {
    if (!msg) return;
    std::lock_guard<std::mutex> lock(m_lock);
    msg->PutInt(kQueuePlayer | flag);
    msg->PutInt(m_nRepeat.load());
    msg->PutInt(m_nShuffle.load());
    msg->PutInt(m_nState);
    msg->PutInt(m_nActive);
    msg->PutInt(m_nPercent);
    msg->PutInt(0);
}

void CDBPlaylist::HandleUpdateSink(CServerClient* client, std::int16_t sinkId) const {
    CQMMSG msg(sinkId, kStateRecord);
    LoadState(&msg, 0);
    CServerHost::SendToClient(client, sinkId, msg);
}

// The playlist's items with the service's records of them, and the order they play in.
#include <algorithm>
#include <numeric>
#include <random>

#include "drivers/netaudiodrv/internetaudioservice.h"

int CInternetAudioService::AddPlaylistItem(const CQMString& artist, const CQMString& album, const CQMString& title,
                                           int timeMs, std::unique_ptr<CTrackRecord> record) {
    std::lock_guard lock(m_orderLock);
    m_playOrder.push_back(Playlist().NItems());
    m_records.resize(static_cast<std::size_t>(Playlist().NItems()));
    m_records.push_back(std::move(record));
    const auto narrow = [](CQMString text) { return std::string(static_cast<const char*>(text)); };
    return Playlist().AddItem(narrow(artist), narrow(album), narrow(title), timeMs);
}

const CTrackRecord* CInternetAudioService::TrackRecord(int index) const {
    std::lock_guard lock(m_orderLock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_records.size()) return nullptr;
    return m_records[static_cast<std::size_t>(index)].get();
}

void CInternetAudioService::UpdateRecords(const std::function<void(CTrackRecord&)>& update) {
    std::lock_guard lock(m_orderLock);
    for (const auto& record : m_records)
        if (record) update(*record);
}

bool CInternetAudioService::WithRecord(int index, const std::function<void(CTrackRecord&)>& use) {
    std::lock_guard lock(m_orderLock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_records.size() || !m_records[static_cast<std::size_t>(index)]) return false;
    use(*m_records[static_cast<std::size_t>(index)]);
    return true;
}

void CInternetAudioService::ReleaseAllItems() {
    for (int i = 0, n = Playlist().NItems(); i < n; ++i) ReleaseItem(i);
}

void CInternetAudioService::ClearPlaylist() {
    ReleaseAllItems();
    Playlist().RemoveAll();
    std::lock_guard lock(m_orderLock);
    m_records.clear();
    m_playOrder.clear();
}

void CInternetAudioService::ResetPlayOrder() {
    std::lock_guard lock(m_orderLock);
    m_playOrder.resize(static_cast<std::size_t>(Playlist().NItems()));
    std::iota(m_playOrder.begin(), m_playOrder.end(), 0);
}

void CInternetAudioService::ShufflePlayOrder() {
    // Each remaining item is as likely as the next to come first.
    thread_local std::mt19937 generator{std::random_device{}()};
    std::lock_guard lock(m_orderLock);
    ResetPlayOrder();
    std::shuffle(m_playOrder.begin(), m_playOrder.end(), generator);
}

std::vector<int> CInternetAudioService::PlayOrder() const {
    std::lock_guard lock(m_orderLock);
    return m_playOrder;
}

int CInternetAudioService::NextPlayIndex() {
    const int active = Playlist().ActiveIndex();
    std::lock_guard lock(m_orderLock);
    const auto at = std::find(m_playOrder.begin(), m_playOrder.end(), active);
    if (at == m_playOrder.end()) return -1;
    if (at + 1 != m_playOrder.end()) return *(at + 1);
    return Playlist().IsRepeat() ? m_playOrder.front() : -1;
}

int CInternetAudioService::PrevPlayIndex() {
    const int active = Playlist().ActiveIndex();
    std::lock_guard lock(m_orderLock);
    const auto at = std::find(m_playOrder.begin(), m_playOrder.end(), active);
    if (at == m_playOrder.end()) return -1;
    if (at != m_playOrder.begin()) return *(at - 1);
    return Playlist().IsRepeat() ? m_playOrder.back() : -1;
}

#include "varkel/audio/mp3source.h"

#include "varkel/runtime/calllog.h"
#include "varkel/house/systemcomponent.h"

void CMP3Source::NotifyState(int mode) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_nMode = mode;
    }
    CCallLog::Record("NotifyState(%d, %d)", m_owner.ID(), mode);
}

void CMP3Source::NotifyArtwork() { CCallLog::Record("NotifyArtwork(%d)", m_owner.ID()); }

void CMP3Source::NotifyNeedArtwork(const std::string& artist, const std::string& album, int a, int b, int albumId) {
    CCallLog::Record("NotifyNeedArtwork(%d, %s, %s, %d, %d, %d)", m_owner.ID(), artist.c_str(), album.c_str(), a, b,
                     albumId);
}

int CMP3Source::GetMode() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nMode;
}

void CMP3Source::ResetArtwork(int albumId) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_nArtworkAlbum = albumId;
    m_bHasArtwork = 0;
}

int CMP3Source::ArtworkAlbum() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nArtworkAlbum;
}

int CMP3Source::HasArtwork() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_bHasArtwork;
}

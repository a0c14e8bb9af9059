#include "varkel/audio/audiosystem.h"

#include <algorithm>
#include <cmath>

#include "platform/socket.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/calllog.h"

double CAudioSystem::PCTToDB(int percent, double minDB, double maxDB, double curve) {
    const double fraction = std::clamp(percent, 0, 100) / 100.0;
    const double bent = curve > 0 ? std::log1p(curve * fraction) / std::log1p(curve) : fraction;
    return minDB + (maxDB - minDB) * bent;
}

int CAudioSystem::DBToPCT(double dB, double minDB, double maxDB, double curve) {
    if (!(maxDB > minDB) || std::isnan(dB)) return 0;
    const double bent = std::clamp((dB - minDB) / (maxDB - minDB), 0.0, 1.0);
    const double fraction = curve > 0 ? std::expm1(bent * std::log1p(curve)) / curve : bent;
    return std::clamp(static_cast<int>(std::lround(fraction * 100.0)), 0, 100);
}

void CAudioSystem::Idle(int idle) {
    m_bIdle = idle;
    CCallLog::Record("Idle(%d, %d)", ID(), idle);
}

int CAudioSystem::SetVolume(int level) {
    m_nRegisteredVolume = level;
    m_nPlayerVolume = level;
    CCallLog::Record("SetVolume(%d, %d)", ID(), level);
    return 1;
}

void CAudioSystem::RegisterSink(CPlaylistSink* sink) {
    std::lock_guard lock(m_sinkLock);
    if (sink && std::find(m_playlistSinks.begin(), m_playlistSinks.end(), sink) == m_playlistSinks.end()) m_playlistSinks.push_back(sink);
}

void CAudioSystem::UnRegisterSink(CPlaylistSink* sink) {
    std::lock_guard lock(m_sinkLock);
    std::erase(m_playlistSinks, sink);
}

void CAudioSystem::ForEachPlaylistSink(const std::function<void(CPlaylistSink&)>& call) {
    std::lock_guard lock(m_sinkLock);
    // A sink may leave while it is called.
    const std::vector<CPlaylistSink*> sinks = m_playlistSinks;
    for (CPlaylistSink* sink : sinks)
        if (std::find(m_playlistSinks.begin(), m_playlistSinks.end(), sink) != m_playlistSinks.end()) call(*sink);
}

void CAudioSystem::SetStreamSocket(int socket) {
    if (socket < 0) return;
    platform::ShutdownSocketBoth(socket);
    platform::CloseSocketHandle(socket);
}

void CAudioSystem::NotifyTrackChanged() { PlayerCommand(CMP3Source::kPlayerBeginStream); }

int CAudioSystem::IsPlayable(const CAudioDatabase::CAlbum& album) { return HasAnyPlayable(album); }

int CAudioSystem::HasAnyPlayable(const CAudioDatabase::CAlbum& album) {
    const CAudioDatabase& database = CAudioServer::Instance()->Database();
    QMT_TRACK track;
    for (int i : album.tracks)
        if (database.Track(i, &track) && IsPlayable(track)) return 1;
    return 0;
}

int CAudioSystem::IsPlayable(const CAudioDatabase::CArtist& artist) {
    const CAudioDatabase& database = CAudioServer::Instance()->Database();
    CAudioDatabase::CAlbum album;
    for (int i : artist.albums)
        if (database.Album(i, &album) && IsPlayable(album)) return 1;
    return 0;
}

void CAudioSystem::RemoveSortItems() { MP3Source().RemoveAll(); }

int CAudioSystem::GetPlayerState(int* state, int* volume) {
    if (state) *state = CMP3Source::kStopped;
    if (volume) *volume = m_nRegisteredVolume;
    return 1;
}

/*
 * Supplies the default behaviour of a media system, which a driver overrides piece by piece:
 * volume scaling, playlist sinks, one-shot command marks, playability tests and attached services.
 * Queue requests count as handled only when PlayQueue returns a queue. Sinks and services are kept
 * as plain pointers, each list under its own recursive lock; that lock is held through the sink
 * calls and the switch of the active service, so those may call back in on the same thread.
 */
#include "varkel/audio/audiosystem.h"

#include <algorithm>
#include <cmath>

#include "platform/socket.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/traceproducer.h"

// With -80 to 0 dB, 50 percent gives -40 on the straight line (curve 0); with curve 9 it gives
// ln(5.5)/ln(10) = 0.74 of the range, about -20.8.
double CAudioSystem::PCTToDB(int percent, double minDB, double maxDB, double curve) {
    const double fraction = std::clamp(percent, 0, 100) / 100.0;
    const double bent = curve > 0 ? std::log1p(curve * fraction) / std::log1p(curve) : fraction;
    return minDB + (maxDB - minDB) * bent;
}

// Inverts PCTToDB: with -80 to 0 dB and curve 9, -20.8 is 0.74 of the range, and (10^0.74 - 1) / 9
// rounds back to 50 percent.
int CAudioSystem::DBToPCT(double dB, double minDB, double maxDB, double curve) {
    // An empty or reversed range would divide by zero or flip the scale; the negated test also
    // catches a NaN limit.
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

// Null and already registered sinks are ignored, so a sink is called once a round however often it
// registers.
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
    // Walks the copy, since a removal would upset iterators of the live list, and looks each sink
    // up again so that one removed by an earlier call is skipped. A sink added meanwhile waits for
    // the next round.
    for (CPlaylistSink* sink : sinks)
        if (std::find(m_playlistSinks.begin(), m_playlistSinks.end(), sink) != m_playlistSinks.end()) call(*sink);
}

void CAudioSystem::SetStreamSocket(int socket) {
    if (socket < 0) return;
    platform::ShutdownSocketBoth(socket);
    platform::CloseSocketHandle(socket);
}

// Maps the commands from kPlayerStop (slot 0) to kPlayerBeginStream onto the mark array; any other
// command gives null and is never passed over.
std::atomic<bool>* CAudioSystem::IgnoreMark(int command) {
    const int slot = command - CMP3Source::kPlayerStop;
    return slot >= 0 && slot < static_cast<int>(m_ignored.size()) ? &m_ignored[static_cast<std::size_t>(slot)] : nullptr;
}

void CAudioSystem::IgnoreNextPlayerCommand(int command) {
    if (std::atomic<bool>* mark = IgnoreMark(command)) *mark = true;
}

bool CAudioSystem::PassOverIgnored(int command, CTraceProducer& trace, const char* name) {
    std::atomic<bool>* mark = IgnoreMark(command);
    // The exchange tests and clears in one step, so two threads cannot both spend a mark. Marks do
    // not add up: two requests before one command pass over just that one.
    if (!mark || !mark->exchange(false)) return false;
    trace.Trace("Ignore Command %s", name);
    return true;
}

void CAudioSystem::NotifyTrackChanged() { PlayerCommand(CMP3Source::kPlayerBeginStream); }

int CAudioSystem::IsPlayable(const CAudioDatabase::CAlbum& album) { return HasAnyPlayable(album); }

// Uses the virtual track test, so a driver that overrides only that one gets albums and artists
// too. Indexes the database cannot resolve are skipped, and an empty album gives 0.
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

int CAudioSystem::HandleGetAllItems(CQMMSG* msg) {
    const CDBPlaylist* queue = PlayQueue();
    if (queue) queue->LoadAllItems(msg);
    return queue ? 1 : 0;
}

int CAudioSystem::HandleGetState(CQMMSG* msg) {
    const CDBPlaylist* queue = PlayQueue();
    if (queue) queue->LoadState(msg, 0);
    return queue ? 1 : 0;
}

int CAudioSystem::HandleUpdateSink(CServerClient* client, std::int16_t sinkId) {
    const CDBPlaylist* queue = PlayQueue();
    if (queue) queue->HandleUpdateSink(client, sinkId);
    return queue ? 1 : 0;
}

int CAudioSystem::GetPlayerState(int* state, int* volume) {
    if (state) *state = CMP3Source::kStopped;
    if (volume) *volume = m_nRegisteredVolume;
    return 1;
}

// Appends to the caller's list without clearing it.
void CAudioSystem::LoadServices(std::vector<CAudioService*>& services) {
    const std::vector<CAudioService*> attached = AttachedServices();
    services.insert(services.end(), attached.begin(), attached.end());
}

CAudioService* CAudioSystem::ServiceByID(int id) {
    for (CAudioService* service : AttachedServices())
        if (service->AttachedID() == id) return service;
    return nullptr;
}

void CAudioSystem::AttachService(CAudioService* service) {
    std::lock_guard lock(m_serviceLock);
    if (service && std::find(m_services.begin(), m_services.end(), service) == m_services.end()) m_services.push_back(service);
}

void CAudioSystem::DetachService(CAudioService* service) {
    // The active service is released before it leaves the list, so the player does not keep a
    // pointer to a service its owner may then delete.
    if (ActiveService() == service) SetActiveService(nullptr);
    std::lock_guard lock(m_serviceLock);
    m_services.erase(std::remove(m_services.begin(), m_services.end(), service), m_services.end());
}

// Returns a copy, so callers can walk it without holding the lock.
std::vector<CAudioService*> CAudioSystem::AttachedServices() const {
    std::lock_guard lock(m_serviceLock);
    return m_services;
}

CAudioService* CAudioSystem::ActiveService() const {
    std::lock_guard lock(m_serviceLock);
    return m_pActiveService;
}

void CAudioSystem::SetActiveService(CAudioService* service) {
    std::lock_guard lock(m_serviceLock);
    // Setting the service that is already active does not reconnect it.
    if (service == m_pActiveService) return;
    if (m_pActiveService) {
        m_pActiveService->ReleasePlayer();
        DisconnectFromService();
    }
    // Changes only after the old service is let go: its release still sees it as active, while the
    // connect calls below see the new one.
    m_pActiveService = service;
    if (service) {
        ConnectToService(service);
        service->ConnectPlayer();
    }
}

// The browse lists of the music server: requests answered from finished queries or queued for
// the link thread, the plays of their entries, the idle thread's hand-over and the cache file.
#include <algorithm>
#include <filesystem>

#include "common/qmfile.h"
#include "drivers/escientdrv/escientcommands.h"
#include "drivers/escientdrv/escientmp3.h"
#include "platform/rootfolder.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kGroupClass = 20;
constexpr int kPlayCode = 5;
constexpr int kMusicGroups = 1;
constexpr int kAllTrackGroups = 91;
constexpr char16_t kDataFolder[] = u"C:\\QUILLMONT";

}  // namespace

std::shared_ptr<CQueryDBProc> CEscientMP3::FindLocked(int type, int a, int b) const {
    for (const auto& query : m_allQueries)
        if (query->IsType(type, a, b)) return query;
    return nullptr;
}

std::shared_ptr<CQueryDBProc> CEscientMP3::KnownQuery(int type, int a, int b) const {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    return FindLocked(type, a, b);
}

std::shared_ptr<CQueryDBProc> CEscientMP3::FinishedQuery(int type, int a, int b) const {
    std::shared_ptr<CQueryDBProc> query = KnownQuery(type, a, b);
    return query && query->State() == CQueryDBProc::kFinished ? query : nullptr;
}

std::shared_ptr<CDBQuery> CEscientMP3::FindQuery(int type, int a, int b) { return KnownQuery(type, a, b); }

void CEscientMP3::ClientGone(CServerClient* client) {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    for (const auto& query : m_allQueries) {
        query->RemoveClient(client);
        if (query->AlbumsQuery()) query->AlbumsQuery()->RemoveClient(client);
    }
}

void CEscientMP3::CancelRunningQuery() {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    if (m_runningQuery) m_runningQuery->Cancel();
}

std::optional<GroupEntry> CEscientMP3::GroupFor(int type) const {
    if (type == CQueryDBProc::kAllTracks) return m_allTrackGroups.Selected(m_nSelectedGroup);
    if (type == CQueryDBProc::kPlaylists || type == CQueryDBProc::kPlaylistTracks)
        return m_musicGroups.Named("PLAYLISTS", "PLAYLIST");
    return m_musicGroups.Selected(m_nSelectedGroup);
}

int CEscientMP3::HandleSortRequest(int type, int a, int b, int n, CServerClient* client, std::int16_t sink,
                                   std::int16_t id) {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    std::shared_ptr<CQueryDBProc> query = FindLocked(type, a, b);
    // The albums come with the artists.
    const bool albumsOfArtists = !query && type == CQueryDBProc::kAlbums;
    if (albumsOfArtists) query = FindLocked(CQueryDBProc::kArtists, 0, 0);
    const std::optional<GroupEntry> group = GroupFor(type);
    if (!group) return 1;
    if (!query) {
        query = std::make_shared<CQueryDBProc>(group->groupType, group->groupId, group->titles,
                                               albumsOfArtists ? CQueryDBProc::kArtists : type, a, b);
        m_pendingQueries.push_back(query);
        m_allQueries.push_back(query);
    }
    if (query->State() == CQueryDBProc::kFinished) {
        CDBQuery& list = albumsOfArtists && query->AlbumsQuery() ? *query->AlbumsQuery() : *query;
        if (client) list.SendResults({client, sink, id, n}, this);
        return 1;
    }
    if (query->State() == CQueryDBProc::kFailed) {
        if (std::find(m_pendingQueries.begin(), m_pendingQueries.end(), query) != m_pendingQueries.end())
            AssertWrap("escientmp3", 367);
        else
            m_pendingQueries.push_back(query);
    }
    if (!client) return 1;
    CDBQuery& waiting = albumsOfArtists && query->AlbumsQuery() ? *query->AlbumsQuery() : *query;
    waiting.AttachClient(client, sink, id, n);
    if (m_runningQuery && m_runningQuery != query) {
        m_runningQuery->RemoveCommonClients(waiting);
        if (m_runningQuery->NClients() <= 0) m_runningQuery->Cancel();
    }
    return 1;
}

int CEscientMP3::HandleAddSortItem(int type, int a, int b, int n, int) {
    if (type == CQueryDBProc::kAlbumTracksByAlbum) b = 0;
    CancelRunningQuery();
    if (!KnownQuery(type, a, b)) return 0;
    auto record = [this](int listType, int listA, int row) -> std::unique_ptr<CDBQueryData> {
        std::shared_ptr<CQueryDBProc> list = KnownQuery(listType, listA, 0);
        return list ? list->Data(row) : nullptr;
    };
    auto groupId = [](const std::optional<GroupEntry>& group) { return group ? group->groupId : 0; };
    int groupType = kMusicGroups, group = groupId(m_musicGroups.Selected(m_nSelectedGroup)), title = 0, track = 1;
    std::unique_ptr<CDBQueryData> entry;
    switch (type) {
        case CQueryDBProc::kAllTracks:
            groupType = kAllTrackGroups;
            group = groupId(m_allTrackGroups.Selected(m_nSelectedGroup));
            title = n + 1;
            break;
        case CQueryDBProc::kAlbums:
        case CQueryDBProc::kArtistAlbums:
            entry = record(type, type == CQueryDBProc::kAlbums ? 0 : a, n);
            break;
        case CQueryDBProc::kArtistTracks:
            entry = record(type, a, n);
            if (entry) track = entry->Third();
            break;
        case CQueryDBProc::kAlbumTracks:
            entry = record(CQueryDBProc::kArtistAlbums, a, b);
            track = n + 1;
            break;
        case CQueryDBProc::kPlaylists:
            group = groupId(m_musicGroups.Named("PLAYLISTS", "PLAYLIST"));
            title = n + 1;
            break;
        case CQueryDBProc::kPlaylistTracks:
            group = groupId(m_musicGroups.Named("PLAYLISTS", "PLAYLIST"));
            title = a + 1;
            track = n + 1;
            break;
        case CQueryDBProc::kAlbumTracksByAlbum:
            entry = record(CQueryDBProc::kAlbums, 0, a);
            track = n + 1;
            break;
        default:
            return 0;
    }
    const bool fromRecord = type == CQueryDBProc::kAlbums || type == CQueryDBProc::kArtistAlbums ||
                            type == CQueryDBProc::kArtistTracks || type == CQueryDBProc::kAlbumTracks ||
                            type == CQueryDBProc::kAlbumTracksByAlbum;
    if (fromRecord) {
        if (!entry) return 0;
        title = entry->m_nTitleNumber;
    }
    auto play = std::make_unique<CEscientCommand>(kGroupClass, kPlayCode);
    play->AddNumber2(groupType);
    play->AddNumber4(group);
    play->AddNumber4(title);
    play->AddNumber4(track);
    ForgetRadioStation();
    QueueCommand(std::move(play));
    return 1;
}

void CEscientMP3::DiscardQueries() {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    for (const auto& query : m_allQueries) query->SetDiscarded();
    if (m_runningQuery) m_runningQuery->Cancel();
    // A query the link runs now stays alive through the link's hold and ends on the idle thread.
    m_allQueries.clear();
    m_pendingQueries.clear();
}

void CEscientMP3::OnComponentIdle() {
    CAudioSystem::OnComponentIdle();
    if (m_nowPlaying.ChangeMark()) {
        m_nowPlaying.SetChangeMark(false);
        CAudioServer::PlaylistChanged(this);
    }
    if (m_nowPlaying.StateChanged()) {
        m_nowPlaying.SetStateChanged(false);
        MP3Source().NotifyState(m_nowPlaying.MP3State());
        CAudioServer::StateChanged(this);
    }
    const int ready = m_musicGroups.Loaded() && m_allTrackGroups.Loaded() && m_radioGroups.Loaded() ? kReady : kNotReady;
    if (ready != m_nReadyMode) {
        MP3Source().SetMode(ready);
        m_nReadyMode = ready;
    }
    CompleteRadioLoads();
    std::vector<std::shared_ptr<CQueryDBProc>> finished;
    {
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        finished.swap(m_finishedQueries);
    }
    bool save = false;
    for (const auto& query : finished) {
        std::vector<std::shared_ptr<CQueryDBProc>> follows = query->TakeSubQueries();
        // A query dropped while it ran ends here, with the lists it built.
        if (query->Discarded()) continue;
        auto send = [this](CQueryDBProc& list) {
            list.SendResults(this);
            for (const CDBQueryClient& client : list.Clients()) list.RemoveClient(client.pClient);
        };
        send(*query);
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        if (query->State() == CQueryDBProc::kFinished) {
            for (const auto& follow : follows) {
                if (std::shared_ptr<CQueryDBProc> old = FindLocked(follow->Type(), follow->P1(), follow->P2());
                    old && old != follow)
                    std::erase(m_allQueries, old);
                if (!FindLocked(follow->Type(), follow->P1(), follow->P2())) m_allQueries.push_back(follow);
                send(*follow);
            }
            save = true;
        } else if (query->State() == CQueryDBProc::kCancelled) {
            m_pendingQueries.push_back(query);
        } else {
            if (std::find(m_pendingQueries.begin(), m_pendingQueries.end(), query) != m_pendingQueries.end())
                AssertWrap("escientmp3", 140);
            std::erase(m_allQueries, query);
        }
    }
    if (save) SaveQueryCache();
    bool artQueued;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        artQueued = !m_artQueue.empty();
    }
    if (!artQueued && m_pollTimer.Elapsed() > kPollMs) {
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            m_artQueue.push_back(std::make_unique<CGetPlayModeProc>());
        }
        m_pollTimer.Restart();
    }
}

void CEscientMP3::LoadQueryCache() {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    DiscardQueries();
    CQMFile file(CQMString(FileName().c_str()));
    if (!file.Open(CQMFile::kRead)) return;
    std::int32_t format = 0, count = 0;
    if (!file.ReadInt(format) || !file.ReadInt(count)) return;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<CQueryDBProc> query = CQueryDBProc::ReadCached(&file, format);
        if (!query) {
            Trace("the query cache %s could not be read whole", FileName().c_str());
            return;
        }
        m_allQueries.push_back(std::move(query));
    }
}

void CEscientMP3::SaveQueryCache() {
    std::vector<std::shared_ptr<CQueryDBProc>> finished;
    {
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        for (const auto& query : m_allQueries)
            if (query->State() == CQueryDBProc::kFinished) finished.push_back(query);
    }
    std::error_code error;
    std::filesystem::create_directories(platform::MapPath(kDataFolder), error);
    CQMFile file(CQMString(FileName().c_str()));
    if (!file.Open(CQMFile::kWrite) || !file.WriteInt(kCacheFormat) ||
        !file.WriteInt(static_cast<std::int32_t>(finished.size())))
        return;
    for (const auto& query : finished)
        if (!query->Write(&file, kCacheFormat)) return;
}

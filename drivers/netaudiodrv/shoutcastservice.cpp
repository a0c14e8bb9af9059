/*
 * Answers the panels' browses from a cached tree of directory lists, edits the favourites held by
 * CRadioServer, and starts and stops the stream processor. The high byte of an id picks the route:
 * favourites are answered at once, while directory ids go to BrowseDirectory, which replies from a
 * loaded node or parks the request on the node and queues it. The worker fills nodes through
 * FetchNode, and OnIdle later answers the parked requests. Browsing, loading and delivery share
 * the tree under m_lock; the playing figures have their own mutex, since the stream processor's
 * threads report them.
 */
#include "drivers/netaudiodrv/shoutcastservice.h"

#include <cstring>
#include <vector>

#include "common/localstring.h"
#include "common/qmmsg.h"
#include "drivers/netaudiodrv/netaudioservices.h"
#include "drivers/netaudiodrv/shoutcastanswers.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/audio/getcdart.h"
#include "varkel/audio/mp3source.h"
#include "varkel/audio/playlistsink.h"
#include "varkel/audio/radioserver.h"
#include "varkel/links/httpexchange.h"
#include "varkel/links/httpheader.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr int kTypeAllGenres = 1;
constexpr int kTypePrimaryGenre = 2;
constexpr int kTypeGenre = 3;
constexpr int kTypeStation = 4;
constexpr int kTypeStationAction = 6;
constexpr int kTypeFavoriteGenre = 7;
constexpr int kTypeFavoriteStation = 8;
constexpr int kTypeFavoriteRemove = 9;
constexpr int kIdMask = 0xffffff;
constexpr int kListKind = 1;
constexpr int kStationKind = 3;
constexpr int kStopPlayer = 2000;
// The MP3 source's mode for a live station.
constexpr int kStationMode = 3001;

int TypeOf(int id) { return (id >> 24) & 0xff; }
void PutEntry(CQMMSG& reply, int id, int kind, const CQMString& title) {
    reply.PutInt(id);
    reply.PutInt(kind);
    reply.PutString(title);
}
void PutStep(CQMMSG& reply, int id, const CQMString& title) {
    reply.PutInt(id);
    reply.PutString(title);
}
void Send(CServerClient* client, std::int16_t sinkId, CQMMSG& reply) {
    if (client) CServerHost::SendToClient(client, sinkId, reply);
}

CQMString Dictionary(const char* key) { return LoadLocalString(key, "Media", 0); }

std::string Query(const std::string& value) { return CGetCDArt::URLEncode(value, 0); }

}  // namespace

CInternetAudioServiceShoutCast::CInternetAudioServiceShoutCast(CAudioSystem* system)
    : CInternetAudioServiceDirect(CQMString("InternetAudioServiceShoutCast"), kShoutCastService, system) {
    while (NStringConfigs() > 0) RemoveStringConfig(0);
    // The inherited entries are gone by now, so the developer id lands at index 0, where Read and
    // DeveloperId look for it.
    AddStringConfig(std::make_unique<CStringConfig>(CQMString(kDeveloperIdConfig), CQMString(kDefaultDeveloperId), 1));
    Settings().Declare(kDirectoryHostSetting, "");
    Settings().Declare(kStationHostSetting, "");
    Settings().Declare(kMarkerSetting, kDefaultMarker);
    auto processor = std::make_unique<CStreamProcessorShoutCast>(this);
    // The plain pointer has to be taken before the move below, which leaves the local one empty.
    m_pProcessor = processor.get();
    SetStreamProcessor(std::move(processor));
}

// The worker goes before the tree whose nodes it fetches.
CInternetAudioServiceShoutCast::~CInternetAudioServiceShoutCast() {
    if (m_pWorker) m_pWorker->Stop();
    m_pWorker.reset();
    m_pRoot.reset();
}

int CInternetAudioServiceShoutCast::Read(CQMFile* file, int version) {
    const int result = CInternetAudioServiceDirect::Read(file, version);
    // A key that was read back empty is replaced at once, so the configuration itself shows the
    // default rather than a blank.
    if (CStringConfig* key = StringConfig(0); key && key->Value().GetLength() == 0)
        key->SetValue(CQMString(kDefaultDeveloperId));
    return result;
}

std::string CInternetAudioServiceShoutCast::DeveloperId() const {
    std::string key = NarrowText(GetStringConfig(0));
    return key.empty() ? kDefaultDeveloperId : key;
}

void CInternetAudioServiceShoutCast::OnIdle() {
    // When the lock is not obtained, the finished nodes stay with the worker until a later pass;
    // the base class's idle work runs either way.
    if (m_lock.QMLockSilent(__FILE__, __LINE__)) {
        if (m_pWorker) {
            for (CShoutcastData* node : m_pWorker->TakeFinished()) {
                // A list that could not be fetched keeps its panels waiting for the next fetch.
                if (!node->IsLoaded()) continue;
                // A panel may have gone while its list was being fetched, so each stored client
                // pointer is checked with the host before it is used. TakePending has already
                // emptied the node, so the request of a vanished client is simply dropped.
                for (const CShoutcastData::CRequest& request : node->TakePending())
                    if (CServerHost::IsExistingClient(request.client)) SendList(*node, request.client, request.sinkId);
            }
            // Dropping the stopped worker lets QueueNode make a new one, and lets BrowseDirectory
            // discard an old tree, which it does only while no worker exists.
            if (!m_pWorker->IsRunning()) m_pWorker.reset();
        }
        m_lock.QMUnlock();
    }
    CInternetAudioServiceDirect::OnIdle();
}

int CInternetAudioServiceShoutCast::BrowseList(int listId, int itemId, CServerClient* client, std::int16_t sinkId, int,
                                                const CQMString&, int) {
    // An item id of 0 asks for the list itself. In the ids of favourite stations, bits 12 to 23
    // hold the genre's index and the low 12 bits the station's: 0x8003005 is station 5 of genre 3.
    const int id = itemId ? itemId : listId;
    const int genre = (id >> 12) & 0xfff;
    const int station = id & 0xfff;
    switch (TypeOf(id)) {
        case 0: SendRoot(client, sinkId); break;
        case kTypeFavoriteGenre:
        case kTypeFavoriteStation: {
            CQMMSG reply(sinkId, kBrowseReply);
            reply.PutInt(0);
            // A favourite genre's id has its index in the low 24 bits, unshifted: 0x7000002 is
            // genre 2. For an index that is not there the writers add nothing, and the reply holds
            // just its leading 0.
            if (TypeOf(id) == kTypeFavoriteGenre)
                WriteFavoriteGenre(reply, id & kIdMask);
            else
                WriteFavoriteStation(reply, genre, station);
            Send(client, sinkId, reply);
            break;
        }
        case kTypeFavoriteRemove: {
            const std::optional<CGenre> favorite = CRadioServer::Instance().Genre(genre);
            const CStation* chosen = favorite ? favorite->Station(station) : nullptr;
            // An index that names no station ends the browse without a reply; after a removal the
            // panel is taken back to the root, whose favourite genres are read afresh.
            if (!chosen) break;
            CRadioServer::Instance().DeleteStationFromFavorites(*chosen);
            SendRoot(client, sinkId);
            break;
        }
        default: BrowseDirectory(client, sinkId, id); break;
    }
    return 1;
}

void CInternetAudioServiceShoutCast::SendRoot(CServerClient* client, std::int16_t sinkId) {
    CQMMSG reply(sinkId, kBrowseReply);
    reply.PutInt(0);
    reply.PutInt(1);
    PutStep(reply, 0, CQMString(kRootTitle));
    const CRadioServer& favorites = CRadioServer::Instance();
    std::vector<CGenre> genres;
    // Genre returns nothing past the last index, which ends the loop. The genres are collected
    // first because the reply carries the count ahead of the entries.
    for (int g = 0; const std::optional<CGenre> genre = favorites.Genre(g); ++g) genres.push_back(*genre);
    // Must match the entries written below: a heading and "All Genres", then, if there are
    // favourites, a second heading and one entry per genre. Three favourite genres make 2 + 1 + 3
    // = 6, none makes 2.
    reply.PutInt(2 + (genres.empty() ? 0 : 1 + static_cast<int>(genres.size())));
    PutEntry(reply, 0, kHeadingKind, Dictionary("SHOUTcast Directory"));
    PutEntry(reply, kAllGenres, kListKind, Dictionary("All Genres"));
    if (!genres.empty()) PutEntry(reply, 0, kHeadingKind, Dictionary("My Stations"));
    for (int g = 0; g < static_cast<int>(genres.size()); ++g) PutEntry(reply, kFavoriteGenre + g, kListKind, genres[static_cast<std::size_t>(g)].Name());
    Send(client, sinkId, reply);
}

bool CInternetAudioServiceShoutCast::WriteFavoriteGenre(CQMMSG& reply, int g) {
    const std::optional<CGenre> genre = CRadioServer::Instance().Genre(g);
    // Checked before anything is written, so a false result leaves the reply as it came.
    if (!genre) return false;
    reply.PutInt(2);
    PutStep(reply, 0, CQMString(kRootTitle));
    PutStep(reply, kFavoriteGenre + g, genre->Name());
    reply.PutInt(genre->NStations());
    // Each entry's id packs both indexes, the factor 4096 being the shift by 12 that BrowseList
    // undoes: station 7 of genre 2 gets 0x8000000 + 8192 + 7 = 0x8002007.
    for (int s = 0; s < genre->NStations(); ++s)
        PutEntry(reply, kFavoriteStation + g * 4096 + s, kStationKind, genre->Station(s)->Name());
    return true;
}

bool CInternetAudioServiceShoutCast::WriteFavoriteStation(CQMMSG& reply, int g, int s) {
    const std::optional<CGenre> genre = CRadioServer::Instance().Genre(g);
    const CStation* station = genre ? genre->Station(s) : nullptr;
    if (!station) return false;
    // The remove id carries both indexes, so when the panel picks the entry, BrowseList finds the
    // station again from the id alone.
    const int remove = kFavoriteRemove + g * 4096 + s;
    reply.PutInt(3);
    PutStep(reply, 0, CQMString(kRootTitle));
    PutStep(reply, kFavoriteGenre + g, genre->Name());
    PutStep(reply, remove, station->Name());
    reply.PutInt(1);
    PutEntry(reply, remove, kListKind, Dictionary("Remove from My Stations"));
    return true;
}

void CInternetAudioServiceShoutCast::SendStationDetails(const CShoutcastData& station, CServerClient* client,
                                                        std::int16_t sinkId) {
    const int id = station.ID() & kIdMask;
    // A temporary node takes the station's place in the reply. Its parent pointer gives WriteList
    // the path from the root, but it is not among the parent's children, so Find never meets it.
    CShoutcastData details(kStationDetails + id, Dictionary("Add"), station.Parent());
    const bool favorite = CRadioServer::Instance().StationInFavorites(station.Name());
    // The child keeps the station's low 24 bits under the action type, from which BrowseDirectory
    // gets back to the station.
    details.AddChild(kStationAction + id, Dictionary(favorite ? "Remove from My Stations" : "Add to My Stations"));
    SendList(details, client, sinkId);
}

// Favourites are matched by the station's name, not by its id. Afterwards the panel gets the
// genre's station list again; a station without a parent can only be removed, and no list is sent
// for it.
void CInternetAudioServiceShoutCast::ToggleFavorite(const CShoutcastData& station, CServerClient* client,
                                                    std::int16_t sinkId) {
    CRadioServer& favorites = CRadioServer::Instance();
    const CShoutcastData* genre = station.Parent();
    if (favorites.StationInFavorites(station.Name()))
        favorites.DeleteStationFromFavorites(station.Name());
    else if (genre)
        favorites.AddStationToFavorites(genre->Name(), station.Name());
    if (genre) SendList(*genre, client, sinkId);
}

void CInternetAudioServiceShoutCast::BrowseDirectory(CServerClient* client, std::int16_t sinkId, int id) {
    CQMCriticalLock hold(m_lock, __FILE__, __LINE__);
    // An old tree goes only when the top list is asked for and no worker exists, because the
    // worker is handed plain pointers to its nodes. The limit itself is still accepted: at 60000
    // ms the tree stays, at 60001 ms it is dropped.
    if (id == kAllGenres && m_pRoot && m_pRoot->AgeMs() > kTreeMaxAgeMs && !m_pWorker) m_pRoot.reset();
    // A missing root is made and queued whatever id was asked for. An id from deeper down is then
    // not found in the new tree and gets no answer until the lists above it have been browsed
    // again.
    if (!m_pRoot) {
        m_pRoot = std::make_unique<CShoutcastData>(kAllGenres, Dictionary("All Genres"), nullptr);
        QueueNode(m_pRoot.get());
    }
    // An action id names no node, so the station with the same low 24 bits is looked up: 0x6000123
    // leads to 0x4000123.
    if (TypeOf(id) == kTypeStationAction) {
        if (const CShoutcastData* station = m_pRoot->Find(kStation + (id & kIdMask))) ToggleFavorite(*station, client, sinkId);
        return;
    }
    CShoutcastData* node = m_pRoot->Find(id);
    if (node && node->Type() == kTypeStation) {
        SendStationDetails(*node, client, sinkId);
        return;
    }
    // Ids the tree does not hold, and details lists, get no answer.
    if (!node || node->Type() > kTypeGenre) return;
    if (node->IsLoaded()) {
        SendList(*node, client, sinkId);
        return;
    }
    // Both steps happen under the one lock, which FetchNode needs for loading and OnIdle for
    // delivery, so the list cannot be delivered before the request is parked. A browse without a
    // client still starts the fetch.
    QueueNode(node);
    if (client) node->AddPending(client, sinkId);
}

// Callers hold m_lock, since WriteList walks parents and children that the worker's Load could be
// changing.
void CInternetAudioServiceShoutCast::SendList(const CShoutcastData& node, CServerClient* client, std::int16_t sinkId) {
    if (!client) return;
    CQMMSG reply(sinkId, kBrowseReply);
    reply.PutInt(0);
    node.WriteList(reply, CQMString(kRootTitle));
    CServerHost::SendToClient(client, sinkId, reply);
}

void CInternetAudioServiceShoutCast::QueueNode(CShoutcastData* node) {
    if (!m_pWorker) m_pWorker = std::make_unique<CShoutcastWorkerThread>(this);
    m_pWorker->Queue(node);
}

std::string CInternetAudioServiceShoutCast::RequestPath(const CShoutcastData& node) const {
    // The node's type chooses the query. A primary genre is asked for by number, the low 24 bits
    // of its id, so 0x2000019 sends parentid=25; a genre's stations are searched for by the
    // genre's name instead.
    const std::string key = Query(DeveloperId());
    switch (node.Type()) {
        case kTypeAllGenres: return "/genre/primary?k=" + key + "&f=json";
        case kTypePrimaryGenre:
            return "/genre/secondary?parentid=" + std::to_string(node.ID() & kIdMask) + "&k=" + key + "&f=json";
        case kTypeGenre: return "/legacy/genresearch?k=" + key + "&genre=" + Query(NarrowText(node.Name()));
        default: return {};
    }
}

std::optional<std::string> CInternetAudioServiceShoutCast::DirectoryBody(const std::string& path) {
    const std::string host = Settings().Text(kDirectoryHostSetting);
    if (host.empty()) {
        Trace("the setting \"%s\" is empty: nothing is asked of the directory", kDirectoryHostSetting);
        return std::nullopt;
    }
    CHTTPHeader header;
    header.request = "GET " + path;
    header.host = host;
    header.accept = "*/*";
    header.userAgent = "KEVA QX Controller";
    header.connection = "close";
    std::string traced = path;
    // The key has to be encoded just as in the path, or the search would miss it and the trace
    // would show it.
    const std::string key = "k=" + Query(DeveloperId());
    if (const std::size_t at = traced.find(key); at != std::string::npos) traced.replace(at, key.size(), "k=****");
    Trace("GET %s", traced.c_str());
    const std::unique_ptr<CHTMLPage> page(DoHTTPExchange(CQMString(host.c_str()), header.CreateString().c_str(), nullptr, 80, 80));
    if (!page) return std::nullopt;
    const std::string_view reply(page->Data(), static_cast<std::size_t>(page->NBytes()));
    // Header and body part at the first blank line, whose four characters are skipped; a reply
    // without one counts as no answer. The body is returned as a copy because the view reads the
    // page, which is freed on return.
    const std::size_t blank = reply.find("\r\n\r\n");
    if (blank == std::string_view::npos) return std::nullopt;
    return std::string(reply.substr(blank + 4));
}

std::optional<std::string> CInternetAudioServiceShoutCast::StationSearch(const std::string& name) {
    // Each word encoded, the spaces kept as "+".
    std::string words;
    // The "<=" allows a last pass at the very end of the name, so a trailing space still yields
    // its "+" followed by an empty word. "A B" becomes "A+B".
    for (std::size_t at = 0; at <= name.size();) {
        std::size_t end = name.find(' ', at);
        if (end == std::string::npos) end = name.size();
        if (at > 0) words += '+';
        words += Query(name.substr(at, end - at));
        at = end + 1;
    }
    return DirectoryBody("/legacy/stationsearch?k=" + Query(DeveloperId()) + "&search=" + words);
}

std::string CInternetAudioServiceShoutCast::TuneInPath(int id) const {
    return "/sbin/tunein-station.pls?id=" + std::to_string(id) + "&k=" + Query(DeveloperId());
}

bool CInternetAudioServiceShoutCast::FetchNode(CShoutcastData* node) {
    const std::string path = RequestPath(*node);
    if (path.empty()) return false;
    // The exchange runs without the lock, so panels can browse while the directory is slow. Until
    // the lock is taken, only the node's constant id and name are read, and BrowseDirectory keeps
    // the tree as long as a worker exists.
    const std::optional<std::string> answer = DirectoryBody(path);
    if (!answer) return false;
    const std::string_view body = *answer;
    std::vector<CShoutcastData::CEntry> entries;
    // Children are one type above their list: a primary genre (2) gives the base 0x3000000, so a
    // sub-genre numbered 25 gets the id 0x3000019.
    const int base = (node->Type() + 1) << 24;
    // A station list may be empty and still counts as loaded. A genre list without entries is a
    // failure that leaves the node unloaded, so the next browse queues it again.
    if (node->Type() == kTypeGenre) {
        ParseShoutcastStations(body, Settings().Text(kMarkerSetting), base, &entries);
    } else {
        Trace("%.*s", static_cast<int>(body.size()), body.data());
        if (!ParseShoutcastGenres(body, base, &entries) || entries.empty()) return false;
    }
    // The panels' browses read the tree under the lock.
    CQMCriticalLock hold(m_lock, __FILE__, __LINE__);
    // A node can be handed to the worker twice, as BrowseDirectory does with a new root; without
    // this test the second fetch would append the same children again.
    if (!node->IsLoaded()) node->Load(entries);
    return true;
}

void CInternetAudioServiceShoutCast::StopService() {
    CInternetAudioServiceDirect::StopService();
    // This blanks the station, so PlayListItem has to call StopService before it copies the new
    // station in, not after.
    m_pProcessor->Station() = CStation();
    if (AudioSystem()) AudioSystem()->MP3Source().SetMode(kPlaylistMode, nullptr);
}

int CInternetAudioServiceShoutCast::HandlePlaylistCommand(int command, int value) {
    switch (command) {
        // Unlike StopService, this branch does not blank the station itself, so a play command
        // that follows needs no new choice from a panel.
        case kStopCommand:
            if (AudioSystem()) AudioSystem()->PlayerCommand(kStopPlayer);
            m_pProcessor->Stop();
            Playlist().SetState(CDBPlaylist::kStopRequested);
            return 1;
        case kPlayCommand:
            m_pProcessor->Start(kStationMode);
            Playlist().SetState(CDBPlaylist::kPlaying);
            return 1;
        default: return CInternetAudioServiceDirect::HandlePlaylistCommand(command, value);
    }
}

int CInternetAudioServiceShoutCast::PlayListItem(int listId, int itemId, CServerClient*, std::int16_t) {
    // A playlist already in kStopRequested has had its player and processor stopped, so the
    // teardown is skipped.
    if (Playlist().State() != CDBPlaylist::kStopRequested) {
        if (AudioSystem()) {
            AudioSystem()->PlayerCommand(kStopPlayer);
            AudioSystem()->ClearMP3Stream();
        }
        m_pProcessor->Stop();
        Playlist().SetState(CDBPlaylist::kStopRequested);
    }
    StopService();
    // The player is this service's now: the one that held it stops its stream.
    if (CAudioSystem* system = AudioSystem()) system->SetActiveService(this);
    CStation station;
    // The type of the list, not of the item, tells the two sources apart: from a station list or
    // an action list the item is looked up in the tree, from other lists its low 24 bits are read
    // as favourite indexes. When nothing is found the result is 0, with the earlier stream already
    // stopped.
    const int type = TypeOf(listId);
    if (type == kTypeGenre || type == kTypeStationAction) {
        CQMString name;
        {
            // The node belongs to the tree, so its name is copied while the lock is held and the
            // node is not used afterwards.
            CQMCriticalLock hold(m_lock, __FILE__, __LINE__);
            const CShoutcastData* node = m_pRoot ? m_pRoot->Find(itemId) : nullptr;
            if (!node) return 0;
            name = node->Name();
        }
        station = CStation(name, CQMString(StationHost().c_str()), CQMString(TuneInPath(itemId & kIdMask).c_str()));
    } else {
        const std::optional<CGenre> genre = CRadioServer::Instance().Genre((itemId >> 12) & 0xfff);
        const CStation* favorite = genre ? genre->Station(itemId & 0xfff) : nullptr;
        if (!favorite) return 0;
        station = *favorite;
    }
    // The station has to be in place before Start, because the listener thread reads it as soon as
    // it runs.
    m_pProcessor->Station().CopyDataFrom(station);
    m_pProcessor->Start(kStationMode);
    Playlist().SetState(CDBPlaylist::kPlaying);
    return 1;
}

int CInternetAudioServiceShoutCast::UpdateNowPlaying(const std::string& title, const std::string& artist, const std::string& status,
                                                     int frameRate, int measuredRate, int third, int percent, int colour) {
    int changed = 0;
    bool newTitle = false;
    {
        std::lock_guard lock(m_nowPlayingLock);
        CNowPlaying& now = m_nowPlaying;
        // A repeated title is no change, whereas a non-empty artist or status counts as one even
        // when it equals the stored text.
        if (!title.empty()) {
            newTitle = title != now.title;
            changed = newTitle;
            now.title = title;
        }
        if (!artist.empty()) {
            now.artist = artist;
            changed = 1;
        }
        if (!status.empty()) {
            now.status = status;
            changed = 1;
        }
        for (auto [value, stored] : {std::pair{frameRate, &now.frameRate}, {measuredRate, &now.measuredRate}, {third, &now.third}}) {
            // A negative figure means "not reported". An equal one is no change, so reports that
            // come with every frame do not each cause a broadcast.
            if (value >= 0 && value != *stored) {
                *stored = value;
                changed = 1;
            }
        }
        // The colour is taken only together with a percent; a report of figures alone leaves both
        // as they were.
        if (percent >= 0) {
            now.percent = percent;
            now.colour = colour;
            changed = 1;
        }
    }
    // The zones are told after the mutex is released: it is not recursive, so a call that led back
    // into this service's state under it would lock it twice.
    if (newTitle) {
        CSystem* system = CSystem::Instance();
        for (int i = 0; system && i < system->NAudioZoneCtlr(); ++i)
            if (CAudioZoneCtlr* zone = system->AudioZoneCtlr(i)) zone->SourceInfo(AudioSystem(), CQMString(artist.c_str()), CQMString(title.c_str()));
    }
    return changed;
}

int CInternetAudioServiceShoutCast::HandleUpdateSink(CPlaylistSink* sink) {
    if (!sink) return 0;
    CNowPlaying now;
    {
        // The copy gives the sink one consistent set of values, and the calls into the sink then
        // run without the mutex.
        std::lock_guard lock(m_nowPlayingLock);
        now = m_nowPlaying;
    }
    sink->OnClear();
    sink->OnLine1(CQMString(now.artist.c_str()));
    sink->OnLine2(CQMString(now.title.c_str()));
    sink->OnProgress(now.percent);
    sink->OnPlayState(Playlist().State() == CDBPlaylist::kPlaying ? 1 : 0);
    return 1;
}

int CInternetAudioServiceShoutCast::HandleGetState(CQMMSG* reply) {
    if (!reply) return 0;
    CNowPlaying now;
    {
        std::lock_guard lock(m_nowPlayingLock);
        now = m_nowPlaying;
    }
    // With the processor stopped, the panel gets blank figures and "Stopped". Only the local copy
    // is changed; the stored figures stay.
    if (!m_pProcessor->IsRunning()) {
        now = CNowPlaying();
        now.status = NarrowText(Dictionary("Stopped"));
        now.colour = 0x8080;
    }
    const CQMString name = m_pProcessor->Station().Name();
    reply->PutInt(kStationMode);
    reply->PutString(name);
    reply->PutString(CQMString(now.title.c_str()));
    reply->PutString(CQMString(now.artist.c_str()));
    reply->PutString(CQMString(now.status.c_str()));
    reply->PutInt(now.frameRate);
    reply->PutInt(now.measuredRate);
    reply->PutInt(now.third);
    reply->PutInt(now.percent);
    reply->PutColor(static_cast<COLORREF>(now.colour));
    reply->PutInt(CRadioServer::Instance().StationInFavorites(name) ? 1 : 0);
    return 1;
}

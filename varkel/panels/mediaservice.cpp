#include "varkel/panels/mediaservice.h"

#include "common/qmmsg.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/audiozonerecords.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/audio/dbquery.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/servicerequest.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgServiceBrowse = 4052;
constexpr std::int16_t kMsgServiceReply = 4053;
constexpr std::int16_t kMsgTrackDetails = 4062;
constexpr std::int16_t kMsgListRequest = 4064;
constexpr std::int16_t kMsgRowRequest = 4066;
constexpr std::int16_t kMsgItemCommand = 4316;
constexpr std::int16_t kMsgLibraryQuery = 4318;
constexpr std::int16_t kMsgDeleteTrack = 4322;
constexpr std::int16_t kMsgClearQueue = 4324;
constexpr std::int16_t kMsgPlayTrack = 4330;
constexpr std::int16_t kMsgDeletePlaylist = 4338;
constexpr std::int16_t kMsgRenamePlaylist = 4340;
constexpr std::int16_t kMsgGenres = 4350;
constexpr std::int16_t kMsgGenreChoice = 4352;
constexpr std::int16_t kMsgRandomPlay = 4354;
constexpr std::int16_t kMsgAddToPlaylist = 4356;
constexpr std::int16_t kMsgEditPlaylist = 4358;
constexpr std::int16_t kMsgSavePlaylist = 4360;

constexpr std::int16_t kServed[] = {kMsgServiceBrowse, kMsgTrackDetails, kMsgListRequest, kMsgRowRequest,
                                    kMsgItemCommand, kMsgLibraryQuery, kMsgDeleteTrack, kMsgClearQueue,
                                    kMsgPlayTrack, kMsgDeletePlaylist, kMsgRenamePlaylist, kMsgGenres,
                                    kMsgGenreChoice, kMsgRandomPlay, kMsgAddToPlaylist, kMsgEditPlaylist,
                                    kMsgSavePlaylist};

// The browse lists' views: all songs (the tracks page's), the playlists, the genres.
constexpr int kViewSongs = 0;
constexpr int kViewPlaylists = 6;
constexpr int kViewGenres = 13;
// The playlist id of a new playlist (4360).
constexpr int kNewPlaylist = 32767;
// 4053's status for a service the system does not have.
constexpr int kNoService = 1;

CAudioSystem* SystemById(int id) {
    CSystem* system = CSystem::Instance();
    return system ? dynamic_cast<CAudioSystem*>(system->ComponentByID(id)) : nullptr;
}

// The details of a queue entry (4063): artist and album, title, length in seconds, status.
void PutDetails(CQMMSG& answer, const CDBPlaylistItem* item) {
    answer.PutString(CQMString(item ? item->artist.c_str() : ""));
    answer.PutString(CQMString(item ? item->album.c_str() : ""));
    answer.PutString(CQMString(item ? item->title.c_str() : ""));
    answer.PutInt(item ? item->timeMs / 1000 : 0);
    answer.PutInt(0);
}

// The playlist the list of playlists holds at the row, when the system has that list.
bool NamesPlaylist(CAudioSystem& system, int row) {
    std::shared_ptr<CDBQuery> playlists = system.FindQuery(kViewPlaylists, 0, 0);
    return playlists && playlists->Data(row) != nullptr;
}

}  // namespace

CMediaService::CMediaService(CAudioZoneService& zones) : m_worker(zones.Worker()) {}

std::vector<std::int16_t> CMediaService::Records() const { return {std::begin(kServed), std::end(kServed)}; }

CAudioSystem* CMediaService::SystemOfZone(int zoneId) {
    CAudioZone* zone = CAudioServer::Instance()->ZoneByID(zoneId);
    if (!zone || zonerecords::CurrentSourceID(*zone) == zonerecords::kNone) return nullptr;
    return dynamic_cast<CAudioSystem*>(zone->ActiveComponent());
}

CAudioSystem* CMediaService::SystemOfSource(int sourceId) {
    CSystem* system = CSystem::Instance();
    for (int c = 0, n = system ? system->NAudioZoneCtlr() : 0; c < n; ++c)
        if (CAudioSource* source = system->AudioZoneCtlr(c)->SourceByID(sourceId))
            return source->SysCompID() == CAudioSource::kNoComponent ? nullptr : SystemById(source->SysCompID());
    return nullptr;
}

void CMediaService::ClientGone(CServerClient* client) {
    CSystem* system = CSystem::Instance();
    if (!system) return;
    for (CSystemComponent* component : system->Components())
        if (auto* media = dynamic_cast<CAudioSystem*>(component)) media->ClientGone(client);
}

void CMediaService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    CServiceRequest request{&link.Client(), record, record.MessageID()};
    switch (request.id) {
        case kMsgListRequest:
            return List(link, request);
        case kMsgRowRequest:
            return Row(link, request);
        case kMsgTrackDetails:
            return TrackDetails(link, request);
        case kMsgItemCommand:
        case kMsgLibraryQuery:
            return Play(link, request);
        case kMsgDeleteTrack:
        case kMsgClearQueue:
        case kMsgPlayTrack:
            return Queue(link, request);
        case kMsgSavePlaylist:
            return SavePlaylist(link, request);
        case kMsgGenres:
            return Genres(link, request);
        case kMsgGenreChoice:
        case kMsgRandomPlay:
            return Bad(link, request, "chooses genres for random play, which no media system takes");
        case kMsgServiceBrowse:
            return Browse(link, request);
        default:
            return Playlist(link, request);
    }
}

void CMediaService::Later(CServiceRequest& request, int systemId, std::function<bool(CAudioSystem&, CQMMSG*)> job,
                          std::int16_t answerId) {
    CServerClient* client = request.client;
    const std::int16_t sender = request.record.SenderID();
    m_worker.Post([client, sender, systemId, answerId, job = std::move(job)] {
        CAudioSystem* system = SystemById(systemId);
        if (!system) return;
        CQMMSG answer(sender, answerId);
        if (job(*system, answerId ? &answer : nullptr) && answerId) CServerHost::SendToClient(client, sender, answer);
    });
}

void CMediaService::Bad(CClientLink& link, CServiceRequest& request, const char* why, bool refuse) {
    request.Fault(m_faults, why);
    if (!refuse) return;
    CQMMSG none(request.record.SenderID(), CClientLink::kMsgRefused);
    link.Send(none);
}

// 4064 {view, a, b, source id}: the list's size comes when the system has it loaded (4065), its
// loading progress before (4010). A system without lists answers an empty one.
void CMediaService::List(CClientLink& link, CServiceRequest& request) {
    std::int32_t view = 0, a = 0, b = 0, sourceId = 0;
    if (!request.GetInts({&view, &a, &b, &sourceId})) return Bad(link, request, "cut short", true);
    CAudioSystem* system = SystemOfSource(sourceId);
    if (!system) return Bad(link, request, "names no source fed by a media system", true);
    CServerClient* client = request.client;
    const std::int16_t sink = request.record.SenderID();
    Later(request, system->ID(), [client, sink, view, a, b](CAudioSystem& media, CQMMSG*) {
        // A client gone while the job waited leaves nothing behind in the system's lists.
        if (!CServerHost::IsExistingClient(client)) return false;
        if (!media.HandleSortRequest(view, a, b, 0, client, sink, 0)) {
            CDBQuery none(view, a, b, 0, 0);
            none.SendResults({client, sink, 0, 0}, nullptr);
        }
        return false;
    });
}

// 4066 {view, a, b, row, source id[, art flag]}: the row of the list the system holds, numbered
// as its size counted them. The picture of a cover view's row is not sent: no system here has
// one to give.
void CMediaService::Row(CClientLink& link, CServiceRequest& request) {
    std::int32_t view = 0, a = 0, b = 0, row = 0, sourceId = 0;
    if (!request.GetInts({&view, &a, &b, &row, &sourceId})) return Bad(link, request, "cut short", true);
    CAudioSystem* system = SystemOfSource(sourceId);
    if (!system) return Bad(link, request, "names no source fed by a media system", true);
    std::shared_ptr<CDBQuery> list = system->FindQuery(view, a, b);
    if (!list) return Bad(link, request, "asks for a row of a list the system does not hold");
    if (!list->SendRow(request.client, request.record.SenderID(), row))
        Bad(link, request, "asks for a row past the list's end");
}

// 4062 {0, 0, 0, position, source id}: the queue entry's details; empty for a source without a
// queue or a position past its end.
void CMediaService::TrackDetails(CClientLink& link, CServiceRequest& request) {
    std::int32_t skipped = 0, position = 0, sourceId = 0;
    const bool whole = request.GetInts({&skipped, &skipped, &skipped, &position, &sourceId});
    CAudioSystem* system = whole ? SystemOfSource(sourceId) : nullptr;
    CDBPlaylist* queue = system ? system->PlayQueue() : nullptr;
    const std::optional<CDBPlaylistItem> item = queue ? queue->Item(position) : std::nullopt;
    if (queue && !item) request.Fault(m_faults, "names a queue position out of range");
    CQMMSG answer(request.record.SenderID(), static_cast<std::int16_t>(kMsgTrackDetails + 1));
    PutDetails(answer, item ? &*item : nullptr);
    link.Send(answer);
}

// 4318 {zone, view, a, b, index, play, source id} and the tracks page's 4316 {zone, row id,
// second id, value, play}: what the row stands for plays now or joins the queue.
void CMediaService::Play(CClientLink& link, CServiceRequest& request) {
    std::int32_t zoneId = 0, view = kViewSongs, a = 0, b = 0, index = 0, play = 0;
    const bool whole = request.id == kMsgLibraryQuery ? request.GetInts({&zoneId, &view, &a, &b, &index, &play})
                                                      : request.GetInts({&zoneId, &a, &b, &index, &play});
    if (!whole) return Bad(link, request, "cut short");
    CAudioSystem* system = SystemOfZone(zoneId);
    if (!system) return Bad(link, request, "names no zone playing a media system");
    // The tracks page's row stands in the list of all songs by its value.
    if (request.id == kMsgItemCommand) a = b = 0;
    Later(request, system->ID(), [view, a, b, index, play](CAudioSystem& media, CQMMSG*) {
        media.HandleAddSortItem(view, a, b, index, play != 0);
        return false;
    });
}

// 4330 {zone, row} plays the queue's entry, 4322 {zone, row} takes it out, 4324 {zone} empties
// the queue.
void CMediaService::Queue(CClientLink& link, CServiceRequest& request) {
    std::int32_t zoneId = 0, row = 0;
    const bool whole = request.id == kMsgClearQueue ? request.GetInts({&zoneId}) : request.GetInts({&zoneId, &row});
    if (!whole) return Bad(link, request, "cut short");
    CAudioSystem* system = SystemOfZone(zoneId);
    CDBPlaylist* queue = system ? system->PlayQueue() : nullptr;
    if (!queue) return Bad(link, request, "names no zone playing a media system with a queue");
    if (request.id != kMsgClearQueue && !queue->Item(row)) return Bad(link, request, "names a queue position out of range");
    const std::int16_t id = request.id;
    Later(request, system->ID(), [id, row](CAudioSystem& media, CQMMSG*) {
        if (id == kMsgPlayTrack) media.HandlePlayTrack(row);
        else if (id == kMsgDeleteTrack) media.HandleRemoveItem(row);
        else media.HandleRemoveAll();
        return false;
    });
}

// The playlists page's edits: 4338 {playlist, zone} deletes (answered 4339), 4340 {zone,
// playlist, name} renames (answered 4341 with the playlist's row), 4356 {zone, playlist, view, a,
// b, index} adds what a row stands for, 4358 {zone, playlist, row, operation} takes out (0) or
// moves up (1) or down (2) a song of it.
void CMediaService::Playlist(CClientLink& link, CServiceRequest& request) {
    const bool awaited = request.id == kMsgDeletePlaylist || request.id == kMsgRenamePlaylist;
    std::int32_t zoneId = 0, playlist = 0, view = 0, a = 0, b = 0, index = 0, operation = 0;
    CQMString name;
    bool whole = false;
    switch (request.id) {
        case kMsgDeletePlaylist: whole = request.GetInts({&playlist, &zoneId}); break;
        case kMsgRenamePlaylist: whole = request.GetInts({&zoneId, &playlist}) && request.record.GetString(name); break;
        case kMsgAddToPlaylist: whole = request.GetInts({&zoneId, &playlist, &view, &a, &b, &index}); break;
        default: whole = request.GetInts({&zoneId, &playlist, &index, &operation}); break;
    }
    if (!whole) return Bad(link, request, "cut short", awaited);
    CAudioSystem* system = SystemOfZone(zoneId);
    if (!system) return Bad(link, request, "names no zone playing a media system", awaited);
    if (!NamesPlaylist(*system, playlist)) return Bad(link, request, "names no playlist", awaited);
    if (request.id == kMsgRenamePlaylist && name.IsEmpty()) return Bad(link, request, "gives no name", true);
    const std::int16_t id = request.id;
    name.ConvertTochar();
    const std::string text = static_cast<const char*>(name);
    Later(request, system->ID(), [id, playlist, view, a, b, index, operation, text](CAudioSystem& media, CQMMSG* answer) {
        int position = playlist;
        switch (id) {
            case kMsgDeletePlaylist: media.HandleDeletePlaylist(playlist); break;
            case kMsgRenamePlaylist: media.HandleRenamePlaylist(playlist, text.c_str(), &position); break;
            case kMsgAddToPlaylist: media.HandleAddSortItemToPlaylist(playlist, view, a, b, index); break;
            default: media.HandlePlaylistItemOperation(playlist, index, operation); break;
        }
        if (answer) answer->PutInt(position);
        return answer != nullptr;
    }, awaited ? static_cast<std::int16_t>(id + 1) : 0);
}

// 4360 {zone, playlist, name}: the queue saved as a new playlist of that name. Saving it over a
// playlist that exists is a call no media system here has: traced.
void CMediaService::SavePlaylist(CClientLink& link, CServiceRequest& request) {
    std::int32_t zoneId = 0, playlist = 0;
    CQMString name;
    if (!request.GetInts({&zoneId, &playlist}) || !request.record.GetString(name)) return Bad(link, request, "cut short");
    CAudioSystem* system = SystemOfZone(zoneId);
    if (!system || !system->PlayQueue()) return Bad(link, request, "names no zone playing a media system with a queue");
    if (playlist != kNewPlaylist) return Bad(link, request, "saves the queue over a playlist, which no media system takes");
    if (name.IsEmpty()) return Bad(link, request, "gives no name");
    name.ConvertTochar();
    Later(request, system->ID(), [text = std::string(static_cast<const char*>(name))](CAudioSystem& media, CQMMSG*) {
        int position = 0;
        media.HandleCreatePlaylist(text.c_str(), &position);
        return false;
    });
}

// 4350 (no data) → 4351: the genres of the media system a zone the client watches plays, each
// on; the list is asked for when the system does not hold it yet.
void CMediaService::Genres(CClientLink& link, CServiceRequest& request) {
    CAudioSystem* system = nullptr;
    CSystem* house = CSystem::Instance();
    for (int c = 0, n = house ? house->NAudioZoneCtlr() : 0; c < n && !system; ++c) {
        CAudioZoneCtlr* controller = house->AudioZoneCtlr(c);
        for (int z = 0; z < controller->NZones() && !system; ++z) {
            CAudioZone* zone = controller->Zone(z);
            for (int i = 0; i < zone->NSinks() && !system; ++i)
                if (zone->Sink(i).pClient == request.client) system = SystemOfZone(zone->ID());
        }
    }
    CQMMSG answer(request.record.SenderID(), static_cast<std::int16_t>(kMsgGenres + 1));
    std::shared_ptr<CDBQuery> genres = system ? system->FindQuery(kViewGenres, 0, 0) : nullptr;
    const int count = genres ? genres->NData() : 0;
    answer.PutInt(count);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CDBQueryData> genre = genres->Data(i);
        answer.PutShort(1);
        answer.PutShort(static_cast<std::int16_t>(genre ? genre->First() : i));
        answer.PutString(CQMString(genre ? genre->Name().c_str() : ""));
    }
    link.Send(answer);
    if (system && !genres)
        Later(request, system->ID(), [](CAudioSystem& media, CQMMSG*) {
            media.HandleSortRequest(kViewGenres, 0, 0, 0, nullptr, 0, 0);
            return false;
        });
}

namespace {

// An attached service of that id on any player, or null.
CAudioService* AttachedService(int id) {
    CSystem* system = CSystem::Instance();
    if (!system) return nullptr;
    for (CSystemComponent* component : system->Components())
        if (auto* player = dynamic_cast<CAudioSystem*>(component))
            if (CAudioService* service = player->ServiceByID(id)) return service;
    return nullptr;
}

}  // namespace

// 4052 {service id, level id, row id, action, text, current row id} goes to the attached service
// of that id, which answers (4053) the sender's sink itself, at once or once its page came. A
// record cut short or an unknown service is answered with a status that keeps the page's rows.
void CMediaService::Browse(CClientLink& link, CServiceRequest& request) {
    std::int32_t serviceId = 0, levelId = 0, rowId = 0, action = 0, currentRowId = 0;
    CQMString text;
    const bool whole = request.GetInts({&serviceId, &levelId, &rowId, &action}) && request.record.GetString(text) &&
                       request.GetInts({&currentRowId});
    CAudioService* service = whole ? AttachedService(serviceId) : nullptr;
    if (!service) {
        request.Fault(m_faults, whole ? "names a service no player has" : "cut short");
        CQMMSG answer(request.record.SenderID(), kMsgServiceReply);
        answer.PutInt(kNoService);
        link.Send(answer);
        return;
    }
    service->HandleBrowse(levelId, rowId, request.client, request.record.SenderID(), action, text, currentRowId);
}

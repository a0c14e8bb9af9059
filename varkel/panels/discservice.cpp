#include "varkel/panels/discservice.h"

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "varkel/audio/disc.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/audio/pictureserver.h"
#include "varkel/panels/clientlink.h"
#include "varkel/runtime/photopicture.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgTitles = 4690;
constexpr std::int16_t kMsgTitlesAnswer = 4691;
constexpr std::int16_t kMsgStatus = 4692;
constexpr std::int16_t kMsgSelect = 4694;
constexpr std::int16_t kMsgSubscribe = 4696;
constexpr std::int16_t kMsgUnsubscribe = 4698;
constexpr std::int16_t kMsgGenres = 4700;
constexpr std::int16_t kMsgGenresAnswer = 4701;
constexpr std::int16_t kMsgCover = 4117;
constexpr int kSelectCommand = 1849;
constexpr int kTitleMask = 0xFFFF;

// How a player lists its titles: by genre (titles are positions in its disc list), as one list
// of loaded discs (titles are slot numbers from 1), or not at all.
enum class Listing { kGenres, kOneList, kNone };

// The number of the player's genres, and how it lists.
Listing ListingOf(CDVDPlayer& player, int* genres) {
    CQMMSG names(0, kMsgGenresAnswer);
    std::int32_t unit = 0, count = 0;
    if (player.LoadGenres(&names)) {
        names.ResetRead();
        *genres = names.GetInt(&unit) && names.GetInt(&count) ? count : 0;
        return Listing::kGenres;
    }
    CQMMSG titles(0, kMsgTitlesAnswer);
    *genres = player.LoadList(&titles) ? 1 : 0;
    return *genres ? Listing::kOneList : Listing::kNone;
}

// The disc a title id of a genre names, null when none (a changer's empty slot is none).
CDisc* DiscOf(CDVDPlayer& player, Listing listing, int genre, int titleId) {
    if (listing == Listing::kGenres) return player.DiscInGenre(genre, titleId);
    CDisc* disc = listing == Listing::kOneList ? player.Disc(titleId - 1) : nullptr;
    return disc && disc->m_bLoaded ? disc : nullptr;
}

void PutNone(CQMMSG& answer, int unit) {
    answer.PutInt(unit);
    answer.PutInt(0);
}

std::vector<std::uint8_t> BlackJpeg(int width, int height) {
    return EncodeJpeg(CRgbImage{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, 0)});
}

}  // namespace

std::vector<std::int16_t> CDiscService::Records() const {
    return {kMsgTitles, kMsgStatus, kMsgSelect, kMsgSubscribe, kMsgUnsubscribe, kMsgGenres, kMsgCover};
}

void CDiscService::Answer(CClientLink& link, CQMMSG& record) { Handle(&link.Client(), record); }

void CDiscService::Handle(CServerClient* client, CQMMSG& record) {
    record.ResetRead();
    Request request{client, record, record.MessageID()};
    switch (request.id) {
        case kMsgSubscribe:
        case kMsgUnsubscribe: return Subscribe(request, request.id == kMsgSubscribe);
        case kMsgGenres: return Genres(request);
        case kMsgTitles: return Titles(request);
        case kMsgStatus: return Status(request);
        case kMsgSelect: return Select(request);
        case kMsgCover: return Cover(request);
        default: break;
    }
}

void CDiscService::ClientGone(CServerClient* client) {
    CSystem* system = CSystem::Instance();
    if (!system) return;
    for (CSystemComponent* component : system->Components())
        if (auto* player = dynamic_cast<CDVDPlayer*>(component)) player->RemoveClient(client);
}

// On the caller's thread, so that a client gone after it leaves no sink behind.
void CDiscService::Subscribe(Request& request, bool add) {
    std::int32_t unit = 0, sink = 0;
    if (!request.GetInts({&unit, &sink})) return request.Fault(m_faults, "cut short");
    CDVDPlayer* player = CDVDPlayer::ByID(unit);
    if (!player) return request.Fault(m_faults, "names no disc player");
    if (sink < INT16_MIN || sink > INT16_MAX) return request.Fault(m_faults, "names no sink");
    const auto sinkId = static_cast<std::int16_t>(sink);
    if (!add) return player->RemoveSink(request.client, sinkId);
    if (!player->HasSink(request.client, sinkId)) player->AddSink(request.client, sinkId);
}

// On the worker: fill answers the asker with the record it fills, or not at all (false).
void CDiscService::Reply(Request& request, std::int32_t unit, std::int16_t answerId,
                         std::function<bool(CDVDPlayer& player, CQMMSG& answer)> fill) {
    CServerClient* client = request.client;
    const std::int16_t sender = request.record.SenderID();
    m_worker.Post([client, sender, unit, answerId, fill = std::move(fill)] {
        CDVDPlayer* player = CDVDPlayer::ByID(unit);
        CQMMSG answer(sender, answerId);
        if (player && fill(*player, answer)) CServerHost::SendToClient(client, sender, answer);
    });
}

void CDiscService::Genres(Request& request) {
    std::int32_t unit = 0;
    if (!request.GetInts({&unit}) || !CDVDPlayer::ByID(unit)) return request.Fault(m_faults, "names no disc player");
    Reply(request, unit, kMsgGenresAnswer, [unit](CDVDPlayer& player, CQMMSG& answer) {
        if (player.LoadGenres(&answer)) return true;
        answer.Reinit(kMsgGenresAnswer, 0);
        int genres = 0;
        const bool oneList = ListingOf(player, &genres) == Listing::kOneList;
        answer.PutInt(unit);
        answer.PutInt(oneList ? 1 : 0);
        if (oneList) answer.PutString(player.Name());
        return true;
    });
}

void CDiscService::Titles(Request& request) {
    std::int32_t unit = 0, genre = 0;
    if (!request.GetInts({&unit, &genre})) return request.Fault(m_faults, "cut short");
    if (!CDVDPlayer::ByID(unit)) return request.Fault(m_faults, "names no disc player");
    const int clientId = request.client->ID();
    Reply(request, unit, kMsgTitlesAnswer, [this, clientId, unit, genre](CDVDPlayer& player, CQMMSG& answer) {
        int genres = 0;
        const Listing listing = ListingOf(player, &genres);
        if (listing == Listing::kNone) {
            PutNone(answer, unit);
        } else if (genre < 0 || genre >= genres) {
            m_faults.Trace(clientId, kMsgTitles, "names a genre the player has not; ignored");
            return false;
        } else if (!(listing == Listing::kGenres ? player.LoadList(genre, &answer) : player.LoadList(&answer))) {
            answer.Reinit(kMsgTitlesAnswer, 0);
            PutNone(answer, unit);
        }
        return true;
    });
}

void CDiscService::Status(Request& request) {
    std::int32_t unit = 0;
    if (!request.GetInts({&unit}) || !CDVDPlayer::ByID(unit)) return request.Fault(m_faults, "names no disc player");
    Reply(request, unit, CDVDPlayer::kMsgStatus, [](CDVDPlayer& player, CQMMSG& answer) {
        player.PutStatus(&answer);
        return true;
    });
}

// {unit, 1849, genre index << 16 | title id}: both changers take the value as it is (the Blu-ray
// changer by list position, the DVD changer by disc number).
void CDiscService::Select(Request& request) {
    std::int32_t unit = 0, command = 0, value = 0;
    if (!request.GetInts({&unit, &command, &value})) return request.Fault(m_faults, "cut short");
    if (!CDVDPlayer::ByID(unit)) return request.Fault(m_faults, "names no disc player");
    if (command != kSelectCommand) return request.Fault(m_faults, "names a command other than play");
    const int clientId = request.client->ID();
    m_worker.Post([this, clientId, unit, value] {
        CDVDPlayer* player = CDVDPlayer::ByID(unit);
        if (!player) return;
        int genres = 0;
        const Listing listing = ListingOf(*player, &genres);
        const int genre = static_cast<int>(static_cast<std::uint32_t>(value) >> 16);
        if (genre >= genres || !DiscOf(*player, listing, genre, value & kTitleMask))
            return m_faults.Trace(clientId, kMsgSelect, "names a title the player has not; ignored");
        if (!player->ExecuteCommand(kSelectCommand, value))
            CSystem::Report("disc player %d refused to play title %d of genre %d", unit, value & kTitleMask, genre);
    });
}

// {sink, width, height, unit, title id, genre index} → 11000 to the sink: the cover file, a
// black picture of the asked size from a player that wants one (the page writes the title on
// it), else none.
void CDiscService::Cover(Request& request) {
    std::int32_t sink = request.record.SenderID(), width = 0, height = 0, unit = 0, title = 0, genre = 0;
    const bool whole = request.GetInts({&sink, &width, &height, &unit, &title, &genre});
    if (sink < INT16_MIN || sink > INT16_MAX) sink = request.record.SenderID();
    const auto sinkId = static_cast<std::int16_t>(sink);
    const char* fault = !whole ? "cut short"
                        : !CDVDPlayer::ByID(unit) ? "names no disc player"
                        : width < 1 || height < 1 || width > kMaxCoverSide || height > kMaxCoverSide ? "asks a size out of range"
                                                                                                     : nullptr;
    if (fault) {
        m_faults.Trace(request.client->ID(), request.id, std::string(fault) + "; answered empty");
        return CPictureServer::Instance()->SendEmpty(request.client, sinkId);
    }
    CServerClient* client = request.client;
    m_worker.Post([this, client, sinkId, width, height, unit, title, genre] {
        CDVDPlayer* player = CDVDPlayer::ByID(unit);
        int genres = 0;
        const Listing listing = player ? ListingOf(*player, &genres) : Listing::kNone;
        const CDisc* disc = player ? DiscOf(*player, listing, genre, title) : nullptr;
        if (!disc) {
            m_faults.Trace(client->ID(), kMsgCover, "names a title the player has not; answered empty");
            return CPictureServer::Instance()->SendEmpty(client, sinkId);
        }
        const std::u16string file = disc->CoverArtPath(player->ID());
        CPictureServer* pictures = CPictureServer::Instance();
        if (CQMFile(CQMString(file.c_str())).Exists())
            return static_cast<void>(pictures->Load(client, sinkId, file, width, height, 1));
        if (!player->NeedsDefaultPicture()) return pictures->SendEmpty(client, sinkId);
        pictures->Send(client, sinkId, BlackJpeg(width, height), width, height);
    });
}

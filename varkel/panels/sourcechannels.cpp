// The channel pages of a zone's source: the satellite services' genres and channels, and the TV
// channel pages of a keypad's controller.
#include "common/qmmsg.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/sourceword.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/nottaken.h"
#include "varkel/panels/sourceservice.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgGenres = 4600;
constexpr std::int16_t kMsgChannels = 4602;
constexpr std::int16_t kMsgTuneChannel = 4604;
constexpr std::int16_t kMsgTvPageAnswer = 4611;
constexpr std::int32_t kNoLogo = 0x7fff;
constexpr int kTvPageNames = 10;

void NoItems(CQMMSG& answer) { answer.PutInt(0); }

// The genres of the service a genre id names, and its index among them.
std::vector<CTunerServer::CGenre> GenresOf(int genreId, int* index) {
    const bool sirius = genreId > CSourceService::kSiriusGenreBase;
    *index = genreId - (sirius ? CSourceService::kSiriusGenreBase : CSourceService::kXMGenreBase) - 1;
    return sirius ? CTunerServer::SiriusGenreList() : CTunerServer::XMGenreList();
}

}  // namespace

void CSourceService::Channels(Request& request) {
    std::int32_t first = 0, second = 0;
    if (!request.Get(&first)) {
        const std::int16_t answer = request.id == kMsgTuneChannel ? 0 : static_cast<std::int16_t>(request.id + 1);
        return Bad(request, "cut short", answer, answer == 0 ? nullptr : NoItems);
    }
    if (request.id == kMsgGenres) {
        const int kind = sourceword::Kind(first);
        const bool xm = kind == sourceword::kXM || kind == sourceword::kAMFMXM;
        const bool sirius = kind == sourceword::kSirius || kind == sourceword::kAMFMSirius;
        if (!xm && !sirius) return Bad(request, "names no satellite kind", request.id + 1, NoItems);
        const std::vector<CTunerServer::CGenre> genres = xm ? CTunerServer::XMGenreList() : CTunerServer::SiriusGenreList();
        CQMMSG answer(request.record.SenderID(), request.id + 1);
        answer.PutInt(static_cast<std::int32_t>(genres.size()));
        for (std::size_t i = 0; i < genres.size(); ++i) {
            answer.PutInt((xm ? kXMGenreBase : kSiriusGenreBase) + static_cast<std::int32_t>(i) + 1);
            answer.PutString(genres[i].Name);
        }
        return request.link.Send(answer);
    }
    if (request.id == kMsgChannels) {
        int index = 0;
        const std::vector<CTunerServer::CGenre> genres = GenresOf(first, &index);
        if (index < 0 || index >= static_cast<int>(genres.size())) return Bad(request, "names no genre", request.id + 1, NoItems);
        const std::vector<CTunerStation>& channels = genres[static_cast<std::size_t>(index)].Channels;
        CQMMSG answer(request.record.SenderID(), request.id + 1);
        answer.PutInt(static_cast<std::int32_t>(channels.size()));
        for (const CTunerStation& channel : channels) {
            answer.PutInt(channel.FrequencyX10);
            answer.PutString(channel.Name);
            answer.PutInt(kNoLogo);  // the stand-in keeps no logos
        }
        return request.link.Send(answer);
    }
    // 4604 {zone, channel}: the page waits for 4605 however the tune went.
    if (!request.Get(&second)) return Bad(request, "cut short", request.id + 1);
    const int zoneId = first, channel = second;
    Later(request, [this, zoneId, channel](CQMMSG*) {
        CAudioZone* zone = CAudioServer::Instance()->ZoneByID(zoneId);
        CAudioTuner* tuner = zone ? zone->ActiveTuner() : nullptr;
        m_notTaken.Note(zoneId, kMsgTuneChannel, tuner && tuner->TuneToXMStation(channel, zone),
                        "zone %d: channel %d not taken by a tuner (no link?)", zoneId, channel);
        return true;
    }, request.id + 1);
}

// 4610 {zone, page key, page index} -> 4611 {title, key, index, names}.
void CSourceService::TvPage(Request& request) {
    std::int32_t zoneId = 0, key = 0, index = 0;
    if (!request.GetInts({&zoneId, &key, &index})) return Bad(request, "cut short; ignored");
    if (!CAudioServer::Instance()->ZoneByID(zoneId)) return Bad(request, "names no zone; ignored");
    Later(request, [zoneId, key, index](CQMMSG* answer) {
        CAudioZone* zone = CAudioServer::Instance()->ZoneByID(zoneId);
        if (!zone) return false;
        CAudioZoneCtlr* controller = zone->Controller();
        const CQMString title = controller->GetFJ40DeviceTitle(key, zone);
        const int pages = controller->GetFJ40NPages(key, zone);
        if (title.IsEmpty() && pages <= 0) {
            CAudioSource* source = controller->SourceByID(zone->ActiveSourceID());
            answer->PutString(source ? controller->SourceName(source) : CQMString(""));
            answer->PutInt(key);
            answer->PutInt(0);
            return true;
        }
        const int page = pages > 0 ? ((index % pages) + pages) % pages : 0;
        answer->PutString(title);
        answer->PutInt(key);
        answer->PutInt(page);
        for (int i = 0; i < kTvPageNames; ++i) answer->PutString(controller->GetFJ40BtnText(key, zone, page, i));
        return true;
    }, kMsgTvPageAnswer);
}

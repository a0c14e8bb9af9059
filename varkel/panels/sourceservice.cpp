#include "varkel/panels/sourceservice.h"

#include "common/qmmsg.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/nottaken.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgPresetList = 4580;
constexpr std::int16_t kMsgPresetListAnswer = 4581;
constexpr std::int16_t kMsgAddStation = 4582;
constexpr std::int16_t kMsgRenamePreset = 4584;
constexpr std::int16_t kMsgDeletePreset = 4586;
constexpr std::int16_t kMsgTunePreset = 4588;
constexpr std::int16_t kMsgStorePreset = 4590;
constexpr std::int16_t kMsgTuneSatellitePreset = 4606;
constexpr std::int16_t kMsgGenres = 4600;
constexpr std::int16_t kMsgChannels = 4602;
constexpr std::int16_t kMsgTuneChannel = 4604;
constexpr std::int16_t kMsgTvPage = 4610;
constexpr std::int16_t kMsgLayout = 4618;
constexpr std::int16_t kMsgModeOptions = 4123;
constexpr std::int16_t kMsgToggle = 4624;
constexpr std::int16_t kMsgToggleState = 119;
constexpr std::int16_t kMsgCommandButton = 4626;
constexpr std::int16_t kMsgPadKey = 4632;
constexpr std::int16_t kMsgButtonKey = 4640;
constexpr std::int16_t kMsgPadPressKey = 4642;

constexpr std::int16_t kServed[] = {kMsgPresetList, kMsgAddStation, kMsgRenamePreset, kMsgDeletePreset,
                                    kMsgTunePreset, kMsgStorePreset, kMsgTuneSatellitePreset, kMsgGenres,
                                    kMsgChannels, kMsgTuneChannel, kMsgTvPage, kMsgLayout, kMsgModeOptions,
                                    kMsgToggle, kMsgToggleState, kMsgCommandButton, kMsgPadKey, kMsgButtonKey,
                                    kMsgPadPressKey};

CAudioZone* ZoneOf(std::int32_t id) { return CAudioServer::Instance()->ZoneByID(id); }

void NoPresets(CQMMSG& answer) { answer.PutInt(0); }

// The worker looks the zone and its tuner up again: a zone may have changed source meanwhile.
CAudioTuner* TunerOf(int zoneId, CAudioZone** zone) {
    *zone = ZoneOf(zoneId);
    return *zone ? (*zone)->ActiveTuner() : nullptr;
}

}  // namespace

bool CSourceService::Request::Get(std::int32_t* value) { return record.GetInt(value) != 0; }

bool CSourceService::Request::GetInts(std::initializer_list<std::int32_t*> values) {
    for (std::int32_t* value : values)
        if (!Get(value)) return false;
    return true;
}

CSourceService::CSourceService(CAudioZoneService& zones)
    : m_zones(zones), m_worker(zones.Worker()), m_notTaken(zones.NotTaken()) {}

std::vector<std::int16_t> CSourceService::Records() const { return {std::begin(kServed), std::end(kServed)}; }

void CSourceService::ClientGone(CServerClient* client) {
    std::erase_if(m_traced, [&](const auto& entry) { return entry.first == client; });
}

void CSourceService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    Request request{link, record, record.MessageID()};
    switch (request.id) {
        case kMsgGenres:
        case kMsgChannels:
        case kMsgTuneChannel:
            return Channels(request);
        case kMsgTvPage:
            return TvPage(request);
        case kMsgLayout:
            return Layout(request);
        case kMsgModeOptions:
            return ModeOptions(request);
        case kMsgToggle:
        case kMsgToggleState:
            // The controller's own layouts hold no toggles.
            return Bad(request, "names a toggle; the controller's layouts hold none");
        case kMsgCommandButton:
        case kMsgPadKey:
        case kMsgButtonKey:
        case kMsgPadPressKey:
            return Key(request);
        case kMsgAddStation:
        case kMsgRenamePreset:
        case kMsgDeletePreset:
        case kMsgTuneSatellitePreset:
            return Favorite(request);
        default:
            return Presets(request);
    }
}

void CSourceService::Later(Request& request, std::function<bool(CQMMSG* answer)> job, std::int16_t answerId) {
    CServerClient* client = &request.link.Client();
    const std::int16_t sender = request.record.SenderID();
    m_worker.Post([client, sender, answerId, job = std::move(job)] {
        if (!answerId) {
            job(nullptr);
            return;
        }
        CQMMSG answer(sender, answerId);
        if (job(&answer)) CServerHost::SendToClient(client, sender, answer);
    });
}

void CSourceService::Bad(Request& request, const char* what, std::int16_t answerId,
                         const std::function<void(CQMMSG&)>& fill) {
    if (m_traced.insert({&request.link.Client(), request.id}).second)
        CSystem::Report("client %d: record %d %s", request.link.Client().ID(), request.id, what);
    if (!answerId) return;
    CQMMSG answer(request.record.SenderID(), answerId);
    if (fill) fill(answer);
    request.link.Send(answer);
}

// 4580 lists, 4588 tunes, 4590 stores: a tuner's own presets by index, else the core's
// favourites by id.
void CSourceService::Presets(Request& request) {
    std::int32_t first = 0, second = 0, zoneId = 0;
    const bool list = request.id == kMsgPresetList;
    const bool whole = list ? request.GetInts({&first, &second, &zoneId}) : request.GetInts({&zoneId, &first});
    CAudioZone* zone = whole ? ZoneOf(zoneId) : nullptr;
    CAudioTuner* tuner = zone ? zone->ActiveTuner() : nullptr;
    if (!tuner) {
        return Bad(request, whole ? "names no zone listening to a tuner" : "cut short", list ? kMsgPresetListAnswer : 0,
                   NoPresets);
    }
    if (list) return ListPresets(request, *zone, *tuner, first != 0);
    const bool device = tuner->HasDevicePresets() != 0;
    const int index = first;
    if (request.id == kMsgStorePreset) {
        if (!device) return Bad(request, "stores into the core's favourites; ignored");
        return Later(request, [this, zoneId, index](CQMMSG*) {
            CAudioZone* target;
            CAudioTuner* t = TunerOf(zoneId, &target);
            if (m_notTaken.Note(zoneId, kMsgStorePreset, t && t->SaveDevicePreset(index),
                                "zone %d: preset %d not stored by its tuner (no link?)", zoneId, index))
                target->NotifyDevicePresets();
            return false;
        });
    }
    if (device) {
        return Later(request, [this, zoneId, index](CQMMSG*) {
            CAudioZone* target;
            CAudioTuner* t = TunerOf(zoneId, &target);
            m_notTaken.Note(zoneId, kMsgTunePreset, t && t->TuneToDevicePreset(target, index),
                            "zone %d: preset %d not taken by its tuner (no link?)", zoneId, index);
            return false;
        });
    }
    int listNumber = 0;
    CTunerStation station;
    if (!CTunerServer::StationByID(index, &listNumber, &station)) return Bad(request, "names no favourite; ignored");
    Later(request, [this, zoneId, listNumber, station](CQMMSG*) {
        CAudioZone* target;
        CAudioTuner* t = TunerOf(zoneId, &target);
        const bool satellite = listNumber == CAudioTuner::kStatusXM || listNumber == CAudioTuner::kStatusSirius;
        const int taken = !t ? 0
                          : satellite ? t->TuneToXMStation(station.FrequencyX10, target)
                                      : t->TuneToStation(listNumber, station.FrequencyX10, station.SubChannel, target);
        m_notTaken.Note(zoneId, kMsgTunePreset, taken != 0, "zone %d: favourite %d not taken by its tuner (no link?)",
                        zoneId, station.ID);
        return false;
    });
}

// The tuner fills its own presets' list, now or (answering through the server host) later.
void CSourceService::ListPresets(Request& request, CAudioZone& zone, CAudioTuner& tuner, bool satellite) {
    if (tuner.HasDevicePresets()) {
        CServerClient* client = &request.link.Client();
        const int zoneId = zone.ID();
        return Later(request, [client, zoneId](CQMMSG* answer) {
            CAudioZone* target;
            CAudioTuner* t = TunerOf(zoneId, &target);
            if (!t) {
                answer->PutInt(0);
                return true;
            }
            return t->LoadPresetInfo(client, answer, target) != 0 && answer->DataSize() > 0;
        }, kMsgPresetListAnswer);
    }
    const std::vector<CTunerStation> favorites = CTunerServer::Favorites(satellite ? tuner.SatelliteStatus() : 0);
    CQMMSG answer(request.record.SenderID(), kMsgPresetListAnswer);
    answer.PutInt(static_cast<std::int32_t>(favorites.size()));
    for (const CTunerStation& station : favorites) {
        answer.PutInt(station.ID);
        answer.PutString(station.Name);
        answer.PutString(CQMString(""));
        answer.PutInt(0);
        answer.PutInt(0);
    }
    request.link.Send(answer);
}

// The core's favourites: added from the zone's tuner, renamed, deleted, tuned to on a satellite
// band; a tuner with presets of its own keeps them itself.
void CSourceService::Favorite(Request& request) {
    std::int32_t first = 0, satellite = 0;
    if (!request.GetInts({&first, &satellite})) return Bad(request, "cut short; ignored");
    if (request.id == kMsgDeletePreset) {
        const bool removed = satellite ? CTunerServer::DeleteSatPreset(first) : CTunerServer::DeleteStation(first);
        if (!removed) return Bad(request, "names no favourite; ignored");
        return CAudioServer::BroadcastNewPresets(nullptr);
    }
    if (request.id == kMsgRenamePreset) {
        // {id, satellite mode, source word, name, zone}
        std::int32_t word = 0, zoneId = 0;
        CQMString name;
        if (!request.Get(&word) || !request.record.GetString(name) || !request.Get(&zoneId))
            return Bad(request, "cut short; ignored");
        CAudioZone* zone = ZoneOf(zoneId);
        CAudioTuner* tuner = zone ? zone->ActiveTuner() : nullptr;
        if (tuner && tuner->HasDevicePresets()) {
            const int index = first;
            return Later(request, [this, zoneId, index, name](CQMMSG*) {
                CAudioZone* target;
                CAudioTuner* t = TunerOf(zoneId, &target);
                if (m_notTaken.Note(zoneId, kMsgRenamePreset, t && t->SetPresetName(index, name),
                                    "zone %d: preset %d not renamed by its tuner (no link?)", zoneId, index))
                    target->NotifyDevicePresets();
                return false;
            });
        }
        if (!CTunerServer::RenameStation(first, name)) return Bad(request, "names no favourite; ignored");
        return CAudioServer::BroadcastNewPresets(tuner);
    }
    // 4582 {zone, satellite mode} and 4606 {zone, id}.
    CAudioZone* zone = ZoneOf(first);
    CAudioTuner* tuner = zone ? zone->ActiveTuner() : nullptr;
    if (!tuner) return Bad(request, "names no zone listening to a tuner; ignored");
    if (request.id == kMsgTuneSatellitePreset) {
        int list = 0;
        CTunerStation station;
        if (!CTunerServer::StationByID(satellite, &list, &station)) return Bad(request, "names no favourite; ignored");
        const int zoneId = zone->ID();
        return Later(request, [this, zoneId, station](CQMMSG*) {
            CAudioZone* target;
            CAudioTuner* t = TunerOf(zoneId, &target);
            m_notTaken.Note(zoneId, kMsgTuneSatellitePreset, t && t->TuneToXMStation(station.FrequencyX10, target),
                            "zone %d: favourite %d not taken by its tuner (no link?)", zoneId, station.ID);
            return false;
        });
    }
    if (tuner->HasDevicePresets()) return Bad(request, "adds to a tuner's own presets; ignored");
    const int added = satellite ? CTunerServer::AddNewSatPreset(tuner) : CTunerServer::AddNewStation(tuner);
    if (!added) return Bad(request, "finds the tuner on no station; ignored");
    CAudioServer::BroadcastNewPresets(tuner);
}

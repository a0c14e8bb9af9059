// A zone's records that its current source answers, the media status push, and what follows
// the drivers' reports: the source information pushed, presets asked again, tuners in use.
#include "common/qmmsg.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/audiozonerecords.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/sourcefamily.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

// An asked record is answered with its own id plus one, while the same content sent unasked goes
// out under a separate push id: 4326 is answered with 4327, but pushed as 4002.
constexpr std::int16_t kMsgSourceInfo = 4326;
constexpr std::int16_t kMsgSourceInfoPush = 4002;
constexpr std::int16_t kMsgTrackList = 4314;
constexpr std::int16_t kMsgTrackListPush = 4003;
constexpr std::int16_t kMsgStatusPushOn = 4010;
constexpr std::int16_t kMsgStatusPushOff = 4012;
constexpr std::int16_t kMsgAllZonesOff = 4147;
constexpr std::int16_t kMsgTvSelection = 4780;
constexpr std::int16_t kMsgPresetsChanged = 4009;

// Flattens the controllers' zones into one list, controller by controller; without a system the
// list is empty. The pointers are borrowed, and callers build the list anew for each pass.
std::vector<CAudioZone*> AllZones() {
    std::vector<CAudioZone*> zones;
    CSystem* system = CSystem::Instance();
    for (int c = 0, n = system ? system->NAudioZoneCtlr() : 0; c < n; ++c) {
        CAudioZoneCtlr* controller = system->AudioZoneCtlr(c);
        for (int z = 0; z < controller->NZones(); ++z) zones.push_back(controller->Zone(z));
    }
    return zones;
}

std::vector<std::uint8_t> Bytes(const CQMMSG& record) {
    const std::uint8_t* data = record.Data();
    return data ? std::vector<std::uint8_t>(data, data + record.DataSize()) : std::vector<std::uint8_t>{};
}

// A null set means every sink of the zone, otherwise only sinks whose client is in the set. A
// client with two sinks on the zone is sent the record twice, once for each sink id.
void SendToSinks(CAudioZone& zone, CQMMSG& record, const std::set<CServerClient*>* only) {
    for (int i = 0, n = zone.NSinks(); i < n; ++i) {
        const CSinkServer::CSink sink = zone.Sink(i);
        if (!only || only->count(sink.pClient)) CServerHost::SendToClient(sink.pClient, sink.nSinkID, record);
    }
}

}  // namespace

// These ids must match the cases of SourceRecord, which returns false for any other. The push ids
// are left out, as they are only sent.
std::vector<std::int16_t> CAudioZoneService::SourceRecordIds() {
    return {kMsgSourceInfo, kMsgTrackList, kMsgStatusPushOn, kMsgStatusPushOff, kMsgAllZonesOff,
            kMsgTvSelection};
}

// The component is set exactly when a family is returned, so callers may dereference it after
// testing the family alone. The first family that serves the component wins, which makes the order
// of m_families count.
CSourceFamily* CAudioZoneService::FamilyOf(CAudioZone& zone, CSystemComponent** component) {
    *component = nullptr;
    if (zonerecords::CurrentSourceID(zone) == zonerecords::kNone) return nullptr;
    CSystemComponent* feed = zone.ActiveComponent();
    if (!feed) return nullptr;
    for (CSourceFamily* family : m_families)
        if (family->Serves(*feed)) {
            *component = feed;
            return family;
        }
    return nullptr;
}

// A plain input's information has no data: the page reads nothing for it.
void CAudioZoneService::PutSourceInfo(CQMMSG& record, CAudioZone& zone) {
    CSystemComponent* component = nullptr;
    if (CSourceFamily* family = FamilyOf(zone, &component)) family->PutSourceInfo(record, zone, *component);
}

// True means the record was dealt with here, even when it was ignored for naming no zone; false is
// returned just for an id the switch does not know.
bool CAudioZoneService::SourceRecord(CClientLink& link, CQMMSG& record) {
    const std::int16_t id = record.MessageID();
    switch (id) {
        case kMsgStatusPushOn:
            // A set, so turning the push on twice still needs only one off, and an off without an
            // on does nothing.
            m_statusClients.insert(&link.Client());
            return true;
        case kMsgStatusPushOff:
            m_statusClients.erase(&link.Client());
            return true;
        case kMsgAllZonesOff:
            // The controllers are called on the worker, so this record returns at once and gets no
            // answer. The id is captured by value because the job may run after this call has
            // ended, and the system is looked up when the job runs.
            m_worker.Post([this, id] {
                CSystem* system = CSystem::Instance();
                for (int c = 0, n = system ? system->NAudioZoneCtlr() : 0; c < n; ++c) {
                    CAudioZoneCtlr* controller = system->AudioZoneCtlr(c);
                    m_notTaken.Note(controller->ID(), id, controller->TurnOffAllZones() != 0,
                                    "zone controller %d: all zones off not taken", controller->ID());
                }
            });
            return true;
        case kMsgSourceInfo:
        case kMsgTrackList:
        case kMsgTvSelection:
            break;
        default:
            return false;
    }
    // The starting 0 is also what the report shows when the record holds no integer; no zone is
    // looked up then.
    std::int32_t zoneId = 0;
    CAudioZone* zone = record.GetInt(&zoneId) ? CAudioServer::Instance()->ZoneByID(zoneId) : nullptr;
    if (!zone) {
        CSystem::Report("client %d: record %d names no zone %d; ignored", link.Client().ID(), id, zoneId);
        return true;
    }
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(id + 1));
    if (id == kMsgSourceInfo) {
        PutSourceInfo(answer, *zone);
    } else if (id == kMsgTrackList) {
        CSystemComponent* component = nullptr;
        // Without a serving family the list is a lone 0, so the asker still gets its answer.
        if (CSourceFamily* family = FamilyOf(*zone, &component)) family->PutTrackList(answer, *zone, *component);
        else answer.PutInt(0);
    } else {
        // No zone description names a second TV output, so the first is always the one.
        answer.PutInt(0);
    }
    link.Send(answer);
    return true;
}

// The component can be ignored because PushSources compares every watched zone; the notice merely
// wakes the pass.
void CAudioZoneService::SourceChanged(CSystemComponent*) {
    if (m_wake) m_wake();
}

void CAudioZoneService::PresetsChanged(CAudioZone* zone) {
    {
        // Notices are collected under the lock until PushSources takes them, so several for one
        // zone before a pass become one. The wake comes after the lock is released, so that it
        // never runs while holding it.
        std::lock_guard<std::mutex> lock(m_noticeLock);
        if (zone) m_presetZones.insert(zone);
        else m_bAllPresets = true;
    }
    if (m_wake) m_wake();
}

// The record to the zone's watchers whose media status push is on, when it is not what they
// were last sent.
void CAudioZoneService::PushWhenChanged(CAudioZone& zone, CQMMSG& record, std::map<int, std::vector<std::uint8_t>>& sent) {
    std::vector<std::uint8_t> bytes = Bytes(record);
    auto last = sent.find(zone.ID());
    // A zone without an entry counts as changed, so even an empty record is sent the first time.
    if (last != sent.end() && last->second == bytes) return;
    sent[zone.ID()] = std::move(bytes);
    SendToSinks(zone, record, &m_statusClients);
}

// Compared at every pass: some drivers change what a tuner shows without telling the core.
void CAudioZoneService::PushSources() {
    std::set<CAudioZone*> presetZones;
    bool allPresets = false;
    {
        // Both notices are taken and reset in one step, so one that arrives during the pass is
        // kept for the next. The lock is not held while records are sent.
        std::lock_guard<std::mutex> lock(m_noticeLock);
        presetZones.swap(m_presetZones);
        std::swap(allPresets, m_bAllPresets);
    }
    for (CAudioZone* zone : AllZones()) {
        // Forgetting what was sent makes the next watcher's pass send the full state, even if the
        // source has not changed in between.
        if (zone->NSinks() == 0) {
            m_sentInfo.erase(zone->ID());
            m_sentTracks.erase(zone->ID());
            continue;
        }
        zone->RefreshState();
        CSystemComponent* component = nullptr;
        CSourceFamily* family = FamilyOf(*zone, &component);
        if (!family || !family->PushesSourceInfo()) {
            // The same forgetting for a source that pushes nothing: when a zone goes from a
            // pushing source to a plain input and back, the information is pushed again although
            // its bytes are equal.
            m_sentInfo.erase(zone->ID());
            m_sentTracks.erase(zone->ID());
        } else {
            CQMMSG info(0, kMsgSourceInfoPush);
            family->PutSourceInfo(info, *zone, *component);
            PushWhenChanged(*zone, info, m_sentInfo);
            // Tracks are compared apart from the information, so a change in one does not send the
            // other again.
            CQMMSG tracks(0, kMsgTrackListPush);
            family->PutTrackList(tracks, *zone, *component);
            PushWhenChanged(*zone, tracks, m_sentTracks);
        }
        CAudioTuner* tuner = zone->ActiveTuner();
        // A zone named in a notice is always told, whereas a notice for all zones reaches just
        // those whose active tuner has no device presets. The record is empty and goes to every
        // sink, whether or not its client turned the status push on.
        if (presetZones.count(zone) || (allPresets && tuner && !tuner->HasDevicePresets())) {
            CQMMSG again(0, kMsgPresetsChanged);
            SendToSinks(*zone, again, nullptr);
        }
    }
}

// A tuner a zone listens to is on and in use (some take no tune otherwise); one no zone listens
// to any more is not in use.
void CAudioZoneService::FollowTunerUse() {
    // Kept by tuner id, so two zones on one tuner count once and it ends only when the last has
    // left. From {1, 2} to {2, 3}, tuner 3 is started, tuner 1 ended and tuner 2 left alone.
    std::set<int> inUse;
    for (CAudioZone* zone : AllZones())
        if (CAudioTuner* tuner = zone->IsOn() ? zone->ActiveTuner() : nullptr) inUse.insert(tuner->ID());
    if (inUse == m_tunersInUse) return;
    std::set<int> started, ended;
    for (int id : inUse)
        if (!m_tunersInUse.count(id)) started.insert(id);
    for (int id : m_tunersInUse)
        if (!inUse.count(id)) ended.insert(id);
    // Updated before the job has run, so the next pass does not post the same change again.
    m_tunersInUse = inUse;
    // The job gets its own copies of the sets and holds ids rather than pointers; a tuner that can
    // no longer be found when it runs is skipped.
    m_worker.Post([started, ended] {
        CSystem* system = CSystem::Instance();
        for (int id : started)
            if (CAudioTuner* tuner = system ? system->AudioTunerByID(id) : nullptr) {
                // The tuner is switched on before it is marked in use, and one already on is not
                // switched again.
                if (!tuner->IsOn()) tuner->TunerOn();
                tuner->InUse(1);
            }
        for (int id : ended)
            if (CAudioTuner* tuner = system ? system->AudioTunerByID(id) : nullptr) tuner->InUse(0);
    });
}

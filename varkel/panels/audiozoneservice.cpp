/*
 * Answers the panels' records about audio zones and turns them into calls on the zones and their
 * controllers. Answer sorts the records: source records go to SourceRecord, level changes to
 * SetLevel, zone commands to ZoneCommand, and the rest it handles itself. Volume ramps are kept in
 * m_ramps, begun and ended by commands and moved on by Tick. Listen modes and the commands not
 * handled directly run on m_worker, which looks the zone up again by its id. m_notTaken is told
 * whether a request was taken, together with the text to report.
 */
#include "varkel/panels/audiozoneservice.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "common/tickdifference.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/audiozonerecords.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/keypadservice.h"
#include "varkel/panels/clientserver.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgZoneList = 4070;
constexpr std::int16_t kMsgTabGroups = 4460;
constexpr std::int16_t kMsgZoneState = 4078;
constexpr std::int16_t kMsgZoneStateAnswer = 4079;
constexpr std::int16_t kMsgVolumeAnswer = 4083;
constexpr std::int16_t kMsgSelectSource = 4080;
constexpr std::int16_t kMsgVolume = 4082;
constexpr std::int16_t kMsgSubscribe = 4086;
constexpr std::int16_t kMsgUnsubscribe = 4088;
// 4086's third value for a subscription to the zone's keypad page.
constexpr std::int32_t kKeypadSubscription = 1;
constexpr std::int16_t kMsgLevelList = 4119;
constexpr std::int16_t kMsgSetLevel = 4121;
constexpr std::int16_t kMsgZoneCommand = 4445;
constexpr std::int32_t kLibraryViews = 0x1F;
constexpr int kCmdRampUp = 5015;
constexpr int kCmdRampDown = 5016;
constexpr int kCmdRampUpEnd = 5017;
constexpr int kCmdRampDownEnd = 5018;
constexpr int kMediaTab = 6;

// The answer is addressed to the request's sender id, and fill writes its body from the zone's
// present state.
void Reply(CClientLink& link, const CQMMSG& request, std::int16_t id, void (*fill)(CQMMSG&, const CAudioZone&),
            const CAudioZone& zone) {
    CQMMSG answer(request.SenderID(), id);
    fill(answer, zone);
    link.Send(answer);
}

void Refuse(CClientLink& link, const CQMMSG& request) {
    CQMMSG none(request.SenderID(), CClientLink::kMsgRefused);
    link.Send(none);
}

// Logs the bad id and also sends the refusal, so the panel gets an answer to its request.
void NoSuchObject(CClientLink& link, const CQMMSG& request, const char* what, int id) {
    CSystem::Report("client %d: record %d names no %s %d", link.Client().ID(), request.MessageID(), what, id);
    Refuse(link, request);
}

// May give null, as the id comes from a panel or from a job that waited, so callers test the
// result.
CAudioZone* ZoneOf(std::int32_t id) { return CAudioServer::Instance()->ZoneByID(id); }

}  // namespace

CAudioZoneService::CAudioZoneService() {
    m_families.push_back(&m_tuners);
    m_families.push_back(&m_media);
}

CAudioZoneService::~CAudioZoneService() {
    // Cleared only while it is still this object, so that a listener set later by another is left
    // in place.
    if (CAudioServer::Listener() == this) CAudioServer::SetListener(nullptr);
    // Jobs on the worker hold this object's pointer, so the worker is stopped before the members
    // go.
    m_worker.Stop();
}

void CAudioZoneService::Register(CClientServer& server) {
    server.AddService(*this);
    // The server is held by reference, so it must live as long as m_wake can be called.
    m_wake = [&server] { server.Wake(); };
    CAudioServer::SetListener(this);
}

void CAudioZoneService::AddFamily(CSourceFamily& family) { m_families.push_back(&family); }

// Does the same as the destructor, which still runs afterwards. Both steps therefore have to bear
// being done twice.
void CAudioZoneService::Stopped() {
    if (CAudioServer::Listener() == this) CAudioServer::SetListener(nullptr);
    m_worker.Stop();
}

std::vector<std::int16_t> CAudioZoneService::Records() const {
    // An id added to the cases in Answer belongs in this list too, as it names the records this
    // service handles.
    std::vector<std::int16_t> ids{kMsgZoneList, kMsgTabGroups, kMsgZoneState, kMsgSelectSource, kMsgVolume,
                                  kMsgSubscribe, kMsgUnsubscribe, kMsgLevelList, kMsgSetLevel, kMsgZoneCommand};
    for (std::int16_t id : SourceRecordIds()) ids.push_back(id);
    return ids;
}

std::vector<PanelTab> CAudioZoneService::Tabs() const {
    CSystem* system = CSystem::Instance();
    // Without a system or an audio controller there is nothing to show, so no tab is offered.
    if (!system || system->NAudioZoneCtlr() == 0) return {};
    return {{kMediaTab, "Media"}};
}

// The order of the tests matters. Source records are tried first, then the two requests that carry
// no object. What remains must begin with an object id.
void CAudioZoneService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    const std::int16_t id = record.MessageID();
    if (SourceRecord(link, record)) return;
    if (id == kMsgZoneList || id == kMsgTabGroups) {
        // The answer's id is the request's plus one: 4070 is answered by 4071 and 4460 by 4461.
        CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(id + 1));
        if (id == kMsgZoneList) {
            zonerecords::PutZoneList(answer);
        } else {
            for (std::int32_t value : {0, 0, 0, kLibraryViews, 0, 0}) answer.PutInt(value);
        }
        return link.Send(answer);
    }
    std::int32_t zoneId = 0;
    if (!record.GetInt(&zoneId)) {
        CSystem::Report("client %d: record %d without its object", link.Client().ID(), id);
        return;
    }
    // Goes before the zone lookup, because SetLevel reads the record again from its start and
    // refuses an unknown control itself.
    if (id == kMsgSetLevel) return SetLevel(link, record);
    CAudioZone* zone = ZoneOf(zoneId);
    if (!zone) {
        // These three requests have an answer, so the panel is sent a refusal. For the others a
        // line in the log is enough.
        if (id == kMsgZoneState || id == kMsgVolume || id == kMsgLevelList) return NoSuchObject(link, record, "zone", zoneId);
        CSystem::Report("client %d: record %d names no zone %d; ignored", link.Client().ID(), id, zoneId);
        return;
    }
    std::int32_t first = 0, second = 0, third = 0;
    switch (id) {
        case kMsgZoneState:
            return Reply(link, record, kMsgZoneStateAnswer, zonerecords::PutZoneState, *zone);
        case kMsgVolume:
            return Reply(link, record, kMsgVolumeAnswer, zonerecords::PutVolume, *zone);
        case kMsgLevelList:
            // The sink here is the record's sender id, while the subscriptions below carry their
            // sink as a value in the record.
            AddLevelSink(zone, &link.Client(), record.SenderID());
            return Reply(link, record, zonerecords::kMsgLevels, zonerecords::PutLevels, *zone);
        case kMsgSubscribe:
        case kMsgUnsubscribe:
            // Sink ids have 16 bits. Without the range test 40000 would turn into -25536 in the
            // cast and could name another sink.
            if (!record.GetInt(&first) || first < INT16_MIN || first > INT16_MAX) {
                CSystem::Report("client %d: record %d without a sink", link.Client().ID(), id);
                return;
            }
            if (id == kMsgUnsubscribe) {
                // Both kinds of subscription are taken back, because this path does not read which
                // one the panel had.
                zone->RemoveSink(&link.Client(), static_cast<std::int16_t>(first));
                if (m_pKeypads) m_pKeypads->LeaveZone(&link.Client(), *zone, static_cast<std::int16_t>(first));
            } else if (record.GetInt(&second) && second == kKeypadSubscription) {
                // A live layout panel of the zone's keypad page, not the zone model.
                if (m_pKeypads) m_pKeypads->WatchZone(&link.Client(), *zone, static_cast<std::int16_t>(first));
            } else if (!zone->HasSink(&link.Client(), static_cast<std::int16_t>(first))) {
                // Reached only when the sink is not there yet, so a repeated subscription does not
                // add it twice.
                zone->AddSink(&link.Client(), static_cast<std::int16_t>(first));
            }
            return;
        case kMsgSelectSource: {
            // A record without a source id takes the same way out as an unknown id. The lookup
            // goes through the zone's own controller, so a source of another controller is not
            // accepted.
            CAudioSource* source = record.GetInt(&first) ? zone->Controller()->SourceByID(first) : nullptr;
            if (!source) {
                CSystem::Report("client %d: zone %d has no source %d; ignored", link.Client().ID(), zone->ID(), first);
                return;
            }
            m_notTaken.Note(zone->ID(), id, zone->Controller()->SetActiveSource(zone, source) != 0,
                            "zone %d: source %d not taken by its controller (no link?)", zone->ID(), first);
            return;
        }
        case kMsgZoneCommand:
            if (!record.GetInt(&first)) {
                CSystem::Report("client %d: zone command without its command", link.Client().ID());
                return;
            }
            // The two arguments are optional: they start at 0 and the results of the reads are not
            // checked.
            record.GetInt(&second);
            record.GetInt(&third);
            return ZoneCommand(link, zone, first, second, third);
        default:
            return;
    }
}

// Ramps and the mute toggle are carried out at once. Other commands are posted to the worker, so
// this returns before their outcome is known.
void CAudioZoneService::ZoneCommand(CClientLink& link, CAudioZone* zone, int command, int argument1, int argument2) {
    switch (command) {
        case kCmdRampUp:
        case kCmdRampDown:
            return StartRamp(zone, &link.Client(), command == kCmdRampUp ? 1 : -1);
        case kCmdRampUpEnd:
        case kCmdRampDownEnd:
            return EndRamp(zone, command == kCmdRampUpEnd ? 1 : -1);
        case CAudioZoneCtlr::kCmdMuteToggle:
            // The new state is the opposite of what the zone shows now: a muted zone gets 0 and an
            // unmuted one gets 1.
            m_notTaken.Note(zone->ID(), command, zone->Controller()->SetMute(zone, zone->MuteState() ? 0 : 1) != 0,
                            "zone %d: mute not taken by its controller (no link?)", zone->ID());
            return;
        default:
            // The zone is looked up again: the house outlives the worker, a zone id may not.
            m_worker.Post([this, zoneId = zone->ID(), command, argument1, argument2] {
                if (CAudioZone* target = ZoneOf(zoneId))
                    m_notTaken.Note(zoneId, command, target->ZoneCommand(command, argument1, argument2) != 0,
                                    "zone %d: command %d not taken by its source or controller", zoneId, command);
            });
    }
}

// The level of a volume control: a new volume is shown to every watcher at once.
void CAudioZoneService::SetLevel(CClientLink& link, CQMMSG& record) {
    // Answer has already read the first value, so reading starts over to get control, key and
    // value in order.
    record.ResetRead();
    std::int32_t controlId = 0, key = 0, value = 0;
    if (!record.GetInt(&controlId) || !record.GetInt(&key) || !record.GetInt(&value)) {
        CSystem::Report("client %d: level record cut short", link.Client().ID());
        return;
    }
    CAudioZone* zone = ZoneOf(controlId);
    if (!zone) return NoSuchObject(link, record, "volume control", controlId);
    CAudioZoneCtlr* controller = zone->Controller();
    if (key == zonerecords::kLevelVolume) {
        // A volume set directly ends the zone's ramp in either direction. Otherwise the next step
        // would go on from the ramp's own level and undo the new volume.
        m_ramps.erase(std::remove_if(m_ramps.begin(), m_ramps.end(), [&](const Ramp& r) { return r.zoneId == zone->ID(); }),
                      m_ramps.end());
        // A value outside the range is brought to its nearer end: 130 sets 100 and -5 sets 0.
        const int volume = std::clamp(value, 0, 100);
        if (!m_notTaken.Note(zone->ID(), kMsgSetLevel, controller->SetZoneVolume(zone, volume) != 0,
                             "zone %d: volume not taken by its controller (no link?)", zone->ID()))
            return Refuse(link, record);
        // Shown only after the controller took it, so the watchers do not see a volume that was
        // refused.
        zone->ShowVolume(volume);
        // A sender that is no level sink of the zone would not hear of the change through the
        // sinks, so it gets the levels as a direct answer.
        if (!zone->LevelSinks().HasSink(&link.Client(), record.SenderID()))
            Reply(link, record, zonerecords::kMsgLevels, zonerecords::PutLevels, *zone);
    } else if (key == zonerecords::kLevelMute) {
        m_notTaken.Note(zone->ID(), kMsgSetLevel, controller->SetMute(zone, value != 0) != 0,
                        "zone %d: mute not taken by its controller (no link?)", zone->ID());
    } else if (key >= zonerecords::kLevelFirstMode && key - zonerecords::kLevelFirstMode < controller->NModeCategories()) {
        // The device's report of the mode comes back to the level sinks (CAudioZone::SoundAttrib).
        CServerClient* client = &link.Client();
        // The category is the key's distance from kLevelFirstMode: two above it is category 2, and
        // the condition before has kept it below NModeCategories. The job takes the zone's id and
        // not its pointer, because it runs later.
        m_worker.Post([this, client, zoneId = zone->ID(), key, category = key - zonerecords::kLevelFirstMode, value] {
            if (CAudioZone* target = ZoneOf(zoneId))
                m_notTaken.Note(zoneId, key, target->Controller()->ExecuteListenMode(client, target, category, value) != 0,
                                "zone %d: listen mode %d of category %d not taken", zoneId, value, category);
        });
    } else {
        CSystem::Report("client %d: zone %d has no level %d; ignored", link.Client().ID(), zone->ID(), key);
    }
}

void CAudioZoneService::AddLevelSink(CAudioZone* zone, CServerClient* client, std::int16_t sinkId) {
    CSinkServer& sinks = zone->LevelSinks();
    // A sink that is already there is left as it is, and no other has to make room for it.
    if (sinks.HasSink(client, sinkId)) return;
    int own = 0;
    CSinkServer::CSink oldest{nullptr, 0};
    for (int i = 0; i < sinks.NSinks(); ++i) {
        const CSinkServer::CSink sink = sinks.Sink(i);
        if (sink.pClient != client) continue;
        // Remembers the client's first sink in list order while own counts all of its sinks.
        if (own++ == 0) oldest = sink;
    }
    // At the limit one sink is given up for the new one, so the client's count stays the same.
    // Sinks of other clients are not touched.
    if (own >= kMaxLevelSinksPerClient) sinks.RemoveSink(oldest.pClient, oldest.nSinkID);
    sinks.AddSink(client, sinkId);
}

// A start command while the zone's ramp runs the same way only keeps it going.
void CAudioZoneService::StartRamp(CAudioZone* zone, CServerClient* client, int direction) {
    const std::uint32_t now = platform::TickCount();
    auto running = std::find_if(m_ramps.begin(), m_ramps.end(), [&](const Ramp& r) { return r.zoneId == zone->ID(); });
    if (running != m_ramps.end() && running->direction == direction) {
        // Renews the time that Tick measures against kRampLimitMs, so a panel can keep a ramp
        // alive by repeating its start. The volume is not stepped here.
        running->lastStart = now;
        return;
    }
    // A ramp the other way is replaced, which keeps m_ramps at one ramp for a zone.
    if (running != m_ramps.end()) m_ramps.erase(running);
    // Starts from the volume the panels show. The client is kept so that ClientGone can find the
    // ramp.
    Ramp ramp{zone->ID(), client, direction, zone->PanelVolume(), now, now};
    // The first step is made at once, without waiting for Tick. If it fails, as with an upward
    // ramp already at 100, no ramp is kept.
    if (Step(ramp, zone, now)) m_ramps.push_back(ramp);
}

// The direction has to match, so a late end of an upward ramp does not stop a downward one started
// since.
void CAudioZoneService::EndRamp(CAudioZone* zone, int direction) {
    m_ramps.erase(std::remove_if(m_ramps.begin(), m_ramps.end(),
                                 [&](const Ramp& r) { return r.zoneId == zone->ID() && r.direction == direction; }),
                  m_ramps.end());
}

// Moves the ramp one step and gives false when it is over, either because the level is at its end
// or because the controller did not take it. Callers drop the ramp on false.
bool CAudioZoneService::Step(Ramp& ramp, CAudioZone* zone, std::uint32_t now) {
    const int level = std::clamp(ramp.level + ramp.direction * kRampStep, 0, 100);
    // After the clamp an upward ramp at 100 gives 100 again, so nothing is sent and the ramp ends.
    if (level == ramp.level) return false;
    if (!m_notTaken.Note(zone->ID(), ramp.direction > 0 ? kCmdRampUp : kCmdRampDown, zone->Controller()->SetZoneVolume(zone, level) != 0,
                         "zone %d: volume ramp not taken by its controller (no link?)", zone->ID()))
        return false;
    // The ramp counts on from its own level and not from the zone's, so a device that reports its
    // volume late does not hold it back. It changes only after the controller took the step.
    ramp.level = level;
    ramp.lastStep = now;
    zone->ShowVolume(level);
    return true;
}

void CAudioZoneService::Tick(std::uint32_t now) {
    std::erase_if(m_ramps, [&](Ramp& ramp) {
        CAudioZone* zone = ZoneOf(ramp.zoneId);
        // Ends a ramp whose zone is gone or whose start was not repeated within the limit, so a
        // lost end command cannot leave the volume moving on.
        if (!zone || TickDifference(now, ramp.lastStart) >= kRampLimitMs) return true;
        // A ramp whose next step is not due yet stays as it is. Once it is due, the result of Step
        // decides whether it stays.
        return TickDifference(now, ramp.lastStep) >= kRampStepMs && !Step(ramp, zone, now);
    });
    PushSources();
    FollowTunerUse();
}

// Nothing more is sent to a client that went away, and its ramps stop where they are.
void CAudioZoneService::ClientGone(CServerClient* client) {
    std::erase_if(m_ramps, [&](const Ramp& ramp) { return ramp.client == client; });
    m_statusClients.erase(client);
    CSystem* system = CSystem::Instance();
    // Sinks are held by the zones, so the zones of all controllers are gone through. Without a
    // system the count is 0 and the loop does not run.
    for (int c = 0, n = system ? system->NAudioZoneCtlr() : 0; c < n; ++c) {
        CAudioZoneCtlr* controller = system->AudioZoneCtlr(c);
        for (int z = 0; z < controller->NZones(); ++z) {
            controller->Zone(z)->RemoveClient(client);
            // The level sinks are a list of their own beside the zone's sinks, so the client is
            // removed from both.
            controller->Zone(z)->LevelSinks().RemoveClient(client);
        }
    }
}

/*
 * Decodes the keypad records and passes the calls into keypads and zone controllers to one worker
 * queue. Handle picks a method by record id; the method reads the integers and looks up the
 * component on the calling thread, so faults are found at once, then posts a lambda. The lambdas
 * carry ids and look the component up again when they run. Subscriptions are changed directly on
 * the calling thread. WatchZone notes each client's zone in m_newestZone, and ZoneCode needs that
 * entry, so a zone code is accepted only after a zone subscription.
 */
#include "varkel/panels/keypadservice.h"

#include "common/qmmsg.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/panels/clientlink.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgWatchZone = 4447;
constexpr std::int16_t kMsgSubscribe = 4720;
constexpr std::int16_t kMsgUnsubscribe = 4722;
constexpr std::int16_t kMsgStatus = 4724;
constexpr std::int16_t kMsgStatusAnswer = 4725;
constexpr std::int16_t kMsgZoneCode = 4726;
constexpr std::int16_t kMsgCustom = 4728;
constexpr std::int16_t kMsgCustomText = 4732;
constexpr std::int16_t kMsgList = 4634;
constexpr std::int16_t kMsgListAnswer = 4635;
constexpr std::int16_t kMsgScroll = 4636;
constexpr std::int16_t kMsgGoTo = 4638;

CSystemComponent* ComponentOf(std::int32_t id) {
    CSystem* system = CSystem::Instance();
    return system ? system->ComponentByID(id) : nullptr;
}

// A cast of null gives null, so one test covers a missing system, an unknown id and a component of
// another kind.
CAudioKeypad* KeypadOf(std::int32_t id) { return dynamic_cast<CAudioKeypad*>(ComponentOf(id)); }

CAudioZone* ZoneOf(std::int32_t id) { return CAudioServer::Instance()->ZoneByID(id); }

// Sinks arrive as 32-bit integers but are 16 bits wide: 40000 is refused here, where a bare cast
// would turn it into sink -25536.
bool SinkOf(std::int32_t value, std::int16_t* sink) {
    if (value < INT16_MIN || value > INT16_MAX) return false;
    *sink = static_cast<std::int16_t>(value);
    return true;
}

}  // namespace

std::vector<std::int16_t> CKeypadService::Records() const {
    return {kMsgWatchZone, kMsgSubscribe, kMsgUnsubscribe, kMsgStatus, kMsgZoneCode, kMsgCustom,
            kMsgCustomText, kMsgList, kMsgScroll, kMsgGoTo};
}

void CKeypadService::Answer(CClientLink& link, CQMMSG& record) { Handle(&link.Client(), record); }

void CKeypadService::Handle(CServerClient* client, CQMMSG& record) {
    record.ResetRead();
    Request request{client, record, record.MessageID()};
    switch (request.id) {
        case kMsgSubscribe:
        case kMsgUnsubscribe: return Subscribe(request, request.id == kMsgSubscribe);
        case kMsgStatus: return Page(request);
        case kMsgList:
        case kMsgScroll:
        case kMsgGoTo: return List(request);
        case kMsgCustom:
        case kMsgCustomText: return Custom(request);
        case kMsgWatchZone: return ZonePage(request);
        case kMsgZoneCode: return ZoneCode(request);
        default: break;
    }
}

// Takes the client out of the sources, the zones and m_newestZone. These hold it by pointer, so an
// entry left behind could be used after the client is destroyed, or match a later client at the
// same address. A controller is told only of zones where a keypad client was really removed.
void CKeypadService::ClientGone(CServerClient* client) {
    if (CSystem* system = CSystem::Instance())
        for (CSystemComponent* component : system->Components())
            if (auto* source = dynamic_cast<CAVSource*>(component)) source->RemoveClient(client);
    CSystem* system = CSystem::Instance();
    for (int c = 0, n = system ? system->NAudioZoneCtlr() : 0; c < n; ++c) {
        CAudioZoneCtlr* controller = system->AudioZoneCtlr(c);
        for (int i = 0; controller && i < controller->NZones(); ++i)
            if (controller->Zone(i)->RemoveKeypadClient(client)) ClientsChanged(*controller->Zone(i));
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_newestZone.erase(client);
}

// On the caller's thread, so that a client gone after it leaves no sink behind. Any source that
// panels watch takes sinks; the keypads among them send their page to a new one.
void CKeypadService::Subscribe(Request& request, bool add) {
    std::int32_t id = 0, value = 0;
    std::int16_t sink = 0;
    if (!request.GetInts({&id, &value}) || !SinkOf(value, &sink)) return request.Fault(m_faults, "cut short");
    auto* source = dynamic_cast<CAVSource*>(ComponentOf(id));
    if (!source) return request.Fault(m_faults, "names no source with a page");
    if (!add) return source->RemoveSink(request.client, sink);
    // A repeated 4720 from the same sink is ignored, so the sink is held once and is not treated
    // as new again.
    if (!source->HasSink(request.client, sink)) source->AddSink(request.client, sink);
}

// 4724 {id} → 4725 to the asking sink as the keypad fills it; a keypad without a page sends none.
void CKeypadService::Page(Request& request) {
    std::int32_t id = 0;
    if (!request.GetInts({&id}) || !KeypadOf(id)) return request.Fault(m_faults, "names no keypad");
    // Copied out here because the request refers to a record that need not outlive this call,
    // while the lambda runs later.
    CServerClient* client = request.client;
    const std::int16_t sender = request.record.SenderID();
    m_worker.Post([client, sender, id] {
        CAudioKeypad* keypad = KeypadOf(id);
        CQMMSG answer(sender, kMsgStatusAnswer);
        // The client may have left while the call was queued, so its pointer is checked before the
        // keypad is given it.
        if (keypad && CServerHost::IsExistingClient(client) && keypad->GetStatus(client, &answer))
            CServerHost::SendToClient(client, sender, answer);
    });
}

// 4634 {id} → 4635; 4636 {id, top row} scrolls; 4638 {id, row, go} jumps (and selects). A keypad
// without a list takes a chosen row as its menu line.
void CKeypadService::List(Request& request) {
    std::int32_t id = 0, row = 0, go = 0;
    // Reads as many integers as the record id calls for; row and go stay 0 when the record has
    // none.
    const bool whole = request.id == kMsgList    ? request.GetInts({&id})
                       : request.id == kMsgScroll ? request.GetInts({&id, &row})
                                                  : request.GetInts({&id, &row, &go});
    if (!whole) return request.Fault(m_faults, "cut short");
    if (!KeypadOf(id)) return request.Fault(m_faults, "names no keypad");
    CServerClient* client = request.client;
    const std::int16_t sender = request.record.SenderID();
    const std::int16_t what = request.id;
    m_worker.Post([client, sender, what, id, row, go] {
        CAudioKeypad* keypad = KeypadOf(id);
        if (!keypad) return;
        if (what == kMsgScroll) return static_cast<void>(keypad->ScrollListTo(row));
        if (what == kMsgGoTo) {
            // The menu line is the fallback only for a choice. With {id, 3, 1}, a keypad whose
            // GotoListItem returns 0 gets SelectMenuLine(3); with {id, 3, 0} nothing more happens.
            if (!keypad->GotoListItem(row, go) && go == 1) keypad->SelectMenuLine(row);
            return;
        }
        CQMMSG answer(sender, kMsgListAnswer);
        if (keypad->GetListInfo(&answer)) CServerHost::SendToClient(client, sender, answer);
    });
}

// 4728 {id, value} and 4732 {id, value, text}: a z-button's item code for its keypad.
void CKeypadService::Custom(Request& request) {
    std::int32_t id = 0, value = 0;
    CQMString text;
    const bool withText = request.id == kMsgCustomText;
    if (!request.GetInts({&id, &value}) || (withText && !request.record.GetString(text))) return request.Fault(m_faults, "cut short");
    if (!KeypadOf(id)) return request.Fault(m_faults, "names no keypad");
    m_worker.Post([id, value, text, withText] {
        CAudioKeypad* keypad = KeypadOf(id);
        // A keypad that has gone since the record was checked counts as not taken, so the lost
        // code is still reported.
        const int taken = !keypad ? 0 : withText ? keypad->DoCustomCommand(value, text) : keypad->DoCustomCommand(value);
        if (!taken) CSystem::Report("keypad %d: code %d not taken (no link?)", id, value);
    });
}

void CKeypadService::WatchZone(CServerClient* client, CAudioZone& zone, std::int16_t sink) {
    {
        // The lock covers just the map and is released before the zone is called. A newer
        // subscription overwrites the older one: a client that opens zone 3 and then zone 5 has
        // its codes sent to 5.
        std::lock_guard<std::mutex> lock(m_lock);
        m_newestZone[client] = zone.ID();
    }
    if (zone.AddKeypadSink(client, sink, client->m_nLayoutParam)) ClientsChanged(zone);
}

void CKeypadService::LeaveZone(CServerClient* client, CAudioZone& zone, std::int16_t sink) {
    if (zone.RemoveKeypadSink(client, sink)) ClientsChanged(zone);
}

void CKeypadService::ClientsChanged(CAudioZone& zone) {
    // Posted rather than called, so the controller hears of the change in turn with the other
    // queued calls, and by id, so the zone is looked up afresh.
    m_worker.Post([zoneId = zone.ID()] {
        CAudioZone* target = ZoneOf(zoneId);
        if (target && target->Controller()) target->Controller()->NotifyClientsChanged();
    });
}

// 4447 {zone} → 4448 {zone, controls}; the asking sink is the zone's keypad client from now on.
void CKeypadService::ZonePage(Request& request) {
    std::int32_t id = 0;
    if (!request.GetInts({&id})) return request.Fault(m_faults, "cut short");
    CAudioZone* zone = ZoneOf(id);
    if (!zone) return request.Fault(m_faults, "names no zone");
    const std::int16_t sender = request.record.SenderID();
    // Subscribed before the page is built, so that a rebuild in between reaches this sink as a
    // push.
    WatchZone(request.client, *zone, sender);
    CQMMSG answer(sender, CAudioZone::kMsgKeypadPage);
    zone->PutKeypadPage(&answer, request.client->m_nLayoutParam);
    CServerHost::SendToClient(request.client, sender, answer);
}

// 4726 {layout parameter, code}: the record names no zone; the code goes to the zone of the
// client's newest keypad subscription.
void CKeypadService::ZoneCode(Request& request) {
    std::int32_t layout = 0, code = 0;
    // The layout parameter is read only to get to the code behind it.
    if (!request.GetInts({&layout, &code})) return request.Fault(m_faults, "cut short");
    int zoneId = 0;
    {
        // The zone id is copied out under the lock, which is released before the call is queued.
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_newestZone.find(request.client);
        if (found == m_newestZone.end()) return request.Fault(m_faults, "comes from a client that shows no zone keypad");
        zoneId = found->second;
    }
    m_worker.Post([zoneId, code] {
        CAudioZone* zone = ZoneOf(zoneId);
        // A zone or controller that has gone is passed over silently; the report is for a
        // controller that turned the code down.
        if (zone && zone->Controller() && !zone->Controller()->DoCustomCommand(zone, code))
            CSystem::Report("zone %d: keypad code %d not taken by its controller (no link?)", zoneId, code);
    });
}

/*
 * Serves the pool tab: requests read or change the one pool controller, and subscribed panels are
 * told of changes. Answer checks the controller number that opens a record, then replies itself or
 * hands over to Programs, Equipment or Command, which read on from that point in the record. Tick
 * compares the controller's counters and run times with the values last seen here and pushes what
 * differs. Light commands pass through both: Equipment starts one and Tick reports its progress.
 * Faulty records end in Bad, which traces them and refuses those that need a reply.
 */
#include "varkel/panels/poolservice.h"

#include <algorithm>
#include <iterator>

#include "common/qmmsg.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/poolrecords.h"
#include "varkel/panels/sinkfield.h"
#include "varkel/pool/poolcontroller.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgSubscribe = 12522;
constexpr std::int16_t kMsgUnsubscribe = 12524;
constexpr std::int16_t kMsgStatus = 12526;
constexpr std::int16_t kMsgHeatSetPoint = 12528;
constexpr std::int16_t kMsgCircuit = 12530;
constexpr std::int16_t kMsgConfiguration = 12532;
constexpr std::int16_t kMsgHeaterHistory = 12534;
constexpr std::int16_t kMsgHeatMode = 12538;
constexpr std::int16_t kMsgPrograms = 12542;
constexpr std::int16_t kMsgAddProgram = 12544;
constexpr std::int16_t kMsgDeleteProgram = 12546;
constexpr std::int16_t kMsgStoreProgram = 12548;
constexpr std::int16_t kMsgRunTime = 12550;
constexpr std::int16_t kMsgLightSettings = 12554;
constexpr std::int16_t kMsgRemotes = 12578;
constexpr std::int16_t kMsgCancelDelays = 12580;
constexpr std::int16_t kMsgCoolSetPoint = 12590;
constexpr std::int16_t kMsgChemistryHistory = 12596;
constexpr std::int16_t kMsgLightNotice = 12504;
constexpr std::int16_t kMsgLightCommand = 12556;
constexpr std::int16_t kMsgChlorinator = 12572;
constexpr std::int16_t kMsgSetChlorinator = 12576;
constexpr std::int16_t kMsgAlerts = 12582;
constexpr std::int16_t kMsgPumpStatus = 12584;
constexpr std::int16_t kMsgSetPump = 12586;
constexpr std::int16_t kMsgChemistry = 12592;
constexpr std::int16_t kMsgSetChemistry = 12594;
// The one kind of program kept here. Listing another kind gives an empty list; adding to another
// kind is refused.
constexpr int kSchedules = 0;
// The least time between two progress notices of a light command.
constexpr std::uint32_t kNoticeMs = 1000;

// The colour-light shows by the panel's code, as the notices name them.
constexpr const char* kLightCommands[] = {"All Off", "All On",  "Color Set", "Color Sync", "Color Swim", "Party",   "Romance", "Caribbean",
                                          "American", "Sunset", "Royal",     "Save",       "Recall",     "Blue",    "Green",   "Red",
                                          "White",   "Magenta", "Thumper",   "Mode",       "Reset",      "Hold"};
// Equipment accepts codes below this count, 0 to 21, which is what lets LightNotice index the
// table without a check of its own.
constexpr int kLightCommandCount = static_cast<int>(std::size(kLightCommands));

// The requests that Bad answers with a refusal. For the others a fault is traced and nothing is
// sent.
bool Awaited(std::int16_t id) {
    return id == kMsgStatus || id == kMsgConfiguration || id == kMsgPrograms || id == kMsgAddProgram || id == kMsgDeleteProgram ||
           id == kMsgRemotes || id == kMsgCancelDelays || id == kMsgChlorinator || id == kMsgAlerts;
}

void Refuse(CClientLink& link, const CQMMSG& request) {
    CQMMSG none(request.SenderID(), CClientLink::kMsgRefused);
    link.Send(none);
}

// Stops at the first int that cannot be read. The values before it are already written by then, so
// callers must not use them when this returns false.
bool GetInts(CQMMSG& record, std::initializer_list<std::int32_t*> values) {
    return std::all_of(values.begin(), values.end(), [&](std::int32_t* value) { return record.GetInt(value) != 0; });
}

}  // namespace

void CPoolService::Register(CClientServer& server) { server.AddService(*this); }

// Answer needs a path for each number listed here; those its switch does not name fall to Command.
std::vector<std::int16_t> CPoolService::Records() const {
    return {kMsgSubscribe,    kMsgUnsubscribe,   kMsgStatus,   kMsgHeatSetPoint,  kMsgCircuit,   kMsgConfiguration,
            kMsgHeaterHistory, kMsgHeatMode,      kMsgPrograms, kMsgAddProgram,    kMsgDeleteProgram, kMsgStoreProgram,
            kMsgRunTime,      kMsgLightSettings, kMsgRemotes,  kMsgCancelDelays,  kMsgCoolSetPoint, kMsgChemistryHistory,
            kMsgLightCommand, kMsgChlorinator,   kMsgSetChlorinator, kMsgAlerts,   kMsgPumpStatus, kMsgSetPump,
            kMsgChemistry,    kMsgSetChemistry};
}

// Takes the first pool controller among the components. It is looked up on each call and the
// pointer is not stored, so callers must handle null, which means no system or no pool in it.
CPoolController* CPoolService::Controller() {
    CSystem* system = CSystem::Instance();
    if (!system) return nullptr;
    for (CSystemComponent* component : system->Components())
        if (auto* pool = dynamic_cast<CPoolController*>(component)) return pool;
    return nullptr;
}

std::vector<PanelTab> CPoolService::Tabs() const {
    if (!Controller()) return {};
    return {{kPoolTab, "Pool"}};
}

// Traces a client's faults once per record number: a second bad 12530 from the same client stays
// silent even if the reason differs. The refusal is not limited that way and goes out each time.
void CPoolService::Bad(CClientLink& link, const CQMMSG& record, const char* why) {
    if (m_traced.insert({link.Client().ID(), record.MessageID()}).second)
        CSystem::Report("client %d: pool record %d %s", link.Client().ID(), record.MessageID(), why);
    if (Awaited(record.MessageID())) Refuse(link, record);
}

// Subscribing enters a client in two lists, here and in the controller, so both must let go of it.
void CPoolService::ClientGone(CServerClient* client) {
    m_sinks.RemoveClient(client);
    if (CPoolController* pool = Controller()) pool->RemoveComponentSinks(client);
}

// Sends a record of plain ints to the subscribed sinks, with sender 0 as it answers no request.
// Without values the record is just its number.
void CPoolService::Push(std::int16_t id, std::initializer_list<std::int32_t> values) {
    CQMMSG push(0, id);
    for (std::int32_t value : values) push.PutInt(value);
    m_sinks.SendToSinks(push);
}

// Reports the running light command as code, seconds done, seconds in all and name. A command of
// 5000 ms gives 0 of 5 on the first tick, then a notice about every second up to 5 of 5, after
// which the code is cleared. Nothing is sent while the controller is on another command or has no
// duration.
void CPoolService::LightNotice(CPoolController& pool, std::uint32_t now) {
    if (m_nLightCode < 0 || pool.ColorCommand() != m_nLightCode || pool.ColorCommandDuration() <= 0) return;
    // The clock starts at the first tick that sees the command running, because Equipment has no
    // tick time to note. This first notice goes out without waiting for the interval.
    if (!m_bLightStarted) {
        m_bLightStarted = true;
        m_nLightStart = now;
    } else if (now - m_nLightNotice < kNoticeMs) {
        return;
    }
    m_nLightNotice = now;
    // Milliseconds are cut to whole seconds, so 2500 gives 2. Below 1000 the total is 0 and the
    // first notice is also the last.
    const int total = pool.ColorCommandDuration() / 1000;
    // The unsigned difference stays right when the tick counter wraps, and the cap keeps a late
    // tick from reporting more than the total.
    const int done = std::min(static_cast<int>((now - m_nLightStart) / 1000), total);
    CQMMSG notice(0, kMsgLightNotice);
    for (int value : {m_nLightCode, done, total}) notice.PutInt(value);
    notice.PutString(CQMString(kLightCommands[m_nLightCode]));
    m_sinks.SendToSinks(notice);
    // The last notice has gone out; -1 stops further ones until Equipment accepts a new command.
    if (done >= total) m_nLightCode = -1;
}

void CPoolService::Tick(std::uint32_t now) {
    CPoolController* pool = Controller();
    // Without subscribers the remembered counters and run times stay as they are.
    if (!pool || m_sinks.NSinks() == 0) return;
    LightNotice(*pool, now);
    // Compared for difference only, so several changes between two ticks make one push with the
    // state as it is now.
    if (pool->Changes() != m_nChanges) {
        m_nChanges = pool->Changes();
        CQMMSG push(0, poolrecords::kMsgStatusPush);
        poolrecords::PutStatus(push, *pool);
        m_sinks.SendToSinks(push);
    }
    if (pool->ScheduleWrites() != m_nScheduleWrites) {
        m_nScheduleWrites = pool->ScheduleWrites();
        Push(poolrecords::kMsgProgramsChanged);
    }
    for (int i = 0; i < pool->NCircuits(); ++i) {
        const CPoolCircuit* circuit = pool->Circuit(i);
        // A circuit seen for the first time is only remembered. Later, a run time going from 30 to
        // 60 updates the entry and pushes the circuit's number with 60.
        auto [at, added] = m_runTimes.try_emplace(circuit->id, circuit->eggTimerMinutes);
        if (added || at->second == circuit->eggTimerMinutes) continue;
        at->second = circuit->eggTimerMinutes;
        Push(poolrecords::kMsgRunTimeChanged, {circuit->id, circuit->eggTimerMinutes});
    }
}

void CPoolService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    const std::int16_t id = record.MessageID();
    // The histories: the options word offers none.
    if (id == kMsgHeaterHistory || id == kMsgChemistryHistory) return;
    std::int32_t controller = 0;
    // The record's first int is the controller's number, and 0 is the only one accepted.
    if (!record.GetInt(&controller)) return Bad(link, record, "cut short");
    CPoolController* pool = controller == 0 ? Controller() : nullptr;
    if (!pool) return Bad(link, record, "names no pool controller");
    // A reply's number is the request's plus one: 12532 is answered by 12533.
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(id + 1));
    std::int16_t sink = 0;
    switch (id) {
        case kMsgConfiguration:
            poolrecords::PutConfiguration(answer, *pool);
            return link.Send(answer);
        case kMsgStatus:
            poolrecords::PutStatus(answer, *pool);
            return link.Send(answer);
        case kMsgSubscribe:
        case kMsgUnsubscribe:
            if (!GetSinkField(record, &sink)) return Bad(link, record, "without its sink");
            // For an unsubscribe this is the whole work. For a subscribe it clears an earlier
            // entry of the same client and sink before the new one is added.
            m_sinks.RemoveSink(&link.Client(), sink);
            pool->RemoveComponentSink(&link.Client(), sink);
            if (id == kMsgSubscribe) {
                m_sinks.AddSink(&link.Client(), sink);
                pool->AddComponentSink(&link.Client(), sink);
                m_nChanges = pool->Changes();
                m_nScheduleWrites = pool->ScheduleWrites();
            }
            return;
        case kMsgPrograms:
        case kMsgAddProgram:
        case kMsgDeleteProgram:
        case kMsgStoreProgram:
            return Programs(link, record, *pool);
        case kMsgLightCommand:
        case kMsgChlorinator:
        case kMsgSetChlorinator:
        case kMsgAlerts:
        case kMsgPumpStatus:
        case kMsgSetPump:
        case kMsgChemistry:
        case kMsgSetChemistry:
            return Equipment(link, record, *pool);
        // Remotes, delays, set points, heat mode and the circuit records.
        default:
            return Command(link, record, *pool);
    }
}

// Changes a circuit's run time and tells the subscribers at once. An unchanged value does nothing,
// so no push follows.
void CPoolService::SetRunTime(CPoolController& pool, CPoolCircuit& circuit, int minutes) {
    if (circuit.eggTimerMinutes == minutes) return;
    circuit.eggTimerMinutes = minutes;
    // Remembered before the next Tick compares, which would otherwise push the same change a
    // second time.
    m_runTimes[circuit.id] = minutes;
    // The run times travel as the controller's programs.
    pool.ScheduleChanged();
    Push(poolrecords::kMsgRunTimeChanged, {circuit.id, minutes});
}

// Works in two stages. The first switch finishes the records that concern the whole controller or
// a body of water; whatever leaves it has a circuit number as its next int, which is resolved
// before the second switch. A and b therefore mean different things in the two stages.
void CPoolService::Command(CClientLink& link, CQMMSG& record, CPoolController& pool) {
    const std::int16_t id = record.MessageID();
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(id + 1));
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    switch (id) {
        case kMsgRemotes:
            if (!record.GetInt(&a)) return Bad(link, record, "cut short");
            // Any value other than 0 turns the remotes on.
            pool.EnableRemotes(a ? 1 : 0);
            return link.Send(answer);
        case kMsgCancelDelays:
            pool.CancelDelays();
            return link.Send(answer);
        case kMsgHeatSetPoint:
        case kMsgCoolSetPoint:
        case kMsgHeatMode:
            if (!GetInts(record, {&a, &b})) return Bad(link, record, "cut short");
            // The bodies are numbered 0 and 1, as in the status record.
            if (a != 0 && a != 1) return Bad(link, record, "names no body");
            if (id == kMsgHeatSetPoint) pool.SetHeatSP(a, b);
            else if (id == kMsgCoolSetPoint) pool.SetCoolSP(a, b);
            else pool.SetHeatMode(a, b);
            return;
        default:
            break;
    }
    if (!record.GetInt(&a)) return Bad(link, record, "cut short");
    CPoolCircuit* circuit = pool.CircuitByID(a);
    if (!circuit) return Bad(link, record, "names no circuit");
    switch (id) {
        case kMsgCircuit:
            // A level outside the range is not clamped: 101 is traced and the circuit stays as it
            // was.
            if (!record.GetInt(&b) || b < 0 || b > 100) return Bad(link, record, "without a level from 0 to 100");
            pool.SetCircuitOnOffLevel(circuit->id, b);
            return;
        case kMsgRunTime:
            if (!record.GetInt(&b) || b < 0 || b > CPoolCircuit::kNoEggTimer) return Bad(link, record, "without its minutes");
            return SetRunTime(pool, *circuit, b);
        case kMsgLightSettings:
            // All three are read before the circuit is touched, so a record cut short changes
            // nothing.
            if (!GetInts(record, {&b, &c, &d})) return Bad(link, record, "cut short");
            circuit->colorSet = b;
            circuit->colorPosition = c;
            circuit->swimDelay = d;
            pool.SetCircuitColorConfig(circuit, b, c, d);
            pool.SetStatusChanged();
            return;
        default:
            return;
    }
}

// The first int depends on the request: the kind of program for listing and adding, the program's
// number for deleting and storing. The lookup by number must therefore come after the first two
// are dealt with.
void CPoolService::Programs(CClientLink& link, CQMMSG& record, CPoolController& pool) {
    const std::int16_t id = record.MessageID();
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(id + 1));
    std::int32_t first = 0;
    if (!record.GetInt(&first)) return Bad(link, record, "cut short");
    if (id == kMsgPrograms) {
        std::vector<CPoolScheduleItem*> items;
        if (first == kSchedules)
            for (int i = 0; i < pool.NScheduleItems(); ++i) items.push_back(pool.ScheduleItem(i));
        answer.PutInt(static_cast<std::int32_t>(items.size()));
        for (const CPoolScheduleItem* item : items) poolrecords::PutProgram(answer, *item);
        return link.Send(answer);
    }
    if (id == kMsgAddProgram) {
        if (first != kSchedules) return Bad(link, record, "asks for a kind of program this controller has not");
        int number = 0;
        // The new number is one above the highest in use: 1, 2 and 5 give 6, and an empty schedule
        // gives 1. Gaps are not filled. It is worked out before the new item joins the list.
        for (int i = 0; i < pool.NScheduleItems(); ++i) number = std::max(number, pool.ScheduleItem(i)->programNumber);
        CPoolScheduleItem* item = pool.AddNewScheduleItem();
        item->programNumber = number + 1;
        // The seven low bits, all set; storing a program keeps the same seven.
        item->days = 0x7F;
        pool.WriteSchedule();
        answer.PutInt(item->programNumber);
        return link.Send(answer);
    }
    CPoolScheduleItem* item = pool.ScheduleItemByProgramNumber(first);
    if (!item) return Bad(link, record, "names no program");
    if (id == kMsgDeleteProgram) {
        pool.DeleteScheduleItem(item);
        // Called without the item, which has just been deleted; storing passes it.
        pool.ScheduleChanged();
        pool.WriteSchedule();
        return link.Send(answer);
    }
    std::int32_t circuit = 0, start = 0, stop = 0, days = 0;
    if (!GetInts(record, {&circuit, &start, &stop, &days})) return Bad(link, record, "cut short");
    // Times are minutes of the day, 0 to 1439. Stop may be less than start, so 1320 to 360 is
    // accepted. All checks come before the first write, which leaves a refused program unchanged.
    if (!pool.CircuitByID(circuit) || start < 0 || start >= 1440 || stop < 0 || stop >= 1440)
        return Bad(link, record, "names no circuit or time of day");
    item->circuitId = circuit;
    item->startMinutes = start;
    item->stopMinutes = stop;
    // Bits above the seventh are dropped: 0xFF is stored as 0x7F.
    item->days = days & 0x7F;
    pool.ScheduleChanged(item);
    pool.WriteSchedule();
}

// Passes the equipment records on to the controller, which reads and writes these layouts itself
// through a CQMMSG. Settings are copied into a scratch record without the controller number that
// Answer has already read.
void CPoolService::Equipment(CClientLink& link, CQMMSG& record, CPoolController& pool) {
    const std::int16_t id = record.MessageID();
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(id + 1));
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    switch (id) {
        case kMsgLightCommand:
            if (!record.GetInt(&a) || a < 0 || a >= kLightCommandCount) return Bad(link, record, "names no light command");
            // The code is noted only if the controller takes the command. Clearing the started
            // flag makes the next notice count from zero, also when an earlier command was still
            // being reported.
            if (pool.DoLightsCommand(a)) {
                m_nLightCode = a;
                m_bLightStarted = false;
            }
            return;
        case kMsgChlorinator: {
            CQMMSG scg(0, 0);
            pool.GetSCGConfig(&scg);
            scg.ResetRead();
            std::int32_t v[7] = {};
            for (std::int32_t& value : v) scg.GetInt(&value);
            // Present and talking are the low bits of the first two.
            for (int value : {v[0] & 1, v[1] & 1, v[2], v[3], v[4], v[5], v[6]}) answer.PutInt(value);
            return link.Send(answer);
        }
        case kMsgSetChlorinator: {
            if (!GetInts(record, {&a, &b, &c, &d})) return Bad(link, record, "cut short");
            CQMMSG scg(0, 0);
            for (int value : {a, b, c, d}) scg.PutInt(value);
            // Back to the start, so that the controller reads the four values just written.
            scg.ResetRead();
            pool.SetSCGConfig(&scg);
            return;
        }
        case kMsgAlerts:
            // PutConfiguration makes the same call as a test; here what it writes is the reply,
            // sent whatever the result.
            pool.GetErrors(&answer);
            return link.Send(answer);
        case kMsgPumpStatus:
            // Eight slots, as many as the configuration record lists.
            if (!record.GetInt(&a) || a < 0 || a > 7) return Bad(link, record, "names no pump");
            if (!pool.GetPumpStatus(a, &answer)) return;
            return link.Send(answer);
        case kMsgSetPump:
            if (!GetInts(record, {&a, &b, &c, &d})) return Bad(link, record, "cut short");
            if (!pool.SetPumpFlow(a, b, c, d)) return Bad(link, record, "names no pump slot");
            return;
        case kMsgChemistry:
            pool.GetChemData(&answer);
            return link.Send(answer);
        case kMsgSetChemistry: {
            std::int32_t v[6] = {};
            CQMMSG chem(0, 0);
            for (std::int32_t& value : v) {
                // A record that ends before its sixth value returns here, so the controller does
                // not see a partial setting.
                if (!record.GetInt(&value)) return Bad(link, record, "cut short");
                chem.PutInt(value);
            }
            chem.ResetRead();
            pool.SetChemConfig(&chem);
            return;
        }
        default:
            return;
    }
}

/*
 * Serves the climate records of logged-in panels. Answer handles what concerns the whole house,
 * then reads the thermostat id and passes the record to AnswerThermostat, which hands changes on
 * to Command and SaveSchedules. The read position moves along this path, so each step must take
 * its fields in order before the next one reads. Malformed records end in Bad, well-formed changes
 * the thermostat does not take in NotTaken. Panels that ask for a configuration or status become
 * watchers of that thermostat until ClientGone removes them.
 */
#include "varkel/panels/climateservice.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/sinkfield.h"
#include "varkel/panels/households.h"
#include "varkel/panels/climaterecords.h"
#include "varkel/climate/hvacmodes.h"
#include "varkel/climate/hvacschedulerecord.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/hvacsystem_coolheat.h"
#include "varkel/climate/hvacsystem_humidstat.h"
#include "varkel/climate/hvacsystem_singlesp.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgFormat = 2006;
constexpr std::int16_t kMsgList = 2010;
constexpr std::int16_t kMsgConfig = 2014;
constexpr std::int16_t kMsgWatchSchedules = 2028;
constexpr std::int16_t kMsgUnwatchSchedules = 2030;
constexpr std::int16_t kMsgStatus = 2062;
constexpr std::int16_t kMsgHoldTime = 2068;
constexpr std::int16_t kMsgHoldMode = 2070;
constexpr std::int16_t kMsgModes = 2072;
constexpr std::int16_t kMsgSchedules = 2078;
constexpr std::int16_t kMsgSaveSchedules = 2080;
constexpr std::int16_t kMsgStatusRows = 2088;
constexpr std::int16_t kMsgHistoryControl = 15156;
constexpr int kListOfTab = 0, kListOfTable = 1;
// Both limits are themselves allowed: 15 and 14400 are taken, 14 and 14401 are not.
constexpr int kShortestHold = 15, kLongestHold = 14400;
constexpr int kMostHumidity = 100;

// The records whose answer the panel waits for: refused at once when they name nothing.
bool Awaited(std::int16_t id) {
    // Set commands are missing here on purpose of the protocol: no answer is sent for them, so a
    // malformed one is only reported.
    return id == kMsgFormat || id == kMsgList || id == kMsgConfig || id == kMsgStatus || id == kMsgSchedules ||
           id == kMsgSaveSchedules || id == kMsgHistoryControl;
}

// Addressed to the sender id of the request, so the refusal reaches the part of the panel that is
// waiting.
void Refuse(CClientLink& link, const CQMMSG& request) {
    CQMMSG none(request.SenderID(), CClientLink::kMsgRefused);
    link.Send(none);
}

// The driver took nothing new: its watchers read the truth again.
void NotTaken(CClientLink& link, const CQMMSG& record, CHVACSystem& thermostat, const char* why) {
    CSystem::Report("client %d: record %d for thermostat %d not taken (%s)", link.Client().ID(), record.MessageID(), thermostat.ID(), why);
    // The notice goes to all the thermostat's watchers, not only to the client that asked. It
    // carries just the thermostat's id; the values come with the next status request.
    CQMMSG notice(0, CHVACSystem::kMsgStatusChanged);
    notice.PutInt(thermostat.ID());
    thermostat.SendToSinks(notice);
}

}  // namespace

// An id listed here but without a case in Answer or AnswerThermostat is treated as a thermostat
// command, and Command takes unknown ids for set points. A new record therefore needs both its
// entry here and its case.
std::vector<std::int16_t> CClimateService::Records() const {
    return {kMsgFormat, kMsgList, kMsgConfig, kMsgWatchSchedules, kMsgUnwatchSchedules, kMsgStatus, kMsgHoldTime,
            kMsgHoldMode, kMsgModes, climaterecords::kMsgSetType1, climaterecords::kMsgSetType2, climaterecords::kMsgSetType4,
            climaterecords::kMsgSetType8, kMsgSchedules,
            kMsgSaveSchedules, kMsgStatusRows, kMsgHistoryControl};
}

std::vector<PanelTab> CClimateService::Tabs() const {
    if (!HouseHolds<CHVACSystem>()) return {};
    return {{2, "Climate"}};
}

void CClimateService::Bad(CClientLink& link, const CQMMSG& record, const char* why) {
    // The insert succeeds only for the first fault of a client and record id, so a client
    // repeating a bad record fills the report with one line, yet is refused every time if it
    // waits.
    if (m_traced.insert({link.Client().ID(), record.MessageID()}).second)
        CSystem::Report("client %d: climate record %d %s", link.Client().ID(), record.MessageID(), why);
    if (Awaited(record.MessageID())) Refuse(link, record);
}

void CClimateService::Answer(CClientLink& link, CQMMSG& record) {
    // Reading starts from the first field, wherever an earlier reader left the position.
    record.ResetRead();
    const std::int16_t id = record.MessageID();
    // An answer has the id of its request plus one, as 2010 is answered by 2011, and goes back to
    // the sender id that asked.
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(id + 1));
    std::int32_t value = 0;
    std::int16_t sink = 0;
    switch (id) {
        case kMsgFormat:
            answer.PutInt(CHVACServer::TemperatureFormat());
            return link.Send(answer);
        case kMsgList:
            // A request without the field means the climate tab's list.
            if (!record.GetInt(&value)) value = kListOfTab;
            if (value == kListOfTab) climaterecords::PutTabList(answer, climaterecords::Thermostats());
            else if (value == kListOfTable) climaterecords::PutStatusList(answer, climaterecords::Thermostats());
            else return Bad(link, record, "asks for no list this controller has");
            return link.Send(answer);
        case kMsgStatusRows:
            climaterecords::PutStatusRows(answer, climaterecords::Thermostats());
            return link.Send(answer);
        case kMsgWatchSchedules:
        case kMsgUnwatchSchedules:
            if (!GetSinkField(record, &sink)) return Bad(link, record, "without its sink");
            // Removing first makes a repeated watch harmless: the sink is in the list once,
            // however often the panel asks. For an unwatch the removal is all there is to do.
            CHVACServer::ScheduleSinks().RemoveSink(&link.Client(), sink);
            if (id == kMsgWatchSchedules) CHVACServer::ScheduleSinks().AddSink(&link.Client(), sink);
            return;
        case kMsgHistoryControl:
            // The climate-history control's head only: no layout of its samples is known.
            if (!record.GetInt(&value)) return Bad(link, record, "cut short");
            answer.PutInt(value);
            answer.PutInt(0);
            return link.Send(answer);
        default:
            break;
    }
    // Every record that gets this far begins with the thermostat's id. Reading it here leaves the
    // position at the first field of the command or the schedules.
    if (!record.GetInt(&value)) return Bad(link, record, "cut short");
    CHVACSystem* thermostat = climaterecords::ThermostatByID(value);
    if (!thermostat) return Bad(link, record, "names no thermostat");
    AnswerThermostat(link, record, *thermostat);
}

void CClimateService::Watch(CHVACSystem& thermostat, CServerClient* client, std::int16_t sinkId) {
    // Panels ask for the status again and again; without this check each request would add another
    // sink and multiply the notices.
    if (!thermostat.HasSink(client, sinkId)) thermostat.AddSink(client, sinkId);
}

void CClimateService::AnswerThermostat(CClientLink& link, CQMMSG& record, CHVACSystem& thermostat) {
    const std::int16_t id = record.MessageID();
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(id + 1));
    switch (id) {
        case kMsgConfig:
            // Watching starts before the values are read, so a change that comes while the answer
            // is being built still brings a notice.
            Watch(thermostat, &link.Client(), record.SenderID());
            climaterecords::PutConfig(answer, thermostat);
            return link.Send(answer);
        case kMsgStatus:
            Watch(thermostat, &link.Client(), record.SenderID());
            climaterecords::PutStatus(answer, thermostat);
            return link.Send(answer);
        case kMsgSchedules:
            climaterecords::PutSchedules(answer, thermostat);
            return link.Send(answer);
        case kMsgSaveSchedules:
            return SaveSchedules(link, record, thermostat);
        default:
            return Command(link, record, thermostat);
    }
}

void CClimateService::Command(CClientLink& link, CQMMSG& record, CHVACSystem& thermostat) {
    const std::int16_t id = record.MessageID();
    std::int32_t first = 0, second = 0;
    // Only the modes record has a second field, the fan; the others must not be refused for
    // lacking it.
    if (!record.GetInt(&first) || (id == kMsgModes && !record.GetInt(&second))) return Bad(link, record, "cut short");
    // Hold mode and hold time are handled ahead of the check for a lost thermostat, so they are
    // passed on even while it is lost.
    if (id == kMsgHoldMode) {
        if (!thermostat.SetProgramState(first)) NotTaken(link, record, thermostat, "no such hold mode");
        return;
    }
    if (id == kMsgHoldTime) {
        if (first < kShortestHold || first > kLongestHold) return NotTaken(link, record, thermostat, "hold time out of range");
        return thermostat.SetTempHoldTime(first);
    }
    const CHVACState state = thermostat.GetState();
    if (state.hvacState == CHVACSystem::kLost) return NotTaken(link, record, thermostat, "thermostat lost");
    if (id == kMsgModes) {
        // The panel sends mode and fan together, though often only one was changed. Only the one
        // that differs is checked and set, so a fan change is not refused because the present mode
        // is no longer among those offered.
        const bool modeChanged = first != state.hvacState, fanChanged = second != state.fanState;
        if ((modeChanged && !OffersHVACMode(thermostat, first)) || (fanChanged && !OffersFanMode(thermostat, second)))
            return NotTaken(link, record, thermostat, "not offered");
        // The mode is set first, and if it is refused the fan is not tried.
        if ((modeChanged && !thermostat.SetHVACState(first)) || (fanChanged && !thermostat.SetFanState(second)))
            return NotTaken(link, record, thermostat, "refused, no link?");
        // Even a request that changes nothing brings a notice, so the panel reads the state again.
        if (!modeChanged && !fanChanged) NotTaken(link, record, thermostat, "nothing changes");
        return;
    }
    // Must come before the temperature limits below: these values are percentages, not hundredths
    // of a degree.
    if (id == climaterecords::kMsgSetType4 || id == climaterecords::kMsgSetType8) return HumidityCommand(link, record, thermostat, first);
    // A set point within its limits, of a type the thermostat has.
    if (first < CHVACServer::MinimumSetpoint() || first > CHVACServer::MaximumSetpoint())
        return NotTaken(link, record, thermostat, "set point out of range");
    // The value is in hundredths of the house's scale: 2150 is 21.50 degrees.
    const CTemp temp(CHVACServer::Scale(), first, 2);
    // Stays 0 when the thermostat lacks the type, as when heat (type 2) is sent to a single
    // set-point thermostat, and the request then ends as not taken.
    int taken = 0;
    if (auto* coolHeat = dynamic_cast<CHVACSystem_CoolHeat*>(&thermostat))
        taken = id == climaterecords::kMsgSetType1 ? coolHeat->CoolSetpoint(temp) : coolHeat->HeatSetpoint(temp);
    else if (auto* single = dynamic_cast<CHVACSystem_SingleSP*>(&thermostat); single && id == climaterecords::kMsgSetType1)
        taken = single->Setpoint(temp);
    if (!taken) NotTaken(link, record, thermostat, "refused, no link?");
}

// A humidity set point in whole percent, through the humidity thermostat's own operations.
void CClimateService::HumidityCommand(CClientLink& link, const CQMMSG& record, CHVACSystem& thermostat, int percent) {
    auto* humid = dynamic_cast<CHVACSystem_HumidStat*>(&thermostat);
    if (!humid) return NotTaken(link, record, thermostat, "no humidity set points");
    if (percent < 0 || percent > kMostHumidity) return NotTaken(link, record, thermostat, "set point out of range");
    const int taken = record.MessageID() == climaterecords::kMsgSetType4 ? humid->DehumidSetpoint(percent) : humid->HumidSetpoint(percent);
    if (!taken) NotTaken(link, record, thermostat, "refused, no link?");
}

// Works on copies: the record is read into them, compared with the active schedule, and only then
// do they replace the thermostat's own. The thermostat is told of changed groups after the lock is
// released.
void CClimateService::SaveSchedules(CClientLink& link, CQMMSG& record, CHVACSystem& thermostat) {
    std::vector<int> changedGroups;
    {
        std::lock_guard<std::recursive_mutex> lock(thermostat.ScheduleLock());
        if (thermostat.NWeekMaps() == 0) thermostat.SetNWeekMaps(1);
        std::vector<std::unique_ptr<CWeekMap>> maps;
        // A record that fails halfway leaves the thermostat's schedules as they were, since only
        // the copies were touched. The cast relies on every week map of a thermostat being a
        // CHVACSchedule.
        for (int i = 0; i < thermostat.NWeekMaps(); ++i)
            maps.push_back(std::make_unique<CHVACSchedule>(*static_cast<CHVACSchedule*>(thermostat.WeekMapByModeIndex(i))));
        std::string error;
        // Saving is an awaited record, so Bad also sends the panel a refusal.
        if (!schedulerecord::ReadWeekMaps(record, CHVACServer::Scale(), CHVACServer::MinimumSetpoint(), CHVACServer::MaximumSetpoint(), false,
                                          maps, &error))
            return Bad(link, record, ("refused: " + error).c_str());
        // The comparison has to come before the replacement below, which takes away the maps this
        // pointer may point to.
        const CWeekMap* active = thermostat.ActiveSchedule();
        const CWeekMap& saved = *maps.front();
        for (int g = 0; g < saved.NGroups(); ++g) {
            const CHVACProgram* before = active ? active->Group(g) : nullptr;
            // With no active schedule the group counts as changed at once, and that keeps both
            // loops below from running and following a null pointer. Equal set-point counts let
            // the first loop index both programs.
            bool changed = !before || before->NSetpoints() != saved.Group(g)->NSetpoints();
            for (int p = 0; !changed && p < before->NSetpoints(); ++p) changed = before->Setpoint(p)->Differs(*saved.Group(g)->Setpoint(p));
            // A group also changes when it gains or loses a day: moving one day from group 0 to
            // group 1 marks both, even if their set points are the same.
            for (int day = 0; !changed && day < CWeekMap::kDays; ++day)
                changed = (active->GroupOfDay(day) == g) != (saved.GroupOfDay(day) == g);
            if (changed) changedGroups.push_back(g);
        }
        // The copies are moved away here; neither active nor saved may be used afterwards. The
        // groups were collected as plain numbers and stay usable.
        for (int i = 0; i < thermostat.NWeekMaps(); ++i) thermostat.ReplaceWeekMap(i, std::move(maps[static_cast<std::size_t>(i)]));
        thermostat.KeepSchedules();
    }
    for (int group : changedGroups) thermostat.ActiveScheduleChanged(group);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    // The confirmation has no fields; its id, 2081, says it all.
    CQMMSG saved(record.SenderID(), static_cast<std::int16_t>(kMsgSaveSchedules + 1));
    link.Send(saved);
    thermostat.ScheduleChanged();
}

// Nothing more is sent to a client that went away.
void CClimateService::ClientGone(CServerClient* client) {
    // Goes through every thermostat, because a client may watch several and no list of them is
    // kept per client.
    for (CHVACSystem* thermostat : climaterecords::Thermostats()) thermostat->RemoveClient(client);
    CHVACServer::ScheduleSinks().RemoveClient(client);
    // Forgetting the client's reported faults keeps the set from growing with each connection. The
    // client must still exist here, as its id is read.
    std::erase_if(m_traced, [&](const auto& traced) { return traced.first == client->ID(); });
}

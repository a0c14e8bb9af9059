#include "varkel/panels/irrigationservice.h"

#include "common/qmmsg.h"
#include "varkel/irrigation/irrigationserver.h"
#include "varkel/irrigation/irrigationsystem.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/clockservice.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgControllers = 12005;
constexpr std::int16_t kMsgStartTimes = 12021;
constexpr std::int16_t kMsgZones = 12029;
constexpr std::int16_t kMsgRunTimes = 12031;
constexpr std::int16_t kMsgWateringDays = 12033;
constexpr std::int16_t kMsgStartTime = 12035;
constexpr std::int16_t kMsgRunProgram = 12037;
constexpr std::int16_t kMsgOff = 12039;
constexpr std::int16_t kMsgManualRun = 12041;
constexpr std::int16_t kMsgManualZones = 12043;
constexpr std::int16_t kMsgManualTime = 12045;
constexpr std::int16_t kMsgStatus = 12057;
constexpr std::int16_t kMsgSeasonalMap = 12059;
constexpr std::int16_t kMsgMonthPercent = 12061;
constexpr int kDayMinutes = 1440;
// A run is at most a day.
constexpr int kMaxSeconds = 86400;
// A pair takes eight bytes: a count past what the record can carry is cut short.
constexpr int kPairBytes = 8;

bool Awaited(std::int16_t id) { return id != kMsgRunProgram && id != kMsgOff && id != kMsgManualRun && id != kMsgManualTime; }

void NotifyWrite() {
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

void Reply(CClientLink& link, const CQMMSG& request) {
    CQMMSG answer(request.SenderID(), static_cast<std::int16_t>(request.MessageID() + 1));
    link.Send(answer);
}

void Broadcast(std::int16_t id, std::initializer_list<std::int32_t> values) {
    CQMMSG changed(0, id);
    for (std::int32_t value : values) changed.PutInt(value);
    CServerHost::Broadcast(changed);
}

}  // namespace

std::vector<std::int16_t> CIrrigationService::Records() const {
    return {kMsgControllers, kMsgStartTimes, kMsgZones,     kMsgRunTimes,     kMsgWateringDays, kMsgStartTime,   kMsgRunProgram,
            kMsgOff,         kMsgManualRun,  kMsgManualZones, kMsgManualTime, kMsgStatus,       kMsgSeasonalMap, kMsgMonthPercent};
}

std::vector<CIrrigationSystem*> CIrrigationService::Controllers() {
    std::vector<CIrrigationSystem*> controllers;
    if (CSystem* system = CSystem::Instance())
        for (CSystemComponent* component : system->Components())
            if (auto* controller = dynamic_cast<CIrrigationSystem*>(component)) controllers.push_back(controller);
    return controllers;
}

CIrrigationSystem* CIrrigationService::Controller(int id) {
    for (CIrrigationSystem* controller : Controllers())
        if (controller->ID() == id) return controller;
    return nullptr;
}

std::pair<CIrrigationSystem*, CIrrigationZone*> CIrrigationService::Zone(int id) {
    for (CIrrigationSystem* controller : Controllers())
        if (CIrrigationZone* zone = controller->ZoneByID(id)) return {controller, zone};
    return {nullptr, nullptr};
}

std::vector<PanelTab> CIrrigationService::Tabs() const {
    if (Controllers().empty()) return {};
    return {{kIrrigationTab, "Irrigation"}};
}

void CIrrigationService::Bad(CClientLink& link, const CQMMSG& record, const char* why) {
    m_faults.Trace(link.Client().ID(), record.MessageID(), why);
    if (Awaited(record.MessageID())) {
        CQMMSG none(record.SenderID(), CClientLink::kMsgRefused);
        link.Send(none);
    }
}

// Seconds 0 stop the zone.
void CIrrigationService::Water(CIrrigationSystem& controller, CIrrigationZone& zone, int seconds) {
    zone.SetActive(seconds > 0 ? 1 : 0);
    zone.SetSecondsRemaining(seconds);
    controller.SetZoneState(&zone, seconds > 0 ? 1 : 0);
}

void CIrrigationService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(record.MessageID() + 1));
    switch (record.MessageID()) {
        case kMsgControllers: {
            const std::vector<CIrrigationSystem*> controllers = Controllers();
            answer.PutInt(static_cast<std::int32_t>(controllers.size()));
            for (CIrrigationSystem* controller : controllers) {
                answer.PutString(controller->Name());
                answer.PutInt(controller->ID());
                answer.PutInt(controller->WateringDays());
            }
            return link.Send(answer);
        }
        case kMsgStartTimes:
            answer.PutInt(static_cast<std::int32_t>(m_schedule.StartTimes().size()));
            for (const IrrigationStartTime& startTime : m_schedule.StartTimes()) {
                answer.PutInt(startTime.id);
                answer.PutString(CQMString(startTime.name.c_str()));
                answer.PutInt(startTime.kind);
                answer.PutInt(startTime.minutes);
            }
            return link.Send(answer);
        case kMsgZones: {
            std::int32_t id = 0;
            if (!record.GetInt(&id)) return Bad(link, record, "cut short");
            CIrrigationSystem* controller = Controller(id);
            if (!controller) return Bad(link, record, "names no irrigation controller");
            answer.PutInt(controller->NZones());
            for (int i = 0; i < controller->NZones(); ++i) {
                const CIrrigationZone* zone = controller->Zone(i);
                answer.PutInt(zone->ID());
                answer.PutString(zone->Name());
                for (const IrrigationStartTime& startTime : m_schedule.StartTimes()) {
                    answer.PutInt(startTime.id);
                    answer.PutInt(zone->RunTime(startTime.id));
                }
            }
            return link.Send(answer);
        }
        case kMsgManualZones:
            answer.PutInt(0);
            {
                std::vector<CIrrigationZone*> zones;
                for (CIrrigationSystem* controller : Controllers())
                    for (int i = 0; i < controller->NZones(); ++i) zones.push_back(controller->Zone(i));
                answer.PutInt(static_cast<std::int32_t>(zones.size()));
                for (const CIrrigationZone* zone : zones) {
                    answer.PutInt(zone->ID());
                    answer.PutString(zone->Name());
                    answer.PutInt(zone->Active() ? zone->SecondsRemaining() : 0);
                    answer.PutInt(zone->ManualSeconds());
                }
            }
            return link.Send(answer);
        case kMsgStatus:
            return Status(link, record);
        case kMsgSeasonalMap:
            for (int month = 1; month <= 12; ++month) answer.PutByte(static_cast<std::uint8_t>(m_schedule.Percent(month)));
            return link.Send(answer);
        case kMsgRunTimes:
            return StoreRunTimes(link, record);
        case kMsgRunProgram:
        case kMsgOff:
        case kMsgManualRun:
            return Command(link, record);
        default:
            return Store(link, record);
    }
}

void CIrrigationService::Status(CClientLink& link, CQMMSG& record) {
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(record.MessageID() + 1));
    const std::vector<CIrrigationSystem*> controllers = Controllers();
    CIrrigationSystem* controller = controllers.empty() ? nullptr : controllers.front();
    const CIrrigationZone* watering = nullptr;
    for (int i = 0; controller && i < controller->NZones() && !watering; ++i)
        if (controller->Zone(i)->Active()) watering = controller->Zone(i);
    answer.PutInt(controller ? controller->RunState() : 0);
    answer.PutInt(0);
    answer.PutInt(watering ? watering->SecondsRemaining() : 0);
    answer.PutInt(controller ? CIrrigationServer::Instance()->Rain(controller->ID()) : 0);
    answer.PutString(watering ? watering->Name() : CQMString(""));
    link.Send(answer);
}

void CIrrigationService::StoreRunTimes(CClientLink& link, CQMMSG& record) {
    std::int32_t id = 0, count = 0;
    if (!record.GetInt(&id) || !record.GetInt(&count) || count < 0 || count > record.DataSize() / kPairBytes)
        return Bad(link, record, "cut short");
    CIrrigationZone* zone = Zone(id).second;
    if (!zone) return Bad(link, record, "names no zone");
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (int i = 0; i < count; ++i) {
        std::int32_t startTime = 0, seconds = 0;
        if (!record.GetInt(&startTime) || !record.GetInt(&seconds)) return Bad(link, record, "cut short");
        if (!m_schedule.HasStartTime(startTime) || seconds < 0 || seconds > kMaxSeconds) continue;
        pairs.emplace_back(startTime, seconds);
    }
    CQMMSG changed(0, kMsgRunTimes);
    changed.PutInt(id);
    changed.PutInt(static_cast<std::int32_t>(pairs.size()));
    for (const auto& [startTime, seconds] : pairs) {
        zone->SetRunTime(startTime, seconds);
        changed.PutInt(startTime);
        changed.PutInt(seconds);
    }
    NotifyWrite();
    Reply(link, record);
    CServerHost::Broadcast(changed);
}

void CIrrigationService::Store(CClientLink& link, CQMMSG& record) {
    const std::int16_t id = record.MessageID();
    std::int32_t a = 0, b = 0, c = 0;
    if (!record.GetInt(&a) || !record.GetInt(&b) || (id == kMsgStartTime && !record.GetInt(&c))) return Bad(link, record, "cut short");
    switch (id) {
        case kMsgWateringDays: {
            CIrrigationSystem* controller = Controller(a);
            if (!controller) return Bad(link, record, "names no irrigation controller");
            controller->SetWateringDays(b);
            NotifyWrite();
            Reply(link, record);
            return Broadcast(kMsgWateringDays, {a, b});
        }
        case kMsgStartTime:
            if (!m_schedule.SetStartTime(a, b, c)) return Bad(link, record, "names no start time, or a time out of range");
            Reply(link, record);
            return Broadcast(kMsgStartTime, {a, b, c});
        case kMsgMonthPercent:
            if (!m_schedule.SetPercent(a, b)) return Bad(link, record, "names no month, or a percentage out of range");
            Reply(link, record);
            return Broadcast(kMsgMonthPercent, {a, b});
        case kMsgManualTime: {
            CIrrigationZone* zone = Zone(a).second;
            if (!zone || b < 0 || b > kMaxSeconds) return Bad(link, record, "names no zone, or seconds out of range");
            zone->SetManualSeconds(b);
            return NotifyWrite();
        }
        default:
            return;
    }
}

void CIrrigationService::Command(CClientLink& link, CQMMSG& record) {
    switch (record.MessageID()) {
        case kMsgRunProgram:
            for (CIrrigationSystem* controller : Controllers()) controller->SetSystemAuto();
            return;
        case kMsgOff:
            m_runs.clear();
            for (CIrrigationSystem* controller : Controllers()) {
                for (int i = 0; i < controller->NZones(); ++i)
                    if (controller->Zone(i)->Active()) Water(*controller, *controller->Zone(i), 0);
                controller->SetSystemOff();
            }
            return;
        default:
            return ManualRun(link, record);
    }
}

void CIrrigationService::ManualRun(CClientLink& link, CQMMSG& record) {
    std::int32_t id = 0, seconds = 0;
    if (!record.GetInt(&id) || !record.GetInt(&seconds)) return Bad(link, record, "cut short");
    if (seconds < 0 || seconds > kMaxSeconds) return Bad(link, record, "with seconds out of range");
    if (id == 0 && seconds == 0) {
        m_runs.clear();
        for (CIrrigationSystem* controller : Controllers()) controller->SetTimedRunState(0, 0);
        return;
    }
    const auto [controller, zone] = Zone(id);
    if (!zone) return Bad(link, record, "names no zone");
    m_runs.erase(controller->ID());
    controller->SetTimedRunState(id, seconds);
    Water(*controller, *zone, seconds);
}

void CIrrigationService::Tick(std::uint32_t) {
    StartPrograms();
    RunNext();
}

// Each minute of the day once: a start time is missed neither between two passes nor at
// midnight, and none fires for the minutes before the service's first pass.
void CIrrigationService::StartPrograms() {
    const platform::SystemTime now = platform::LocalTime();
    const int day = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
    const int minute = now.wHour * 60 + now.wMinute;
    if (m_nDay < 0) {
        m_nDay = day;
        m_nMinute = minute;
        return;
    }
    if (day != m_nDay) {
        m_nDay = day;
        m_nMinute = -1;
    }
    if (minute <= m_nMinute) {
        m_nMinute = minute;
        return;
    }
    const std::optional<SunTimes> sun = m_clock.Today();
    for (const IrrigationStartTime& startTime : m_schedule.StartTimes()) {
        const std::optional<int> at = CIrrigationSchedule::EffectiveMinute(startTime, sun);
        if (at && *at > m_nMinute && *at <= minute && *at < kDayMinutes) StartProgram(startTime, now);
    }
    m_nMinute = minute;
}

void CIrrigationService::StartProgram(const IrrigationStartTime& startTime, const platform::SystemTime& today) {
    const int weekday = (today.wDayOfWeek + 6) % 7;
    const int percent = m_schedule.Percent(today.wMonth);
    for (CIrrigationSystem* controller : Controllers()) {
        if (controller->RunState() != CIrrigationSystem::kAuto ||
            !CIrrigationSchedule::WateringDay(controller->WateringDays(), today.wYear, today.wMonth, today.wDay, weekday))
            continue;
        std::deque<Run>& runs = m_runs[controller->ID()];
        for (int i = 0; i < controller->NZones(); ++i) {
            const CIrrigationZone* zone = controller->Zone(i);
            const int seconds = static_cast<int>(static_cast<long long>(zone->RunTime(startTime.id)) * percent / 100);
            if (seconds > 0) runs.push_back({zone->ID(), seconds});
        }
    }
}

// A program's next zone starts once none of its controller's zones waters.
void CIrrigationService::RunNext() {
    for (auto at = m_runs.begin(); at != m_runs.end();) {
        CIrrigationSystem* controller = Controller(at->first);
        if (!controller || controller->RunState() != CIrrigationSystem::kAuto || at->second.empty()) {
            at = m_runs.erase(at);
            continue;
        }
        bool watering = false;
        for (int i = 0; i < controller->NZones() && !watering; ++i) watering = controller->Zone(i)->Active() != 0;
        if (!watering) {
            const Run run = at->second.front();
            at->second.pop_front();
            if (CIrrigationZone* zone = controller->ZoneByID(run.zoneId)) Water(*controller, *zone, run.seconds);
        }
        ++at;
    }
}

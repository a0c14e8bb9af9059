// The house's lighting schedules: kept by the lighting server and run on the core's idle pass.
#include "platform/clock.h"
#include "varkel/house/housemodes.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/lighting/lightingstore.h"
#include "varkel/system/system.h"

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kMaxOffset = 720;
constexpr SunTimes kNoSun{6 * 60, 18 * 60};

CLightingStore& Store() { return CLightingStore::Instance(); }

// The caller holds the store lock and keeps it while using the pointer, because it points into
// vectors that AddSchedule may reallocate. Null when either index is out of range.
CLightEvent* EventAt(int schedule, int event) {
    auto& schedules = Store().schedules;
    if (schedule < 0 || schedule >= static_cast<int>(schedules.size())) return nullptr;
    auto& events = schedules[static_cast<std::size_t>(schedule)].events;
    return event >= 0 && event < static_cast<int>(events.size()) ? &events[static_cast<std::size_t>(event)] : nullptr;
}

// Packs the date into one integer, 5 March 2024 becoming 20240305. The result is only compared for
// equality; the difference of two values is not a day count.
int DayOf(const platform::SystemTime& t) { return t.wYear * 10000 + t.wMonth * 100 + t.wDay; }

}  // namespace

bool CLightEvent::ValidTime(int kind, int minutes) {
    // 1440 is accepted as well as 0, and EffectiveMinute turns both into midnight at the start of
    // the day.
    if (kind == kClock) return minutes >= 0 && minutes <= kMinutesPerDay;
    return (kind == kSunrise || kind == kSunset) && minutes >= -kMaxOffset && minutes <= kMaxOffset;
}

void CLightingServer::AddSchedule(const CLightSchedule& schedule) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    Store().schedules.push_back(schedule);
}

std::vector<CLightSchedule> CLightingServer::Schedules() {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    return Store().schedules;
}

bool CLightingServer::SetEventTime(int schedule, int event, int kind, int minutes) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    CLightEvent* found = EventAt(schedule, event);
    // The pair is checked before either field changes, so a refused time leaves the event as it
    // was.
    if (!found || !CLightEvent::ValidTime(kind, minutes)) return false;
    found->kind = kind;
    found->minutes = minutes;
    return true;
}

bool CLightingServer::AddEventCommand(int schedule, int event, const CLightCommand& command) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    CLightEvent* found = EventAt(schedule, event);
    if (!found || found->commands.size() >= CLightDeviceCtlr::kMaxSceneComps) return false;
    found->commands.push_back(command);
    return true;
}

bool CLightingServer::RemoveEventCommand(int schedule, int event, int position) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    CLightEvent* found = EventAt(schedule, event);
    if (!found || position < 0 || position >= static_cast<int>(found->commands.size())) return false;
    found->commands.erase(found->commands.begin() + position);
    return true;
}

bool CLightingServer::RunEvent(int schedule, int event) {
    std::vector<CLightCommand> commands;
    {
        // Only the copying happens under the lock; the commands run after it is released, since
        // they reach controllers.
        std::lock_guard<std::recursive_mutex> lock(Store().lock);
        const CLightEvent* found = EventAt(schedule, event);
        if (!found) return false;
        commands = found->commands;
    }
    RunCommands(commands);
    return true;
}

void CLightingServer::RunCommands(const std::vector<CLightCommand>& commands) {
    CSystem* system = CSystem::Instance();
    for (const CLightCommand& command : commands) {
        if (command.sceneId) {
            RunScene(command.sceneId);
            continue;
        }
        CLightDeviceCtlr* controller = system ? system->LightDeviceCtlrByID(command.componentId) : nullptr;
        // Executed once per command rather than once per controller, which keeps device commands
        // and scenes in list order.
        if (controller && controller->AddSceneComps(command.deviceId, command.action)) controller->ExecuteSceneComps();
    }
}

void CLightingServer::SetLocation(std::optional<std::pair<double, double>> latitudeLongitude) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    Store().location = latitudeLongitude;
}

SunTimes CLightingServer::SunTimesOf(const platform::SystemTime& date) {
    std::optional<std::pair<double, double>> location;
    {
        std::lock_guard<std::recursive_mutex> lock(Store().lock);
        location = Store().location;
    }
    if (!location) return kNoSun;
    return SunTimesOn(location->first, location->second, date.wYear, date.wMonth, date.wDay).value_or(kNoSun);
}

bool CLightingServer::RunsNow(int modes) {
    // With modes 5, bits 0 and 2 are set, so the schedule runs in modes 0 and 2. The shift needs a
    // current mode from 0 to 31.
    return (static_cast<std::uint32_t>(modes) >> CHouseModes::Current()) & 1u;
}

int CLightingServer::EffectiveMinute(const CLightEvent& event, const SunTimes& sun) {
    int minutes = event.minutes;
    if (event.kind == CLightEvent::kSunrise) minutes += sun.sunrise;
    if (event.kind == CLightEvent::kSunset) minutes += sun.sunset;
    // An offset can cross midnight either way, and % keeps the sign in C++, hence the added day.
    // Sunset 1080 plus 400 is 1480 and becomes 40; sunrise 360 minus 400 is -40 and becomes 1400.
    return ((minutes % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
}

// Each event runs once as local time reaches its minute; what passed before the first pass (the
// core stopped) is not made up.
void CLightingServer::OnIdle() {
    const platform::SystemTime now = platform::LocalTime();
    const int day = DayOf(now), minute = now.wHour * 60 + now.wMinute;
    std::vector<CLightCommand> due;
    {
        std::lock_guard<std::recursive_mutex> lock(Store().lock);
        std::optional<std::pair<int, int>>& last = Store().lastMinute;
        // Events are due when their minute lies above after and not above minute. A last pass at
        // 600 and one now at 602 give 601 and 602, but not 600 again. On a new day -1 lets minute
        // 0 count; on the very first pass after equals minute, so nothing is due.
        const int after = last && last->first == day ? last->second : (last ? -1 : minute);
        // Recorded before the early return, so a schedule added later does not find earlier
        // minutes still waiting.
        last = {day, minute};
        if (after >= minute || Store().schedules.empty()) return;
        // SunTimesOf locks the store again, which works because the mutex is recursive.
        const SunTimes sun = SunTimesOf(now);
        for (const CLightSchedule& schedule : Store().schedules) {
            if (!RunsNow(schedule.modes)) continue;
            for (const CLightEvent& event : schedule.events) {
                const int at = EffectiveMinute(event, sun);
                if (at > after && at <= minute) due.insert(due.end(), event.commands.begin(), event.commands.end());
            }
        }
    }
    RunCommands(due);
}

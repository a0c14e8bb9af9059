// The lighting service's scene and schedule records: scene buttons and the scene editor, the
// schedule pages and their command picker, and the tab's schedule summary.
#include "common/qmmsg.h"
#include "platform/clock.h"
#include "varkel/panels/clientlink.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/panels/lightingservice.h"
#include "varkel/system/system.h"
#include "varkel/house/systemlayout.h"

namespace {

constexpr std::int16_t kMsgSceneStateAsk = 3408;
constexpr std::int16_t kMsgRunScene = 3410;
constexpr std::int16_t kMsgSceneMembers = 3412;
constexpr std::int16_t kMsgAddMember = 3414;
constexpr std::int16_t kMsgRemoveMember = 3416;
constexpr std::int16_t kMsgSchedules = 3210;
constexpr std::int16_t kMsgEvents = 3214;
constexpr std::int16_t kMsgEventTime = 3220;
constexpr std::int16_t kMsgCommands = 3222;
constexpr std::int16_t kMsgRemoveCommand = 3224;
constexpr std::int16_t kMsgKeypads = 3228;
constexpr std::int16_t kMsgKeypadScenes = 3230;
constexpr std::int16_t kMsgSwitches = 3232;
constexpr std::int16_t kMsgSwitchActions = 3234;
constexpr std::int16_t kMsgAddScene = 3236;
constexpr std::int16_t kMsgTestEvent = 3240;
constexpr std::int16_t kMsgScheduleSummary = 3250;
constexpr int kRunScene = 0;
constexpr int kStoreScene = 137;

void NoteWrite() {
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

CLightingDevice* DeviceOf(std::int32_t id) { return id ? CLightingServer::SubDeviceByID(id) : nullptr; }

CQMString AreaName(int areaId) {
    const CLevelArea* area = CSystemLayout::AreaByID(areaId);
    return area ? area->Name() : CQMString("");
}

bool IsMemberValue(int value) {
    return value == CLightingDevice::kOn || value == CLightingDevice::kOff ||
           (value >= CLightingDevice::kDimmed && value <= CLightingDevice::kDimmed + 100);
}

void PutEventCommands(CQMMSG& answer, const CLightEvent& event) {
    answer.PutInt(static_cast<std::int32_t>(event.commands.size()));
    for (const CLightCommand& command : event.commands) {
        if (command.sceneId) {
            const std::optional<CLightingScene> scene = CLightingServer::CopyOfScene(command.sceneId);
            answer.PutString(scene ? scene->Name() : CQMString(""));
            answer.PutString(scene ? AreaName(scene->RoomID()) : CQMString(""));
            continue;
        }
        CLightingDevice* device = DeviceOf(command.deviceId);
        answer.PutString(device ? device->ActionText(command.action) : CQMString(""));
        answer.PutString(device ? device->Name() : CQMString(""));
    }
}

const CLightEvent* EventOf(const std::vector<CLightSchedule>& schedules, int schedule, int event) {
    if (schedule < 0 || schedule >= static_cast<int>(schedules.size())) return nullptr;
    const auto& events = schedules[static_cast<std::size_t>(schedule)].events;
    return event >= 0 && event < static_cast<int>(events.size()) ? &events[static_cast<std::size_t>(event)] : nullptr;
}

// The next event with commands from now on, today or tomorrow: its minute, day (0 today) and name.
struct NextEvent {
    int day = 2;
    int minute = 0;
    CQMString name;
};

NextEvent FindNextEvent(const std::vector<CLightSchedule>& schedules) {
    const platform::SystemTime now = platform::LocalTime();
    const int nowMinute = now.wHour * 60 + now.wMinute;
    const platform::SystemTime tomorrow =
        platform::SystemTimeFromEpochMs(platform::EpochMsFromSystemTime(now) + 24LL * 3600 * 1000);
    NextEvent next;
    for (int day = 0; day < 2; ++day) {
        const SunTimes sun = CLightingServer::SunTimesOf(day ? tomorrow : now);
        for (const CLightSchedule& schedule : schedules) {
            if (!CLightingServer::RunsNow(schedule.modes)) continue;
            for (const CLightEvent& event : schedule.events) {
                const int at = CLightingServer::EffectiveMinute(event, sun);
                if (event.commands.empty() || (day == 0 && at <= nowMinute)) continue;
                if (day < next.day || (day == next.day && at < next.minute)) next = {day, at, event.name};
            }
        }
    }
    return next;
}

// Short, so that the panel's tile shows "12:45 PM-Wed" whole on one row.
CQMString WeekdayName(int day) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const platform::SystemTime date =
        platform::SystemTimeFromEpochMs(platform::EpochMsFromSystemTime(platform::LocalTime()) + day * 24LL * 3600 * 1000);
    return CQMString(kDays[date.wDayOfWeek % 7]);
}

CQMString ClockText(int minute) {
    const int hour = minute / 60;
    CQMString text(CQMSTRING_CHAR);
    text.Format("%d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, minute % 60, hour < 12 ? "AM" : "PM");
    return text;
}

}  // namespace

void CLightingService::OperateScene(int sceneId, int value) {
    if (value == kRunScene)
        CLightingServer::RunScene(sceneId);
    else if (value == kStoreScene && CLightingServer::StoreScene(sceneId))
        NoteWrite();
    Compare();
}

void CLightingService::SceneRecords(Request& request) {
    std::int32_t sceneId = 0, deviceId = 0, value = 0;
    if (!request.Get(&sceneId)) return Bad(request, "cut short");
    const std::optional<CLightingScene> scene = CLightingServer::CopyOfScene(sceneId);
    if (!scene) return Bad(request, "names no scene");
    switch (request.id) {
        case kMsgSceneStateAsk: {
            const int state = CLightingServer::SceneState(sceneId);
            if (!m_sentScene.count(sceneId)) m_sentScene[sceneId] = state;
            AddWatch(m_scenes, {&request.link.Client(), request.record.SenderID(), sceneId, 0});
            return request.Reply(kMsgSceneStateAsk + 1, {sceneId, state});
        }
        case kMsgRunScene:
            return OperateScene(sceneId, kRunScene);
        case kMsgSceneMembers:
            return request.Reply(kMsgSceneMembers + 1, {}, [&](CQMMSG& answer) {
                std::vector<std::pair<const CLinkComponent*, CLightingDevice*>> members;
                for (int i = 0; const CLinkComponent* m = scene->Component(i); ++i)
                    if (CLightingDevice* device = DeviceOf(m->DeviceID())) members.emplace_back(m, device);
                answer.PutInt(static_cast<std::int32_t>(members.size()));
                for (const auto& [member, device] : members) {
                    answer.PutInt(device->ID());
                    answer.PutString(device->Name());
                    answer.PutInt(member->Action());
                    answer.PutInt(device->CanDim() ? 1 : 0);
                }
            });
        default:
            break;
    }
    if (!request.Get(&deviceId)) return Bad(request, "cut short");
    CLightingDevice* device = DeviceOf(deviceId);
    if (!device) return Bad(request, "names no device");
    const int componentId = device->Controller()->ID();
    bool changed = false;
    if (request.id == kMsgAddMember) {
        changed = CLightingServer::AddSceneMember(sceneId, componentId, deviceId, CLightingDevice::kOff);
    } else if (request.id == kMsgRemoveMember) {
        changed = CLightingServer::RemoveSceneMember(sceneId, componentId, deviceId);
    } else {  // a member's level (3418)
        std::uint8_t final = 0;
        if (!request.Get(&value) || !request.record.GetBYTE(&final)) return Bad(request, "cut short");
        if (!IsMemberValue(value)) return Bad(request, "gives a level out of range");
        changed = CLightingServer::SetSceneAction(sceneId, componentId, deviceId, value) && final == 1;
    }
    if (changed) NoteWrite();
    Compare();
}

void CLightingService::ScheduleRecords(Request& request) {
    const std::vector<CLightSchedule> schedules = CLightingServer::Schedules();
    if (request.id == kMsgSchedules) {
        std::vector<std::int32_t> masks{static_cast<std::int32_t>(schedules.size())};
        for (const CLightSchedule& schedule : schedules) masks.push_back(schedule.modes);
        return request.Reply(kMsgSchedules + 1, masks);
    }
    if (request.id == kMsgScheduleSummary) {
        const NextEvent next = FindNextEvent(schedules);
        return request.Reply(kMsgScheduleSummary + 1, {}, [&](CQMMSG& answer) {
            const bool found = next.day < 2;
            answer.PutString(found ? ClockText(next.minute) : CQMString(""));
            answer.PutString(found ? next.name : CQMString(""));
            answer.PutString(found ? WeekdayName(next.day) : CQMString(""));
            answer.PutString(CQMString(""));
        });
    }
    if (request.id == kMsgKeypads) {
        const std::vector<CLightingRoom> rooms = lightingrooms::HouseRooms();
        return request.Reply(kMsgKeypads + 1, {}, [&](CQMMSG& answer) {
            std::vector<const CLightingRoom*> withScenes;
            for (const CLightingRoom& room : rooms)
                for (int i = 0; CLightingScene* scene = CLightingServer::Scene(i); ++i)
                    if (AreaName(scene->RoomID()) == room.name) {
                        withScenes.push_back(&room);
                        break;
                    }
            answer.PutInt(static_cast<std::int32_t>(withScenes.size()));
            for (const CLightingRoom* room : withScenes) {
                answer.PutInt(room->TileID());
                answer.PutString(room->name);
            }
        });
    }
    std::int32_t first = 0, second = 0, third = 0, fourth = 0;
    if (!request.Get(&first)) return Bad(request, "cut short");
    if (request.id == kMsgSwitches)
        return request.Reply(kMsgSwitches + 1, {}, [&](CQMMSG& answer) {
            std::vector<CLightingDevice*> devices;
            CSystem* system = CSystem::Instance();
            for (int c = 0; CLightDeviceCtlr* controller = system ? system->LightDeviceCtlr(c) : nullptr; ++c)
                for (int d = 0; CLightingDevice* device = controller->SubDevice(d); ++d) devices.push_back(device);
            answer.PutInt(static_cast<std::int32_t>(devices.size()));
            for (CLightingDevice* device : devices) {
                answer.PutInt(device->ID());
                answer.PutString(device->Name());
            }
        });
    if (request.id == kMsgKeypadScenes) {
        const std::vector<CLightingRoom> rooms = lightingrooms::HouseRooms();
        auto room = std::find_if(rooms.begin(), rooms.end(), [&](const CLightingRoom& r) { return r.TileID() == first; });
        if (room == rooms.end()) return Bad(request, "names no room");
        return request.Reply(kMsgKeypadScenes + 1, {}, [&](CQMMSG& answer) {
            std::vector<CLightingScene*> scenes;
            for (int i = 0; CLightingScene* scene = CLightingServer::Scene(i); ++i)
                if (AreaName(scene->RoomID()) == room->name) scenes.push_back(scene);
            answer.PutInt(static_cast<std::int32_t>(scenes.size()));
            for (CLightingScene* scene : scenes) {
                answer.PutInt(scene->ID());
                answer.PutString(scene->Name());
            }
        });
    }
    if (request.id == kMsgSwitchActions) {
        CLightingDevice* device = DeviceOf(first);
        if (!device) return Bad(request, "names no device");
        std::vector<CLightingAction> actions;
        device->LoadActions(actions);
        return request.Reply(kMsgSwitchActions + 1, {static_cast<std::int32_t>(actions.size())}, [&](CQMMSG& answer) {
            for (const CLightingAction& action : actions) {
                answer.PutInt(action.action);
                answer.PutString(action.text);
            }
        });
    }
    if (first < 0 || first >= static_cast<int>(schedules.size())) return Bad(request, "names no schedule");
    if (request.id == kMsgEvents)
        return request.Reply(kMsgEvents + 1, {}, [&](CQMMSG& answer) {
            const auto& events = schedules[static_cast<std::size_t>(first)].events;
            answer.PutInt(static_cast<std::int32_t>(events.size()));
            for (const CLightEvent& event : events) {
                answer.PutString(event.name);
                answer.PutInt(event.kind);
                answer.PutInt(event.minutes);
            }
        });
    if (!request.Get(&second)) return Bad(request, "cut short");
    const CLightEvent* event = EventOf(schedules, first, second);
    if (!event) return Bad(request, "names no event");
    bool changed = false;
    switch (request.id) {
        case kMsgCommands:
            return request.Reply(kMsgCommands + 1, {}, [&](CQMMSG& answer) { PutEventCommands(answer, *event); });
        case kMsgTestEvent:
            CLightingServer::RunEvent(first, second);
            return Compare();
        case kMsgEventTime:
            if (!request.Get(&third) || !request.Get(&fourth)) return Bad(request, "cut short");
            changed = CLightingServer::SetEventTime(first, second, third, fourth);
            break;
        case kMsgRemoveCommand:
            if (!request.Get(&third)) return Bad(request, "cut short");
            changed = CLightingServer::RemoveEventCommand(first, second, third);
            break;
        case kMsgAddScene:
            if (!request.Get(&third) || !CLightingServer::CopyOfScene(third)) return Bad(request, "names no scene");
            changed = CLightingServer::AddEventCommand(first, second, {third, 0, 0, 0});
            break;
        default: {  // a device's action (3238)
            if (!request.Get(&third) || !request.Get(&fourth)) return Bad(request, "cut short");
            CLightingDevice* device = DeviceOf(third);
            std::vector<CLightingAction> actions;
            if (device) device->LoadActions(actions);
            if (std::none_of(actions.begin(), actions.end(), [&](const CLightingAction& a) { return a.action == fourth; }))
                return Bad(request, "names no action of a device");
            changed = CLightingServer::AddEventCommand(first, second, {0, device->Controller()->ID(), third, fourth});
        }
    }
    if (changed) NoteWrite();
}

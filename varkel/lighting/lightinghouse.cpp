// The house file's scenes and lighting schedules, resolved against the built house and brought
// together with what the house data saved of them.
#include <algorithm>

#include "varkel/house/house.h"
#include "varkel/house/idserver.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/lighting/lightingstore.h"
#include "varkel/system/system.h"
#include "varkel/house/systemlayout.h"

namespace {

CLightingStore& Store() { return CLightingStore::Instance(); }

// The device a level names and the action it gives the device; false (reported) when it names nothing.
bool Resolve(const CHouseLightLevel& level, const char* what, CLightingDevice** device, int* action) {
    CSystem* system = CSystem::Instance();
    // A component that is no lighting controller casts to null, so it ends in the same report as
    // an unknown device name.
    auto* controller = dynamic_cast<CLightDeviceCtlr*>(system->ComponentByName(level.component));
    *device = controller ? controller->SubDeviceByName(CQMString(level.device.c_str())) : nullptr;
    if (!*device) {
        CSystem::Report("line %d: %s names no device \"%s\" of a lighting controller \"%s\"; it is left out", level.line,
                        what, level.device.c_str(), level.component.c_str());
        return false;
    }
    // A level of 40 gives a dimming device 190 (150 + 40); a device that can't dim gets kOn for
    // any level but 0.
    if (level.level == 0)
        *action = CLightingDevice::kOff;
    else
        *action = (*device)->CanDim() ? CLightingDevice::kDimmed + level.level : CLightingDevice::kOn;
    return true;
}

// The caller takes ownership. Name and room come from the house file, but a saved scene of the
// same name supplies id and members, and the listed members then go unread.
CLightingScene* MakeScene(const CHouseScene& listed, const CLightingStore::CSaved* saved) {
    auto* scene = new CLightingScene;
    scene->SetName(CQMString(listed.name.c_str()));
    if (!listed.area.empty()) scene->SetRoomID(CSystemLayout::AreaNamed(CQMString(listed.area.c_str()))->ID());
    const CLightingScene* before = nullptr;
    if (saved)
        for (const CLightingScene& s : saved->scenes)
            if (s.Name() == scene->Name()) before = &s;
    if (before) {
        // Saved commands refer to scenes by id, so the scene has to keep its old one for them to
        // reach it.
        scene->SetID(before->ID());
        for (int i = 0; const CLinkComponent* m = before->Component(i); ++i)
            scene->AddNewComponent(m->Family(), m->ComponentID(), m->DeviceID(), m->Action());
        return scene;
    }
    scene->SetID(CIDServer::NewID());
    for (const CHouseLightLevel& member : listed.members) {
        CLightingDevice* device = nullptr;
        int action = 0;
        if (!Resolve(member, "a scene member", &device, &action)) continue;
        // A device listed twice in one scene keeps the action of its first mention.
        if (!scene->HasDevice(device->Controller()->ID(), device->ID()))
            scene->AddNewComponent(CLightDeviceCtlr::kLightingFamily, device->Controller()->ID(), device->ID(), action);
    }
    return scene;
}

// Searches the live scenes, so TakeHouse has to build those before it builds events. 0 means no
// such scene.
int SceneNamed(const std::string& name) {
    for (const auto& scene : Store().scenes)
        if (scene->Name() == CQMString(name.c_str())) return scene->ID();
    return 0;
}

CLightEvent MakeEvent(const CHouseLightEvent& listed, const CLightEvent* saved) {
    CLightEvent event;
    event.name = CQMString(listed.name.c_str());
    event.kind = listed.kind;
    event.minutes = listed.minutes;
    for (const CHouseLightCommand& command : listed.commands) {
        if (!command.scene.empty()) {
            // A scene command carries the scene's id with zeros behind it; a device command below
            // starts with 0 and gives controller, device and action.
            if (const int id = SceneNamed(command.scene))
                event.commands.push_back({id, 0, 0, 0});
            else
                CSystem::Report("line %d: the command names no scene \"%s\"; it is left out", command.level.line,
                                command.scene.c_str());
            continue;
        }
        CLightingDevice* device = nullptr;
        int action = 0;
        if (Resolve(command.level, "the command", &device, &action))
            event.commands.push_back({0, device->Controller()->ID(), device->ID(), action});
    }
    // Saved time and commands replace the listed ones whole, even when the saved command list is
    // empty. The listed commands have been resolved by then, so their reports still appear.
    if (saved) {
        event.kind = saved->kind;
        event.minutes = saved->minutes;
        event.commands = saved->commands;
    }
    return event;
}

}  // namespace

// Only what the house lists is built: a saved scene or event it no longer names is dropped. The
// names and a schedule's modes come from the house file.
void CLightingServer::TakeHouse(const CHouse& house) {
    if (house.location) SetLocation(std::pair{house.location->latitude, house.location->longitude});
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    const std::optional<CLightingStore::CSaved> saved = std::move(Store().saved);
    // A moved-from optional still holds a value, so it takes the reset to empty it.
    Store().saved.reset();
    bool fresh = false;
    for (const CHouseScene& listed : house.scenes) {
        CLightingScene* scene = MakeScene(listed, saved ? &*saved : nullptr);
        // A scene whose id isn't among the saved ones got it just now from CIDServer. The house
        // data then has to be written, or the id could differ after a restart.
        fresh = fresh || !saved || std::none_of(saved->scenes.begin(), saved->scenes.end(),
                                                [&](const CLightingScene& s) { return s.ID() == scene->ID(); });
        Store().scenes.emplace_back(scene);
    }
    for (std::size_t s = 0; s < house.lightingSchedules.size(); ++s) {
        const CHouseLightSchedule& listed = house.lightingSchedules[s];
        // Schedules are matched by position, events by name: with two saved schedules, the third
        // listed one finds nothing saved and takes its events from the house file.
        const CLightSchedule* before = saved && s < saved->schedules.size() ? &saved->schedules[s] : nullptr;
        CLightSchedule schedule;
        schedule.modes = listed.modes;
        for (std::size_t e = 0; e < listed.events.size(); ++e) {
            const CLightEvent* was = nullptr;
            if (before)
                for (const CLightEvent& event : before->events)
                    if (event.name == CQMString(listed.events[e].name.c_str())) was = &event;
            schedule.events.push_back(MakeEvent(listed.events[e], was));
        }
        Store().schedules.push_back(std::move(schedule));
    }
    if (fresh) CSystem::Instance()->NotifyWrite();
}

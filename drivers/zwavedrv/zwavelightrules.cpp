/*
 * Works out what a button does to a controller's sub-devices and derives button, area and level
 * states from theirs. A button holds only node numbers, so MemberDevices looks the devices up
 * afresh on each call, and the state rules build on its result. ButtonActive reads the last scene
 * and the state that ApplyButton writes. ApplyButton does not touch areas, so RefreshAreaStates
 * has to run afterwards for their states to follow.
 */
#include "drivers/zwavedrv/zwavelightrules.h"

#include <algorithm>

#include "drivers/zwavedrv/zwavelightdevice.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/idserver.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/lighting/linkcomponent.h"
#include "varkel/system/system.h"

namespace {
constexpr std::size_t kMaxPrefix = 1024;
constexpr int kEventOff = 2;
constexpr int kEventToggle = 7;
}  // namespace

const char* RampCode(int code) {
    switch (code) {
        case 134: return "BR";
        case 135: return "DI";
        case 136: return "ST";
        default: return nullptr;
    }
}

CZWaveLightDevice* ZWaveDevice(CLightDeviceCtlr& controller, int index) {
    return dynamic_cast<CZWaveLightDevice*>(controller.SubDevice(index));
}

CZWaveLightDevice* ZWaveDeviceByNode(CLightDeviceCtlr& controller, int node) {
    for (int i = 0; i < controller.NSubDevices(); ++i)
        if (CZWaveLightDevice* device = ZWaveDevice(controller, i); device && device->Node() == node) return device;
    return nullptr;
}

std::vector<CZWaveLightDevice*> MemberDevices(CLightDeviceCtlr& controller, const CZWaveLightButton& button) {
    std::vector<CZWaveLightDevice*> members;
    for (int i = 0; i < controller.NSubDevices(); ++i)
        if (CZWaveLightDevice* device = ZWaveDevice(controller, i); device && device->IsLoad() && button.HasNode(device->Node()))
            members.push_back(device);
    return members;
}

std::string NodePrefix(CLightDeviceCtlr& controller, const CZWaveLightButton& button) {
    std::string nodes;
    for (CZWaveLightDevice* device : MemberDevices(controller, button)) {
        const std::string next = (nodes.empty() ? "" : ",") + std::to_string(device->Node());
        // The limit counts the node list without the leading N and the trailing space. Stopping
        // before a node that does not fit keeps each number whole.
        if (nodes.size() + next.size() > kMaxPrefix) break;
        nodes += next;
    }
    return nodes.empty() ? std::string() : "N" + nodes + " ";
}

// A scene button is active when all members last got its scene; without a scene, one member that
// is not off is enough. With no members the first test gives true and the second false.
bool ButtonActive(CLightDeviceCtlr& controller, const CZWaveLightButton& button) {
    const std::vector<CZWaveLightDevice*> members = MemberDevices(controller, button);
    if (button.Scene())
        return std::all_of(members.begin(), members.end(), [&](CZWaveLightDevice* d) { return d->LastScene() == button.Scene(); });
    return std::any_of(members.begin(), members.end(), [](CZWaveLightDevice* d) { return d->QMState() != CLightingDevice::kOff; });
}

// Going on with a scene records it on the members and leaves their on or off state alone.
// Otherwise the state is set directly, and going off also clears the last scene, which
// ButtonActive compares.
bool ApplyButton(CLightDeviceCtlr& controller, const CZWaveLightButton& button, bool on) {
    const std::vector<CZWaveLightDevice*> members = MemberDevices(controller, button);
    const int scene = button.Scene();
    if (scene && on) {
        for (CZWaveLightDevice* member : members) {
            // Read before it is overwritten, to find the scene device to turn off: going from
            // scene 3 to 5 turns off the one whose node is 3.
            const int previous = member->LastScene();
            member->SetLastScene(scene);
            if (previous == 0 || previous == scene) continue;
            // The scene that was set before is no longer lit.
            for (int i = 0; i < controller.NSubDevices(); ++i)
                if (CZWaveLightDevice* device = ZWaveDevice(controller, i);
                    device && device->TypeID() == CZWaveLightDevice::kSceneDevice && device->Node() == previous)
                    device->QMState(CLightingDevice::kOff);
        }
        return true;
    }
    for (CZWaveLightDevice* member : members) {
        member->QMState(on ? CLightingDevice::kOn : CLightingDevice::kOff);
        if (!on) member->SetLastScene(0);
    }
    return false;
}

void SetLevelState(CZWaveLightDevice& device, int level) {
    // Integer scaling takes 99 to 100, 50 to 50 and 1 to 1; the cap below holds a larger level,
    // such as 255, at 100 percent.
    const int percent = level * 100 / 99;
    int state = percent <= 0 ? CLightingDevice::kOff : CLightingDevice::kDimmed + std::min(percent, 100);
    if (!device.CanDim() && state != CLightingDevice::kOff) state = CLightingDevice::kOn;
    device.QMState(state);
}

namespace {

// Off members count as zero in the average: one at 60 percent and one off give 30. A member that
// is plain on has no percentage, so the whole area becomes plain on.
int AreaState(CLightDeviceCtlr& controller, CZWaveLightDevice& area) {
    const CZWaveLightButton* button = area.Button(0);
    if (!button) return CLightingDevice::kOff;
    const std::vector<CZWaveLightDevice*> members = MemberDevices(controller, *button);
    bool levelsOnly = true, anyOn = false;
    int sum = 0;
    for (CZWaveLightDevice* member : members) {
        const int state = member->QMState();
        if (state >= CLightingDevice::kDimmed && state <= CLightingDevice::kDimmed + 100)
            sum += state - CLightingDevice::kDimmed;
        else if (state != CLightingDevice::kOff)
            levelsOnly = false;
        if (state != CLightingDevice::kOff) anyOn = true;
    }
    // A positive sum means there is at least one member, so the division never meets zero.
    if (levelsOnly && sum > 0) return CLightingDevice::kDimmed + sum / static_cast<int>(members.size());
    return anyOn ? CLightingDevice::kOn : CLightingDevice::kOff;
}

}  // namespace

void RefreshAreaStates(CLightDeviceCtlr& controller) {
    for (int i = 0; i < controller.NSubDevices(); ++i)
        if (CZWaveLightDevice* area = ZWaveDevice(controller, i); area && area->TypeID() == CZWaveLightDevice::kArea)
            area->QMState(AreaState(controller, *area));
}

// A toggle is decided by the members' current scene or state, so ask before ApplyButton changes
// them.
bool ButtonEventIsOn(CLightDeviceCtlr& controller, const CZWaveLightButton& button, int event) {
    if (event == kEventOff) return false;
    if (event == kEventToggle) return !ButtonActive(controller, button);
    return true;
}

int ZWaveDeviceState(CLightDeviceCtlr& controller, CZWaveLightDevice& device, int state) {
    if (device.TypeID() == CZWaveLightDevice::kController) {
        // State 102 asks for button index 2; an index past the last button gives null and the
        // answer 0.
        const CZWaveLightButton* button = state >= 100 && state <= 131 ? device.Button(state - 100) : nullptr;
        return button && ButtonActive(controller, *button) ? 1 : 0;
    }
    if (device.TypeID() != CZWaveLightDevice::kArea) return -1;
    const CZWaveLightButton* button = device.Button(0);
    if (!button) return 0;
    if (state == CLightingDevice::kOn) return ButtonActive(controller, *button) ? 1 : 0;
    if (state == CLightingDevice::kOff) return ButtonActive(controller, *button) ? 0 : 1;
    for (CZWaveLightDevice* member : MemberDevices(controller, *button))
        if (member->QMState() != state) return 0;
    return 1;
}

// Entries are appended without clearing the list. Unlike MemberDevices, this accepts device types
// other than loads, leaving out only the area itself.
int LoadAreaMembers(CLightDeviceCtlr& controller, CZWaveLightDevice* area, std::vector<CLinkComponent>& list, const char* source,
                    int line) {
    if (!area || area->TypeID() != CZWaveLightDevice::kArea) return 0;
    const CZWaveLightButton* button = area->Button(0);
    if (!button) {
        AssertWrap(source, line);
        return 0;
    }
    for (int i = 0; i < controller.NSubDevices(); ++i)
        if (CZWaveLightDevice* device = ZWaveDevice(controller, i); device && device != area && button->HasNode(device->Node()))
            list.emplace_back(0, controller.ID(), device->ID(), 0);
    return 1;
}

int SetAreaMembers(CLightDeviceCtlr& controller, CZWaveLightDevice* area, const std::vector<CLinkComponent>& list,
                   const char* source, int line) {
    if (!area || area->TypeID() != CZWaveLightDevice::kArea) return 0;
    CZWaveLightButton* button = area->Button(0);
    if (!button) {
        AssertWrap(source, line);
        return 0;
    }
    // SetNodes replaces the whole list unchecked, so duplicates are dropped here to keep each node
    // once. Entries whose ID gives no Z-Wave device are skipped, and an empty list empties the
    // area.
    std::vector<int> nodes;
    for (const CLinkComponent& member : list)
        if (auto* device = dynamic_cast<CZWaveLightDevice*>(controller.SubDeviceByID(member.DeviceID()));
            device && std::find(nodes.begin(), nodes.end(), device->Node()) == nodes.end())
            nodes.push_back(device->Node());
    button->SetNodes(std::move(nodes));
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return 1;
}

void AddControllerKeypad(CLightDeviceCtlr& controller, int templateType, CZWaveLightDevice& device) {
    static const CQMString kTemplate("Leviton");
    const CLightingKeypad* pattern = CLightingServer::TemplateByTypeName(templateType, 0, kTemplate);
    auto* keypad = pattern ? new CLightingKeypad(*pattern) : new CLightingKeypad(templateType, 0, kTemplate);
    // A copied keypad starts from the template, so its controller, device, ID and name are set
    // before it is added.
    keypad->SetSysCompID(controller.ID());
    keypad->SetDeviceID(device.ID());
    keypad->SetID(CIDServer::NewID());
    keypad->SetName(device.Name());
    CLightingServer::AddKeypad(keypad, 1);
}

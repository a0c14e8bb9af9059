// The INSTEON controller's lighting operations and its group rules.
#include <algorithm>
#include <cstdlib>

#include "drivers/x10drv/insteon.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/lighting/lightingserver.h"

namespace {

constexpr std::uint8_t kDirect = 0x0F;
constexpr std::uint8_t kGroupOn = 0xCF;
constexpr std::uint8_t kGroupOff = 0xC0;
constexpr std::uint8_t kOn = 0x11;
constexpr std::uint8_t kOff = 0x13;
constexpr std::uint8_t kRamp = 0x17;
constexpr std::uint8_t kRampStop = 0x18;
constexpr std::uint32_t kTriggerMs = 500;
constexpr int kRampUp = 134;
constexpr int kRampDown = 135;
constexpr int kRampEnd = 136;

}  // namespace

// Turns a 0..255 level into a lighting state. Level 128 is 50 percent, so a dimmable device gets
// kDimmed + 50 and another one kOn. Levels 1 and 2 round down to 0 percent and count as off.
int CInsteonController::StateOfLevel(int level, bool dimmable) const {
    const int percent = level * 100 / 255;
    if (!dimmable) return percent == 0 ? CLightingDevice::kOff : CLightingDevice::kOn;
    return percent == 0 ? CLightingDevice::kOff : percent + CLightingDevice::kDimmed;
}

int CInsteonController::ActivateDevice(CLightingDevice* device) {
    if (!AsInsteon(device)) return CX10Controller::ActivateDevice(device);
    return DimDeviceTo(device, 100);
}

// The X10-only operations mean nothing to INSTEON devices.
int CInsteonController::ToggleDevice(CLightingDevice* device) {
    return AsInsteon(device) ? 0 : CX10Controller::ToggleDevice(device);
}
int CInsteonController::DimDevice(CLightingDevice* device) {
    return AsInsteon(device) ? 0 : CX10Controller::DimDevice(device);
}
int CInsteonController::BrightDevice(CLightingDevice* device) {
    return AsInsteon(device) ? 0 : CX10Controller::BrightDevice(device);
}
int CInsteonController::ActivateDevicePreset(CLightingDevice* device, int n) {
    return AsInsteon(device) ? 0 : CX10Controller::ActivateDevicePreset(device, n);
}

// Brings the recorded states of the members in line with a group command; no message to them is
// queued here. A member whose entry has level 0 is set to off even when the group goes on, and
// entries whose device no longer exists are skipped.
void CInsteonController::SwitchGroupMembers(CInsteonDevice& group, bool on) {
    for (int i = 0; i < group.NEntries(); ++i) {
        const CInsteonLinkEntry entry = group.Entry(i);
        CInsteonDevice* member = InsteonDevice(entry.key);
        if (!member) continue;
        member->QMState(on && entry.level ? entry.level * 100 / 255 + CLightingDevice::kDimmed : CLightingDevice::kOff);
    }
}

// Sends an on command with the level in its second command byte, then records the expected states
// at once, without waiting for an answer.
int CInsteonController::DimDeviceTo(CLightingDevice* lighting, int percent) {
    CInsteonDevice* device = AsInsteon(lighting);
    if (!device) return CX10Controller::DimDeviceTo(lighting, percent);
    percent = std::clamp(percent, 0, 100);
    // Integer division rounds down: 50 percent becomes 127, which converts back to 49. The
    // tolerance in GroupState absorbs this.
    const auto level = static_cast<std::uint8_t>(percent * 255 / 100);
    // A newer level for the device replaces whatever was still waiting to be sent to it.
    RemoveProcsFor(device->ID());
    auto proc = std::make_unique<CInsteonProc>(device->ID());
    // A group is addressed by its number with the group flags, a single device by its full address
    // with the direct flags.
    CInsteonStep* trigger = device->IsGroup() ? proc->QueueInsteonMessage(device->Address() & 0xFF, kGroupOn, kOn, level)
                                              : proc->QueueInsteonMessage(device->Address(), kDirect, kOn, level);
    trigger->timeoutMs = kTriggerMs;
    trigger->bSingleAttempt = 1;
    {
        // One lock spans both calls so that the wait for the acknowledgement is queued right
        // behind the trigger it belongs to. Groups get no such wait.
        CQMCriticalLock lock(*this, "insteon.cpp", 1290);
        Queue(std::move(proc));
        if (!device->IsGroup()) Queue(std::make_unique<CWaitDeviceAckProc>(device->ID()));
    }
    if (device->IsGroup()) SwitchGroupMembers(*device, true);
    device->QMState(percent + CLightingDevice::kDimmed);
    CLightingServer::UpdateScenes(1);
    // Must come after the new states are set, because group states are derived from those of their
    // members. For a group it also replaces the dimmed state recorded just above by kOn or kOff.
    UpdateGroupStates();
    return 1;
}

int CInsteonController::DeactivateDevice(CLightingDevice* lighting) {
    CInsteonDevice* device = AsInsteon(lighting);
    if (!device) return CX10Controller::DeactivateDevice(lighting);
    if (device->IsGroup()) {
        // The off command for a group carries the group number twice, as the address and as the
        // second command byte.
        QueueMessage(device->Address(), kGroupOff, kOff, static_cast<std::uint8_t>(device->Address()));
        SwitchGroupMembers(*device, false);
    } else {
        QueueMessage(device->Address(), kDirect, kOff, 0x00);
    }
    device->QMState(CLightingDevice::kOff);
    CLightingServer::UpdateScenes(1);
    UpdateGroupStates();
    return 1;
}

// The second command byte gives the direction of a ramp, 1 for up and 0 for down. No device state
// is changed here, and an unknown action queues nothing and returns 0.
int CInsteonController::ExecuteRampDevice(CLightingDevice* lighting, int action) {
    CInsteonDevice* device = AsInsteon(lighting);
    if (!device) return CX10Controller::ExecuteRampDevice(lighting, action);
    if (action == kRampUp) QueueMessage(device->Address(), kDirect, kRamp, 1);
    else if (action == kRampDown) QueueMessage(device->Address(), kDirect, kRamp, 0);
    else if (action == kRampEnd) QueueMessage(device->Address(), kDirect, kRampStop, 0);
    else return 0;
    return 1;
}

// The first member that contradicts its entry makes the group off. Entries without a device are
// ignored, so a group with nothing to contradict it is on.
int CInsteonController::GroupState(CInsteonDevice& group, bool lenient) {
    for (int i = 0; i < group.NEntries(); ++i) {
        const CInsteonLinkEntry entry = group.Entry(i);
        CInsteonDevice* member = InsteonDevice(entry.key);
        if (!member) continue;
        const int a = member->QMState();
        const int b = entry.level;
        // A member that should be lit fails when it is off. Unless lenient, its brightness must
        // also lie within 2 percent points: an entry level of 128 expects kDimmed + 50, so kDimmed
        // + 48 passes and kDimmed + 47 does not.
        if (b != 0 && (a == CLightingDevice::kOff ||
                       (!lenient && a >= CLightingDevice::kDimmed && a <= 250 &&
                        std::abs(b * 100 / 255 + CLightingDevice::kDimmed - a) > 2)))
            return CLightingDevice::kOff;
        if (b == 0 && a == CLightingDevice::kOn) return CLightingDevice::kOff;
    }
    return CLightingDevice::kOn;
}

void CInsteonController::UpdateGroupStates() {
    for (int i = 0; CLightingDevice* device = SubDevice(i); ++i)
        if (CInsteonDevice* group = AsInsteon(device); group && group->IsGroup()) group->QMState(GroupState(*group, true));
}

int CInsteonController::IsDeviceState(CLightingDevice* lighting, int state, int flag) {
    CInsteonDevice* device = AsInsteon(lighting);
    // A group is judged afresh from its members rather than from its stored state, and a nonzero
    // flag makes the comparison lenient.
    if (device && device->IsGroup()) return GroupState(*device, flag != 0) == state ? 1 : 0;
    return CX10Controller::IsDeviceState(lighting, state, flag);
}

CInsteonDevice* CInsteonController::AddDevice(int typeId, const CQMString& name) {
    const bool group = typeId == CInsteonDevice::kGroup;
    int number = 0;
    // The search starts at 2 because 1 belongs to the default group. With groups 1, 2 and 4
    // present the new one gets 3.
    if (group)
        for (int n = 2; n <= kMaxGroup && !number; ++n) number = Group(n) ? 0 : n;
    CInsteonDevice* defaultGroup = Group(kDefaultGroup);
    // The missing default group is only reported. The device is still created, but without a link
    // entry.
    if (!group && !defaultGroup) AssertWrap("insteon", 1511);
    CInsteonDevice* device = AsInsteon(AddNewSubDevice(typeId, name, 1));
    if (!device) return nullptr;
    if (group) {
        device->SetDeviceAddress(number);
    } else if (defaultGroup) {
        // Membership is kept in the group under the device's sub-device ID, at full level. The
        // dirty mark tells the upkeep that the link databases need work.
        defaultGroup->SetLevelFor(device->ID(), kFullLevel);
        SetDatabaseDirty();
    }
    return device;
}

int CInsteonController::RemoveSubDevice(CLightingDevice* lighting) {
    CInsteonDevice* device = AsInsteon(lighting);
    if (!device) {
        if (!lighting) return 0;
        CLightDeviceCtlr::RemoveSubDevice(lighting->ID());
        return 1;
    }
    // The default group cannot be removed, since AddDevice puts new devices into it.
    if (device->IsGroup() && device->Address() == kDefaultGroup) return 0;
    if (!device->IsGroup()) {
        // Taken out of the groups while the device still exists, so no group is left with the ID
        // of a removed device.
        for (int i = 0; CLightingDevice* other = SubDevice(i); ++i)
            if (CInsteonDevice* group = AsInsteon(other); group && group->IsGroup()) group->RemoveKey(device->ID());
        SetDatabaseDirty();
    }
    // Procedures still waiting refer to the device by ID, so they are removed before the device
    // is.
    RemoveProcsFor(device->ID());
    CLightDeviceCtlr::RemoveSubDevice(device->ID());
    return 1;
}

// Appends to the list without clearing it. A member that cannot be found is treated as dimmable,
// which keeps its percentage instead of reducing it to on or off.
int CInsteonController::LoadLinkComponents(CLightingDevice* lighting, std::vector<CLinkComponent>& list) {
    CInsteonDevice* group = AsInsteon(lighting);
    if (!group || !group->IsGroup()) return 0;
    for (int i = 0; i < group->NEntries(); ++i) {
        const CInsteonLinkEntry entry = group->Entry(i);
        CInsteonDevice* member = InsteonDevice(entry.key);
        const bool dimmable = !member || member->CanDim();
        list.emplace_back(kLightingFamily, ID(), entry.key, StateOfLevel(entry.level, dimmable));
    }
    return 1;
}

int CInsteonController::SetLinkComponents(CLightingDevice* lighting, const std::vector<CLinkComponent>& list) {
    CInsteonDevice* group = AsInsteon(lighting);
    if (!group || !group->IsGroup()) return 0;
    // The list replaces the whole membership. The entries' record addresses go with them, and the
    // new entries start at 0.
    group->RemoveAllEntries();
    for (const CLinkComponent& component : list) {
        const int state = component.Action();
        CInsteonDevice* member = InsteonDevice(component.DeviceID());
        // Full level unless the state says otherwise: kOff gives 0, and kDimmed + 50 gives 127 on
        // a dimmable member. A member that cannot dim gets 255 for a dimmed state.
        int level = kFullLevel;
        if (state == CLightingDevice::kOff) level = 0;
        else if ((!member || member->CanDim()) && state >= CLightingDevice::kDimmed && state <= 250)
            level = (state - CLightingDevice::kDimmed) * 255 / 100;
        // If the list names a device twice, the later level wins, because SetLevelFor updates the
        // existing entry.
        group->SetLevelFor(component.DeviceID(), level);
    }
    SetDatabaseDirty();
    return 1;
}

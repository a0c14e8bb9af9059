/*
 * Keeps lights purely as stored states: on, off and dim requests all end in SetState, which
 * records the new state and then has the lighting server update its scenes, with nothing
 * transmitted. Reset builds the demo house by address, reusing what is already there, so running
 * it again adds no second dimmer at an address. The room dimmers have to exist before the keypad,
 * because its scenes refer to them by ID. Saved data puts the interface's client data ahead of the
 * controller's.
 */
#include "drivers/x10drv/virtuallightdevicectlr.h"

#include "common/qmfile.h"
#include "varkel/house/idserver.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kControllerOptions = 0xC000D;
constexpr int kMasterTemplateType = 3001;
constexpr int kMasterTemplateNumber = 8;
constexpr int kKeypadDevice = 0x7FFF;
constexpr int kSingleRoomButton = 3;

struct CDemoDimmer {
    const char* name;
    char house;
    int unit;
};

// The order matters: entry i becomes the keypad's scene i + 1, and Reset and AddMasterKeypad both
// work with arrays of exactly four.
constexpr CDemoDimmer kRooms[] = {
    {"Kitchen", 'C', 1}, {"Master Bedroom", 'C', 2}, {"Guest Bedroom", 'C', 3}, {"Living Room", 'C', 4}};
constexpr CDemoDimmer kFurther[] = {{"Overhead Lights", 'D', 1}, {"Sconces", 'D', 2}, {"Rope Lights", 'D', 3},
                                    {"Garage", 'E', 1},          {"Outside Lights", 'E', 2}, {"Porch", 'E', 3}};

}  // namespace

CVirtualLightDeviceCtlr::CVirtualLightDeviceCtlr(CSystemComponentDef* def)
    : CX10Controller(def), CDeviceInterface(100, 100, def ? def->TypeName() : CQMString("Virtual")) {
    SetOptionWord(kControllerOptions);
}

int CVirtualLightDeviceCtlr::SetState(CLightingDevice* device, int state) {
    // Only null is refused; unlike the base's Switch, this accepts a device of any lighting type.
    if (!device) return 0;
    device->QMState(state);
    CLightingServer::UpdateScenes(1);
    return 1;
}

int CVirtualLightDeviceCtlr::ActivateDevice(CLightingDevice* device) { return SetState(device, CLightingDevice::kOn); }

int CVirtualLightDeviceCtlr::DeactivateDevice(CLightingDevice* device) {
    return SetState(device, CLightingDevice::kOff);
}

int CVirtualLightDeviceCtlr::DimDeviceTo(CLightingDevice* device, int percent) {
    // The percentage is kept as given, not rounded to 31 steps as in the base: 50 is stored as
    // kDimmed + 50, where the base would store kDimmed + 48.
    return SetState(device, percent + CLightingDevice::kDimmed);
}

CLightingDevice* CVirtualLightDeviceCtlr::EnsureDimmer(const char* name, char house, int unit) {
    // A device already at the address is returned as it is, whatever its name or X10 type, so a
    // renamed dimmer survives a reset.
    if (CX10Device* device = X10DeviceAt(house, unit)) return device;
    CLightingDevice* device = AddNewSubDevice(CX10Device::kDimmer, CQMString(name), 0);
    // House and unit are both packed from zero: 'D' and 2 give 3 * 256 + 1 = 769.
    if (device) device->SetDeviceAddress((house - 'A') * 256 + unit - 1);
    return device;
}

void CVirtualLightDeviceCtlr::Reset() {
    if (ComponentType() != kTypeId) return;
    CLightingDevice* rooms[4];
    for (int i = 0; i < 4; ++i) rooms[i] = EnsureDimmer(kRooms[i].name, kRooms[i].house, kRooms[i].unit);
    // One keypad of any kind on this controller is enough to keep the "Master" keypad from being
    // added.
    if (CLightingServer::KeypadsOf(ID()).empty()) AddMasterKeypad(rooms);
    for (const CDemoDimmer& dimmer : kFurther) EnsureDimmer(dimmer.name, dimmer.house, dimmer.unit);
    if (CSystem* system = CSystem::Instance()) {
        system->NotifyConfigChanged();
        system->NotifyWrite();
    }
}

// Scene 0 switches the four rooms on, 1 to 4 one room each, 5 all four off.
void CVirtualLightDeviceCtlr::AddMasterKeypad(CLightingDevice* const (&rooms)[4]) {
    const CLightingKeypad* pattern =
        CLightingServer::TemplateByTypeName(kMasterTemplateType, kMasterTemplateNumber, CQMString(""));
    // Without the template no keypad is made, but the dimmers from Reset stay.
    if (!pattern) return;
    // Working on a copy leaves the shared template untouched when the scenes are emptied and
    // refilled below.
    auto* keypad = new CLightingKeypad(*pattern);
    keypad->SetSysCompID(ID());
    keypad->SetDeviceID(kKeypadDevice);
    keypad->SetID(CIDServer::NewID());
    const auto add = [&](CLightingScene* scene, CLightingDevice* device, int action) {
        // A room whose dimmer could not be created is null and is left out of the scenes.
        if (device) scene->AddNewComponent(kLightingFamily, ID(), device->ID(), action);
    };
    // The template decides how many scenes there are, as the loop ends at the first null; any
    // scene past 5 is emptied and stays empty.
    for (int s = 0; CLightingScene* scene = keypad->SceneByIndex(s); ++s) {
        scene->RemoveAll();
        if (s == 0 || s == 5)
            for (CLightingDevice* room : rooms) add(scene, room, s == 0 ? CLightingDevice::kOn : CLightingDevice::kOff);
        if (s >= 1 && s <= 4) {
            scene->SetButtonType(kSingleRoomButton);
            add(scene, rooms[s - 1], CLightingDevice::kOn);
        }
    }
    keypad->SetName(CQMString("Master"));
    CLightingServer::AddKeypad(keypad, 1);
}

int CVirtualLightDeviceCtlr::ReadData(CQMFile* file, int version) {
    // Older data has no client part, so reading one would consume the start of the controller's
    // data.
    if (version >= kClientDataVersion && !ReadClientData(file, version)) return 0;
    return CLightDeviceCtlr::ReadData(file, version);
}

int CVirtualLightDeviceCtlr::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CLightDeviceCtlr::WriteData(file, version) ? 1 : 0;
}

#include "drivers/haidrv/hailightingcontroller.h"

#include "common/qmfile.h"
#include "drivers/haidrv/haiinterface.h"
#include "drivers/haidrv/haireplies.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = ".\\hailctlr.cpp";
constexpr int kNoDeviceLine = 358;
constexpr int kMaxUnits = 0x2020;
constexpr int kComposeGroup = 2;
constexpr int kGroups = 16;
constexpr int kUnitsPerGroup = 16;
constexpr int kStatusRecord = 3;

bool IsLevel(int state) { return state >= CLightingDevice::kDimmed && state <= CLightingDevice::kDimmed + 100; }

}  // namespace

CHAILightingController::CHAILightingController(CSystemComponentDef* def) : CLightDeviceCtlr(def) {
    AddType(CHAILightDevice::kSwitch, CQMString("HAI Switch"), kMaxUnits, CQMString("Light No."), 0);
    AddType(CHAILightDevice::kDimmer, CQMString("HAI Dimmer"), kMaxUnits, CQMString("Light No."), 0);
    AddType(CHAILightDevice::kCompose, CQMString("HAI Compose"), kMaxUnits, CQMString("Light No."), 0);
}

int CHAILightingController::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CLightDeviceCtlr::ReadData(file, version) ? 1 : 0;
}

int CHAILightingController::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CLightDeviceCtlr::WriteData(file, version) ? 1 : 0;
}

CHAIInterface* CHAILightingController::Link() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CHAIInterface*>(bridge->DeviceInterface()) : nullptr;
}

int CHAILightingController::Command(CLightingDevice* device, int command, int parameter, int state) {
    auto* unit = dynamic_cast<CHAILightDevice*>(device);
    CHAIInterface* link = Link();
    if (!unit || !CHAILightDevice::IsUnitType(unit->TypeID()) || !link) return 0;
    link->QueueOmniCommand(command, parameter, unit->Unit());
    unit->QMState(state);
    return 1;
}

int CHAILightingController::ActivateDevice(CLightingDevice* device) { return Command(device, kUnitOn, 0, CLightingDevice::kOn); }

int CHAILightingController::DeactivateDevice(CLightingDevice* device) { return Command(device, kUnitOff, 0, CLightingDevice::kOff); }

int CHAILightingController::ToggleDevice(CLightingDevice* device) {
    if (device && device->QMState() != CLightingDevice::kOff) return DeactivateDevice(device);
    return ActivateDevice(device);
}

int CHAILightingController::DimDevice(CLightingDevice* device) { return Command(device, kUnitDim, 0, CLightingDevice::kOn); }

int CHAILightingController::BrightDevice(CLightingDevice* device) { return Command(device, kUnitBrighten, 0, CLightingDevice::kOn); }

int CHAILightingController::ActivateDevicePreset(CLightingDevice* device, int scene) {
    return Command(device, kUnitScene, scene + 2, CLightingDevice::kPreset + scene);
}

int CHAILightingController::DimDeviceTo(CLightingDevice* device, int level) {
    return Command(device, kUnitLevel, level, CLightingDevice::kDimmed + level);
}

int CHAILightingController::IsDeviceState(CLightingDevice* device, int state, int anyOn) {
    if (!device || !CHAILightDevice::IsUnitType(device->TypeID())) return 0;
    const int now = device->QMState();
    // Levels count as the same in steps of ten percent.
    if (IsLevel(state) && now > CLightingDevice::kDimmed)
        return (state - CLightingDevice::kDimmed) / 10 == (now - CLightingDevice::kDimmed) / 10 ? 1 : 0;
    if (device->TypeID() == CHAILightDevice::kDimmer && state == CLightingDevice::kOn && now > CLightingDevice::kDimmed && IsLevel(now)) return 1;
    if (anyOn && state != CLightingDevice::kOff && now != CLightingDevice::kOff) return 1;
    return now == state ? 1 : 0;
}

CLightingDevice* CHAILightingController::CreateDevice(int typeId) {
    if (CHAILightDevice::IsUnitType(typeId)) return new CHAILightDevice(typeId, this);
    return CLightDeviceCtlr::CreateDevice(typeId);
}

CHAILightDevice* CHAILightingController::UnitByNumber(int unit) const {
    for (int i = 0, n = NSubDevices(); i < n; ++i)
        if (auto* device = dynamic_cast<CHAILightDevice*>(SubDevice(i)); device && CHAILightDevice::IsUnitType(device->TypeID()) && device->Unit() == unit)
            return device;
    return nullptr;
}

int CHAILightingController::SetUnitState(CLightingDevice* device, int state) {
    if (!device) {
        AssertWrap(kSource, kNoDeviceLine);
        return 0;
    }
    const int old = device->QMState();
    device->QMState(state);
    if (old != state) {
        CLightingServer::DeviceStateChanged(ID(), device->ID(), state);
        CLightingServer::UpdateScenes(1);
    }
    return 1;
}

void CHAILightingController::ApplyUnitStatus(const std::uint8_t* frame, int first, int length) {
    const std::uint8_t* records = frame + 3;
    for (int i = 0, count = (length - 1) / kStatusRecord; i < count; ++i) {
        const std::optional<int> state = HAIUnitState(records[kStatusRecord * i]);
        if (CHAILightDevice* unit = UnitByNumber(first + i); unit && state) SetUnitState(unit, *state);
    }
}

void CHAILightingController::AddUnitName(int unit, const std::string& name) {
    if (UnitByNumber(unit)) return;
    CLightingDevice* device = AddNewSubDevice(CHAILightDevice::kDimmer, CQMString(name.c_str()), 1);
    if (!device) return;
    device->SetDeviceAddress(unit);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

bool CHAILightingController::ApplyUnitGroups(const std::uint8_t* groups) {
    bool changed = false;
    for (int group = 0; group < kGroups; ++group)
        for (int unit = group * kUnitsPerGroup + 1; unit <= (group + 1) * kUnitsPerGroup; ++unit) {
            CHAILightDevice* device = UnitByNumber(unit);
            if (!device) continue;
            const int type = groups[group] == kComposeGroup ? CHAILightDevice::kCompose
                             : device->TypeID() == CHAILightDevice::kCompose ? CHAILightDevice::kDimmer
                                                                             : device->TypeID();
            changed = changed || type != device->TypeID();
            device->SetTypeID(type);
        }
    return changed;
}

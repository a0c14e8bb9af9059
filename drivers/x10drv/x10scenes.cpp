// Scene batching into as few X10 transmissions as possible, and the house-wide scenes whose
// members follow a house code.
#include "drivers/x10drv/x10ctlr.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"

namespace {

constexpr int kHouseSceneButton = 4;

struct CHouseMaps {
    bool on[16][16] = {};
    bool off[16][16] = {};
    int Count(const bool (&map)[16][16], int house) const {
        int n = 0;
        for (bool unit : map[house]) n += unit ? 1 : 0;
        return n;
    }
};

bool OnPowerLine(const CX10Device* device) {
    return device->House() >= 'A' && device->House() <= 'P' && device->Unit() >= 1 && device->Unit() <= 16;
}

}  // namespace

void CX10Controller::ExecuteSceneComps() {
    const std::vector<CSceneComp> comps = SceneComps();
    ClearSceneComps();
    CHouseMaps maps;
    int appliances = 0;
    for (const CSceneComp& comp : comps) {
        CX10Device* device = X10DeviceByID(comp.deviceId);
        if (!device || !OnPowerLine(device) || (comp.action != CLightingDevice::kOn && comp.action != CLightingDevice::kOff))
            continue;
        auto& map = comp.action == CLightingDevice::kOn ? maps.on : maps.off;
        map[device->House() - 'A'][device->Unit() - 1] = true;
        if (comp.action == CLightingDevice::kOn && device->IsAppliance()) ++appliances;
    }
    bool doneOn[16] = {}, doneOff[16] = {};
    for (int h = 0; h < 16; ++h) {
        const char house = static_cast<char>('A' + h);
        const int devices = NX10DevicesOfHouse(house);
        const int on = maps.Count(maps.on, h);
        if (on > 0 && on == devices && appliances == 0) {
            ReportHouseState(house, CLightingDevice::kOn);
            X10AllLightsOn(house);
            doneOn[h] = true;
        }
        const int off = maps.Count(maps.off, h);
        if (off > 0 && off == devices) {
            ReportHouseState(house, CLightingDevice::kOff);
            X10AllLightsOff(house);
            doneOff[h] = true;
        }
    }
    for (const CSceneComp& comp : comps) {
        CX10Device* device = X10DeviceByID(comp.deviceId);
        const int action = comp.action;
        const bool x10 = device && OnPowerLine(device);
        if (action == CLightingDevice::kOn || action == CLightingDevice::kOff) {
            const bool done = x10 && (action == CLightingDevice::kOn ? doneOn : doneOff)[device->House() - 'A'];
            if (!done && action == CLightingDevice::kOn) ActivateDeviceByID(comp.deviceId);
            if (!done && action == CLightingDevice::kOff) DeactivateDeviceByID(comp.deviceId);
            if (device) device->QMState(action);
        } else if (action >= 100 && action <= 131) {
            ActivateDevicePresetByID(comp.deviceId, action - 100);
        } else if (action >= 150 && action <= 250) {
            DimDeviceToByID(comp.deviceId, action - 150);
        } else if (action == 132 && device) {
            X10Bright(device->House(), device->Unit());
        } else if (action == 133 && device) {
            X10Dim(device->House(), device->Unit());
        } else if (action >= 134 && action <= 136) {
            if (!device) {
                if (CLightingDevice* other = SubDeviceByID(comp.deviceId)) ExecuteRampDevice(other, action);
            } else if (device->TypeID() != CX10Device::kComposeSwitchDimmer) {
                AssertWrap("x10ctlr", 473);
            } else if (action == 134) {
                device->SetStatusRequest(0);
                device->QMState(CLightingDevice::kOn);
                X10RampUp(device->House(), device->Unit());
            } else if (action == 135) {
                device->SetStatusRequest(0);
                X10RampDown(device->House(), device->Unit());
            } else {
                X10RampStop(device->House(), device->Unit());
                device->SetStatusRequest(1);
            }
        }
    }
}

void CX10Controller::NotifyConfigChanged(CLightingDevice* changed) {
    CX10Device* x10 = AsX10(changed);
    if (!x10) return;
    int added = 0;
    for (int k = 0; CLightingKeypad* keypad = CLightingServer::Keypad(k); ++k)
        for (int s = 0; CLightingScene* scene = keypad->SceneByIndex(s); ++s) {
            if (scene->ButtonType() != kHouseSceneButton || scene->HasDevice(ID(), x10->ID())) continue;
            for (int c = 0; const CLinkComponent* member = scene->Component(c); ++c) {
                if (member->ComponentID() != ID()) continue;
                CX10Device* other = X10DeviceByID(member->DeviceID());
                if (!other || other == x10 || other->House() != x10->House()) continue;
                scene->AddNewComponent(member->Family(), member->ComponentID(), x10->ID(), member->Action());
                ++added;
                break;
            }
        }
    if (added) CLightingServer::NotifyKeypadsChanged();
}

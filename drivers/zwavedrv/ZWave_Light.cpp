#include "drivers/zwavedrv/ZWave_Light.h"

#include <algorithm>

#include "drivers/zwavedrv/ZWave_LevitonCOM.h"
#include "drivers/zwavedrv/zwavelightdevice.h"
#include "drivers/zwavedrv/zwavelightrules.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/links/bridge.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "ZWave_Light";
constexpr int kNoAreaButtonLine = 905;
constexpr int kNoAreaButtonSetLine = 941;
constexpr int kUnknownClassLine = 1020;
constexpr int kNotAddedLine = 1024;
constexpr int kSceneNodeLine = 1079;
constexpr int kSceneButtonLine = 1082;
constexpr int kMemberNodeLine = 1096;
constexpr int kMemberButtonLine = 1099;
constexpr int kQueryButtonLine = 1225;
constexpr int kRampStop = 136;

CZWaveLightDevice* AsZWave(CLightingDevice* device) { return dynamic_cast<CZWaveLightDevice*>(device); }

}  // namespace

CZWaveLightDeviceCtrl::CZWaveLightDeviceCtrl(CSystemComponentDef* def) : CLightDeviceCtlr(def) {
    AddType(CZWaveLightDevice::kDimmer, CQMString("ZWave Dimmer"), 32, CQMString("Node Number"), 0);
    AddType(CZWaveLightDevice::kSwitch, CQMString("ZWave Switch"), 32, CQMString("Node Number"), 0);
    AddType(CZWaveLightDevice::kController, CQMString("ZWave Controller"), 32, CQMString("Node Number"), 0);
    AddType(CZWaveLightDevice::kArea, CQMString("ZWave Area"), 32, CQMString(""), 0);
    SetOptionWord(4);
}

CZWaveLevitonCOM* CZWaveLightDeviceCtrl::Interface() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CZWaveLevitonCOM*>(bridge->DeviceInterface()) : nullptr;
}

CLightingDevice* CZWaveLightDeviceCtrl::CreateDevice(int typeId) {
    return CZWaveLightDevice::IsZWaveType(typeId) ? new CZWaveLightDevice(typeId, this) : nullptr;
}

int CZWaveLightDeviceCtrl::IncludeInBulk(CLightingDevice* device) {
    return device && !device->IsCombination() && device->TypeID() != CZWaveLightDevice::kSceneDevice &&
                   device->TypeID() != CZWaveLightDevice::kController
               ? 1
               : 0;
}

void CZWaveLightDeviceCtrl::Queue(const std::string& text, int targetState) {
    if (CZWaveLevitonCOM* bus = Interface()) bus->QueueTextCommand(text, targetState, 0);
}

void CZWaveLightDeviceCtrl::SendNode(CZWaveLightDevice& device, const std::string& suffix) {
    Queue(">N" + std::to_string(device.Node()) + suffix, CZWaveLevitonCOM::kConfigureNode);
}

void CZWaveLightDeviceCtrl::StatesChanged() {
    CLightingServer::UpdateScenes(1);
    RefreshAreaStates(*this);
}

void CZWaveLightDeviceCtrl::ActivateButton(CZWaveLightButton& button, bool on, bool send) {
    const std::string prefix = send ? NodePrefix(*this, button) : std::string();
    const bool scene = ApplyButton(*this, button, on);
    // Without members there is no node to address: a bare command would act on whatever the
    // interface selected last.
    if (prefix.empty()) return;
    Queue(scene ? ">" + prefix + "S" + std::to_string(button.Scene()) + ",UP" : ">" + prefix + (on ? "ON,UP" : "OFF,UP"),
          CZWaveLevitonCOM::kConfigureNode);
}

int CZWaveLightDeviceCtrl::ActivateDevice(CLightingDevice* device) { return SwitchDevice(device, true); }

int CZWaveLightDeviceCtrl::DeactivateDevice(CLightingDevice* device) { return SwitchDevice(device, false); }

int CZWaveLightDeviceCtrl::SwitchDevice(CLightingDevice* lighting, bool on) {
    CZWaveLightDevice* device = AsZWave(lighting);
    if (!device || !Interface()) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    if (device->IsLoad()) {
        SendNode(*device, on ? "ON,UP" : "OFF,UP");
        device->QMState(on ? CLightingDevice::kOn : CLightingDevice::kOff);
    } else if (device->TypeID() == CZWaveLightDevice::kArea && device->Button(0)) {
        ActivateButton(*device->Button(0), on, true);
    } else {
        return 0;
    }
    RefreshAreaStates(*this);
    return 1;
}

int CZWaveLightDeviceCtrl::DimDeviceTo(CLightingDevice* lighting, int percent) {
    CZWaveLightDevice* device = AsZWave(lighting);
    if (!device || !Interface() || device->TypeID() == CZWaveLightDevice::kController) return 0;
    percent = std::clamp(percent, 0, 100);
    CQMCriticalLock lock(*this, kSource, __LINE__);
    SendNode(*device, "L" + std::to_string(percent * 99 / 100) + ",UP");
    if (device->TypeID() == CZWaveLightDevice::kArea) {
        if (const CZWaveLightButton* button = device->Button(0))
            for (CZWaveLightDevice* member : MemberDevices(*this, *button)) {
                member->SetLastScene(0);
                member->QMState(CLightingDevice::kDimmed + percent);
            }
    } else {
        device->QMState(CLightingDevice::kDimmed + percent);
    }
    RefreshAreaStates(*this);
    return 1;
}

int CZWaveLightDeviceCtrl::ActivateDevicePreset(CLightingDevice* lighting, int preset) {
    CZWaveLightDevice* device = AsZWave(lighting);
    if (!device || !Interface() || device->TypeID() != CZWaveLightDevice::kController) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    CZWaveLightButton* button = device->Button(preset);
    if (!button) return 0;
    device->SetCurrentButton(preset);
    ActivateButton(*button, !ButtonActive(*this, *button), true);
    RefreshAreaStates(*this);
    return 1;
}

int CZWaveLightDeviceCtrl::ExecuteRampDevice(CLightingDevice* lighting, int code) {
    CZWaveLightDevice* device = AsZWave(lighting);
    const char* ramp = RampCode(code);
    if (!device || !ramp || !Interface()) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    if (device->TypeID() == CZWaveLightDevice::kController) {
        const CZWaveLightButton* button = device->Button(device->CurrentButton());
        const std::string prefix = button ? NodePrefix(*this, *button) : std::string();
        if (prefix.empty()) return 0;
        Queue(">" + prefix + ramp, CZWaveLevitonCOM::kConfigureNode);
    } else {
        SendNode(*device, ramp);
    }
    // A stop is followed by ">UP", which makes the stopped nodes take their level.
    if (code == kRampStop) Queue(">UP", CZWaveLevitonCOM::kConfigureNode);
    RefreshAreaStates(*this);
    return 1;
}

int CZWaveLightDeviceCtrl::IsDeviceState(CLightingDevice* lighting, int state, int flag) {
    CZWaveLightDevice* device = AsZWave(lighting);
    if (!device) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    const int answer = ZWaveDeviceState(*this, *device, state);
    return answer < 0 ? CLightDeviceCtlr::IsDeviceState(device, state, flag) : answer;
}

int CZWaveLightDeviceCtrl::LoadLinkComponents(CLightingDevice* device, std::vector<CLinkComponent>& list) {
    return LoadAreaMembers(*this, AsZWave(device), list, kSource, kNoAreaButtonLine);
}

int CZWaveLightDeviceCtrl::SetLinkComponents(CLightingDevice* device, const std::vector<CLinkComponent>& list) {
    return SetAreaMembers(*this, AsZWave(device), list, kSource, kNoAreaButtonSetLine);
}

void CZWaveLightDeviceCtrl::Install() {
    CLightDeviceCtlr::Install();
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

void CZWaveLightDeviceCtrl::Reset() {
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        std::vector<int> areas;
        for (int i = 0; i < NSubDevices(); ++i)
            if (CZWaveLightDevice* device = ZWaveDevice(*this, i)) {
                device->RebuildButtons();
                if (device->TypeID() == CZWaveLightDevice::kArea) areas.push_back(device->ID());
            }
        for (int id : areas) RemoveSubDevice(id);
    }
    if (CZWaveLevitonCOM* bus = Interface()) {
        bus->StartLightDiscovery(this);
        return;
    }
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(99, CQMString("Please select the Communication Device!"), 0);
}

int CZWaveLightDeviceCtrl::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CLightDeviceCtlr::ReadData(file, version) ? 1 : 0;
}

int CZWaveLightDeviceCtrl::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CLightDeviceCtlr::WriteData(file, version) ? 1 : 0;
}

void CZWaveLightDeviceCtrl::OnLevelReport(int node, int level) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    CZWaveLightDevice* device = ZWaveDeviceByNode(*this, node);
    if (!device) return;
    SetLevelState(*device, level);
    StatesChanged();
}

void CZWaveLightDeviceCtrl::OnSceneReport(int node, int scene, int level) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    CZWaveLightDevice* device = ZWaveDeviceByNode(*this, node);
    if (!device) return;
    device->SetLastScene(scene);
    SetLevelState(*device, level);
    StatesChanged();
}

void CZWaveLightDeviceCtrl::OnButtonReport(int node, int index, int event) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    CZWaveLightDevice* device = ZWaveDeviceByNode(*this, node);
    CZWaveLightButton* button = device ? device->Button(index) : nullptr;
    if (!button) return;
    ActivateButton(*button, ButtonEventIsOn(*this, *button, event), false);
    device->SetCurrentButton(index);
    StatesChanged();
}

int CZWaveLightDeviceCtrl::AddDiscoveredNode(int deviceClass, int node, const std::string& name) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    CSystem* system = CSystem::Instance();
    CZWaveLightDevice* device = ZWaveDeviceByNode(*this, node);
    int added = 0;
    if (!device) {
        int type;
        switch (deviceClass) {
            case CZWaveLevitonCOM::kController: type = CZWaveLightDevice::kController; break;
            case CZWaveLevitonCOM::kSwitch: type = CZWaveLightDevice::kSwitch; break;
            case CZWaveLevitonCOM::kDimmer: type = CZWaveLightDevice::kDimmer; break;
            default: AssertWrap(kSource, kUnknownClassLine); return 0;
        }
        device = AsZWave(AddNewSubDevice(type, CQMString(name.c_str()), 1));
        if (!device) {
            AssertWrap(kSource, kNotAddedLine);
            return 0;
        }
        device->SetDeviceAddress(node);
        if (system) system->NotifyConfigChanged();
        if (type == CZWaveLightDevice::kController) AddControllerKeypad(*this, kTypeId, *device);
        added = 1;
    }
    if (deviceClass == CZWaveLevitonCOM::kController) QueueConfigurationQueries(*device);
    if (system) system->NotifyWrite();
    return added;
}

void CZWaveLightDeviceCtrl::QueueConfigurationQueries(CZWaveLightDevice& device) {
    for (int number = 1; number <= CZWaveLightDevice::kControllerButtons; ++number) {
        if (!device.Button(number - 1)) {
            AssertWrap(kSource, kQueryButtonLine);
            return;
        }
        for (int commandClass : {45, 133})
            Queue(">N" + std::to_string(device.Node()) + "SE" + std::to_string(commandClass) + ",2," + std::to_string(number),
                  CZWaveLevitonCOM::kDiscoverLights);
    }
}

CZWaveLightButton* CZWaveLightDeviceCtrl::ReportedButton(int node, int number, int nodeLine, int buttonLine) {
    CZWaveLightDevice* device = ZWaveDeviceByNode(*this, node);
    if (!device) {
        AssertWrap(kSource, nodeLine);
        return nullptr;
    }
    CZWaveLightButton* button = device->Button(number - 1);
    if (!button) AssertWrap(kSource, buttonLine);
    return button;
}

// What the controller's configuration holds is saved as it arrives, or a restart would forget it.
void CZWaveLightDeviceCtrl::StoreButtonScene(int node, int number, int scene) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    CZWaveLightButton* button = ReportedButton(node, number, kSceneNodeLine, kSceneButtonLine);
    if (!button || button->Scene() == scene) return;
    button->SetScene(scene);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

void CZWaveLightDeviceCtrl::AddButtonNode(int node, int number, int member) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    CZWaveLightButton* button = ReportedButton(node, number, kMemberNodeLine, kMemberButtonLine);
    if (button && button->AddNode(member))
        if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

void CZWaveLightDeviceCtrl::QueueLevelQueries() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    for (int i = 0; i < NSubDevices(); ++i) {
        CZWaveLightDevice* device = ZWaveDevice(*this, i);
        if (!device || device->TypeID() == CZWaveLightDevice::kController || device->TypeID() == CZWaveLightDevice::kArea ||
            device->Node() <= 0)
            continue;
        Queue(">?N" + std::to_string(device->Node()), CZWaveLevitonCOM::kStatusQuery);
    }
}

#include "drivers/x10drv/x10device.h"

#include <cstdlib>

#include "common/qmfile.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {
// The scenes whose members follow a house code (all lights of a house).
constexpr int kHouseSceneButton = 4;
}  // namespace

bool CX10Device::IsX10Type(int typeId) { return (typeId >= 8000 && typeId <= 8005) || typeId == 8015 || typeId == 8016; }

CX10Device::CX10Device(int typeId, CLightDeviceCtlr* controller)
    : CLightingDevice(typeId, controller),
      m_cHouse((typeId >= kComposeSwitchDimmer && typeId <= kComposePanic) || typeId == kComposeDimmer ? 'C' : 'A') {
    SetName(CQMString("New X10 Device"));
    // A new device has had no command: the power line's reports of it are news at once.
    m_commandTimer.SetElapsed(kNoRecentCommandMs);
    UnmarkLevelQuery();
    if (typeId == kComposeSwitchDimmer) SetStatusRequest(1);
}

int CX10Device::ReadData(CQMFile* file, int version) {
    std::uint8_t house, unit;
    if (!CLightingDevice::ReadData(file, version) || !file->ReadByte(house) || !file->ReadByte(unit)) return 0;
    if (house < 'A' || house > 'P' || unit < 1 || unit > 16) return 0;
    m_cHouse = static_cast<char>(house);
    m_nUnit = unit;
    return 1;
}

int CX10Device::WriteData(CQMFile* file, int version) {
    return CLightingDevice::WriteData(file, version) && file->WriteByte(static_cast<std::uint8_t>(m_cHouse)) &&
                   file->WriteByte(static_cast<std::uint8_t>(m_nUnit))
               ? 1
               : 0;
}

int CX10Device::DeviceAddress() { return (m_cHouse - 'A') * 256 + (m_nUnit - 1); }

int CX10Device::SetDeviceAddress(int address) {
    const int house = (address >> 8) & 0xFF;
    const int unit = address & 0xFF;
    if (house > 15 || unit > 15) return unit;
    const char letter = static_cast<char>('A' + house);
    const bool moved = letter != m_cHouse;
    m_cHouse = letter;
    m_nUnit = unit + 1;
    if (moved) MoveHouseScenes();
    return 1;
}

void CX10Device::MoveHouseScenes() {
    int removed = 0;
    for (int k = 0; CLightingKeypad* keypad = CLightingServer::Keypad(k); ++k)
        for (int s = 0; CLightingScene* scene = keypad->SceneByIndex(s); ++s)
            if (scene->ButtonType() == kHouseSceneButton && Controller())
                removed += scene->RemoveDevice(Controller()->ID(), ID());
    if (removed) CLightingServer::NotifyKeypadsChanged();
    CSystem* system = CSystem::Instance();
    if (!system) return;
    for (int i = 0; CLightDeviceCtlr* controller = system->LightDeviceCtlr(i); ++i)
        if (controller->SubDeviceByID(ID()) == this) controller->NotifyConfigChanged(this);
}

CQMString CX10Device::DeviceID() {
    CQMString text(CQMSTRING_CHAR);
    text.Format("%c_%d", m_cHouse, m_nUnit);
    return text;
}

int CX10Device::DeviceID(const CQMString& text) {
    const std::string narrow = NarrowText(text);
    if (narrow.size() < 3 || narrow[0] < 'A' || narrow[0] > 'P') return 0;
    const int unit = std::atoi(narrow.c_str() + 2);
    if (unit < 1 || unit > 16) return 0;
    m_cHouse = narrow[0];
    m_nUnit = unit;
    return 1;
}

void CX10Device::QMState(int state) {
    m_bStatusRequest = 0;
    CLightingDevice::QMState(state);
}

CQMString CX10Device::PresetText(int n) {
    return TypeID() == kComposeSwitchDimmer ? AlphaPresetText(n) : NumericPresetText(n);
}

int CX10Device::ApplyReceivedState(CX10Controller*, int state) {
    const int before = QMState();
    QMState(state);
    return before != state ? 1 : 0;
}

void CX10Device::ApplyDimSteps(int steps) {
    const int state = QMState();
    // A Compose switch steps along its scene presets although it does not dim.
    if (!CanDim() && NPresets() == 0) {
        if (state == kOff && steps > 0) QMState(kOn);
        else if (state == kOn && steps < 0) QMState(kOff);
        return;
    }
    const int top = kPreset + NPresets();
    if (steps > 0) {
        if (state == kOn) return;
        if (state == kOff) return QMState(kPreset + steps);
        SetStateInPlace(state + steps);
        if (state + steps > top) QMState(kOn);
        return;
    }
    if (state == kOff) return;
    if (state == kOn) return QMState(top + steps);
    SetStateInPlace(state + steps);
    if (state + steps < kPreset) QMState(kOff);
}

void CX10Device::SetStatusRequest(int on) {
    m_bStatusRequest = on ? 1 : 0;
    if (on) m_flagTimer.Restart();
}

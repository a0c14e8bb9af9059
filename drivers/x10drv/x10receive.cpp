// The receive side: decoded X10 traffic becomes state reports of the devices at the address.
#include <algorithm>

#include "drivers/x10drv/x10codes.h"
#include "drivers/x10drv/x10ctlr.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {
// A report this soon after our own command to the address is its echo, not news.
constexpr std::uint32_t kEchoWindowMs = 10000;
}  // namespace

void CX10Controller::OnX10Function(std::uint8_t byte, char house, int unit) {
    const int function = byte & 0x0F;
    const int data = byte >> 4;
    Trace("FUNCTION %02X DATA %02X", function, data);
    switch (function) {
        case 0:
        case 6: return ReportHouseState(house, CLightingDevice::kOff);
        case 1: return ReportHouseState(house, CLightingDevice::kOn);
        case 2:
        case 13: return ReportUnitState(house, unit, CLightingDevice::kOn);
        case 3:
        case 14: return ReportUnitState(house, unit, CLightingDevice::kOff);
        case 8:
        case 9:
        case 10:
        case 11:
            return ReceivePreset(house, unit,
                                 x10::ReverseLookup(static_cast<std::uint8_t>(data)) + (function == 11 ? 16 : 0));
        default: return;
    }
}

// A keypad's scene device reads the level as its button; everything else takes it house-wide.
void CX10Controller::ReceivePreset(char house, int unit, int level) {
    CX10Device* device = X10DeviceAt(house, unit);
    if (!device || device->TypeID() != CX10Device::kComposeSwitchDimmer)
        return ReportHouseState(house, CLightingDevice::kPreset + level);
    device->QMState(level == 0 ? CLightingDevice::kOff : level == 1 ? CLightingDevice::kOn : level + 98);
    CLightingServer::UpdateScenes(1);
}

void CX10Controller::ApplyState(CX10Device* device, int state) {
    const std::string name = NarrowText(device->Name());
    if (device->ApplyReceivedState(this, state)) {
        CLightingServer::DeviceStateChanged(ID(), device->ID(), device->QMState());
        CLightingServer::Tracer().Trace("%s STATE CHANGED %d", name.c_str(), state);
    } else {
        CLightingServer::Tracer().Trace("%s STATE NOT CHANGED %d", name.c_str(), state);
    }
}

void CX10Controller::ReportUnitState(char house, int unit, int state) {
    for (int i = 0; CX10Device* device = X10Device(i); ++i) {
        if (device->House() != house || device->Unit() != unit) continue;
        if (state <= 250 && device->CommandTimer().Elapsed() < kEchoWindowMs) {
            Trace("Ignoring Dim Status, command just sent!");
            continue;
        }
        ApplyState(device, state);
    }
}

void CX10Controller::ReportHouseState(char house, int state) {
    for (int i = 0; CX10Device* device = X10Device(i); ++i)
        if (device->House() == house) ApplyState(device, state);
}

void CX10Controller::ReportUnitDimSteps(char house, int unit, int steps) {
    for (int i = 0; CX10Device* device = X10Device(i); ++i)
        if (device->House() == house && device->Unit() == unit) device->ApplyDimSteps(steps);
}

void CX10Controller::RememberAddress(char house, int unit) {
    if (house != m_cLastHouse) m_nLastUnits = 0;
    m_cLastHouse = house;
    if (m_nLastUnits < kMaxLastUnits) m_lastUnits[m_nLastUnits++] = static_cast<std::uint8_t>(unit);
}

void CX10Controller::ApplyToLastAddressed(int state) {
    for (int i = 0; i < m_nLastUnits; ++i) ReportUnitState(m_cLastHouse, m_lastUnits[i], state);
    m_nLastUnits = 0;
}

void CX10Controller::ApplyOnAndQueryDimmers() {
    const char house = m_cLastHouse;
    const int nUnits = m_nLastUnits;
    std::uint8_t units[kMaxLastUnits];
    std::copy(m_lastUnits, m_lastUnits + nUnits, units);
    ApplyToLastAddressed(CLightingDevice::kOn);
    for (int i = 0; i < nUnits; ++i) {
        CX10Device* device = X10DeviceAt(house, units[i]);
        if (!device || (device->TypeID() != CX10Device::kDimmer && device->TypeID() != CX10Device::kComposeDimmer))
            continue;
        Trace("Dimmer Activated, Querying Level...");
        X10StatusRequest(house, units[i]);
    }
}

int CX10Controller::ApplyPresetToLastAddressed(int level, int keypadLevel) {
    CX10Device* device = X10DeviceAt(m_cLastHouse, LastUnit(0));
    if (!device) return 0;
    const int remapped = device->TypeID() == CX10Device::kComposeSwitchDimmer ? keypadLevel : level;
    Trace("Preset Lev : %02X -> %02X", level, remapped);
    ApplyToLastAddressed(CLightingDevice::kPreset + remapped);
    return 1;
}

int CX10Controller::KeypadButtonLevel(int level) {
    switch (level) {
        case 0: return 28;
        case 1: return 29;
        case 2: return 14;
        case 3: return 15;
        case 4: return 2;
        case 5: return 3;
        case 18: return 30;
        case 19: return 31;
        case 20: return 18;
        case 21: return 19;
        case 31: return 25;
        default: return level;
    }
}

void CX10Controller::ApplyDimStepsToLastAddressed(int steps) {
    for (int i = 0; i < m_nLastUnits; ++i) ReportUnitDimSteps(m_cLastHouse, m_lastUnits[i], steps);
    m_nLastUnits = 0;
}

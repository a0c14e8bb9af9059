/*
 * Interprets received X10 states for Compose devices. ApplyReceivedState separates plain states
 * from preset levels; a dimmer takes a level as brightness, while the others treat it as a button
 * and go through ApplyPresetLevel to the Pressed methods. The result is 1 when the state is to
 * count as changed, else 0, and the type flags set in the constructor choose the path.
 */
#include "drivers/x10drv/composescenedev.h"

#include "drivers/x10drv/x10ctlr.h"
#include "varkel/house/eventserver.h"

CComposeSceneDev::CComposeSceneDev(int typeId, CLightDeviceCtlr* controller) : CX10Device(typeId, controller) {
    SetOptionWord(1);
    m_nPresets = 13;
    m_bVirtual = typeId == kComposeMomentary || typeId == kComposeOnOff || typeId == kComposePanic;
    m_bMomentary = typeId == kComposeMomentary;
    m_bPanic = typeId == kComposePanic;
    if (typeId == kComposeDimmer) {
        m_bDimmable = 1;
        m_nPresets = 0;
    }
}

void CComposeSceneDev::RegisterEvent(int event) { CEventServer::RegisterEvent(ID(), event, 0); }

int CComposeSceneDev::SetChanged(int state) {
    const int before = QMState();
    QMState(state);
    return before != state ? 1 : 0;
}

int CComposeSceneDev::ApplyReceivedState(CX10Controller* controller, int state) {
    if (state < kPreset || state > kPreset + 31) {
        // A virtual panic device registers its event for a plain on or off even when the state
        // stays the same.
        if (m_bVirtual && m_bPanic && (state == kOn || state == kOff)) RegisterEvent(state == kOn ? kPressedOn : kPressedOff);
        return SetChanged(state);
    }
    const int level = state - kPreset;
    // Level 15 becomes 48 above kDimmed and level 31 becomes 100.
    if (TypeID() == kComposeDimmer) return SetChanged(level * 100 / 31 + kDimmed);
    return ApplyPresetLevel(controller, level);
}

// The keypad's buttons arrive as preset levels; both banks of 16 mean the same button.
int CComposeSceneDev::ApplyPresetLevel(CX10Controller* controller, int level) {
    switch (level) {
        case 2: case 18: return SetChanged(102);
        case 3: case 19: return SetChanged(103);
        case 14: case 30: return SetChanged(100);
        case 15: case 31: return SetChanged(101);
        case 12: case 28: return PressedOff();
        case 13: case 29: return PressedOn(controller);
        case 25: return PressedToggle(controller);
        default: return 0;
    }
}

int CComposeSceneDev::PressedOff() {
    if (!m_bPanic) return SetChanged(kOff);
    // A panic press registers and returns 1 even when the device is already off, so repeats are
    // reported.
    QMState(kOff);
    RegisterEvent(kPressedOff);
    return 1;
}

int CComposeSceneDev::PressedOn(CX10Controller* controller) {
    // A momentary press leaves the device off: it registers the event, is deactivated and returns
    // 1 each time.
    if (m_bMomentary) {
        RegisterEvent(kPressedOn);
        if (controller) controller->DeactivateDevice(this);
        QMState(kOff);
        return 1;
    }
    if (!m_bPanic) return SetChanged(kOn);
    QMState(kOn);
    RegisterEvent(kPressedOn);
    return 1;
}

int CComposeSceneDev::PressedToggle(CX10Controller* controller) {
    if (!m_bVirtual) return 0;
    if (controller) {
        if (QMState() == kOn) controller->ActivateDevice(this);
        else controller->DeactivateDevice(this);
        if (m_bMomentary) controller->DeactivateDevice(this);
    }
    if (m_bMomentary) QMState(kOff);
    return 1;
}

#pragma once
#include "drivers/x10drv/x10device.h"

// The Compose scene devices: a switch/dimmer with 13 scene presets, the virtual momentary,
// on/off and panic devices that stand for keypad buttons, and the dimmer in X10 mode. They read
// the preset levels the keypads send as button presses.
class CComposeSceneDev : public CX10Device {
public:
    static constexpr int kPressedOn = 2002;
    static constexpr int kPressedOff = 2003;

    CComposeSceneDev(int typeId, CLightDeviceCtlr* controller);

    int IsVirtual() const { return m_bVirtual; }
    int IsMomentary() const { return m_bMomentary; }
    int IsPanic() const { return m_bPanic; }
    int ApplyReceivedState(CX10Controller* controller, int state) override;

private:
    int SetChanged(int state);
    int ApplyPresetLevel(CX10Controller* controller, int level);
    int PressedOn(CX10Controller* controller);
    int PressedOff();
    int PressedToggle(CX10Controller* controller);
    void RegisterEvent(int event);

    int m_bVirtual = 0;
    int m_bMomentary = 0;
    int m_bPanic = 0;
};

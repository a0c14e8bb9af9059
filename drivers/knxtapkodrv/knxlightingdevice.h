#pragma once
#include "drivers/knxtapkodrv/knxconfig.h"
#include "varkel/lighting/lightingdevice.h"
#include "varkel/runtime/qmtimer.h"

// One KNX load of the lighting controller (a dimmer, a switch, a shade, a 1- or 8-bit scene):
// the datapoints it is reached by, and for ramps and shades the direction it is moving in.
// Its controller's lock guards the datapoints and the ramp state.
class CKNXLightingDevice : public CLightingDevice {
public:
    enum Type { kSwitch = 8145, kDimmer = 8146, kScene1Bit = 8154, kScene8Bit = 8155, kShade = 8156 };
    enum Ramp { kStill = 0, kMovingUp = 1, kMovingDown = 2 };
    // The core's capability bit of a device that dims.
    static constexpr int kDimCapability = 0x10000000;

    static bool IsKNXType(int typeId);

    CKNXLightingDevice(int typeId, CLightDeviceCtlr* controller);

    int CanDim() override;
    int CanToggle() override;
    int CanTurnOn() override;
    int CanTurnOff() override;
    int DefaultControlType() override;
    int CompatibleWithControlType(int type) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    CKNXConfig& Datapoints() { return m_datapoints; }
    // The datapoint of the object type with a group address, or null.
    CDataPointKNX* Addressed(int type);
    int RampState() const { return m_nRampState; }
    void SetRampState(int state) { m_nRampState = state; }
    // The ramp state as the lighting server hears it: 1 up, -1 down, 0 still.
    int ReportedRampState() const;
    CQMTimer& MoveTimer() { return m_moveTimer; }

private:
    CKNXConfig m_datapoints;
    CQMTimer m_moveTimer;
    int m_nRampState = kStill;
};

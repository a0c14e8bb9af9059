#pragma once
#include "varkel/lighting/lightingdevice.h"

// One unit of an Omni controller (a light or an output, numbered 1 to 1024) as a lighting device:
// a switch, a dimmer or a compose unit with its thirteen scenes.
class CHAILightDevice : public CLightingDevice {
public:
    static constexpr int kSwitch = 8013;
    static constexpr int kDimmer = 8014;
    static constexpr int kCompose = 8023;

    CHAILightDevice(int typeId, CLightDeviceCtlr* controller) : CLightingDevice(typeId, controller) {}

    static bool IsUnitType(int typeId) { return typeId == kSwitch || typeId == kDimmer || typeId == kCompose; }

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int CanDim() override { return TypeID() == kDimmer ? 1 : 0; }
    int NPresets() override { return TypeID() == kCompose ? 13 : 0; }
    int DeviceAddress() override { return m_nUnit; }
    int SetDeviceAddress(int unit) override;
    CQMString DeviceID() override;
    using CLightingDevice::DeviceID;

    int Unit() const { return m_nUnit; }

private:
    int m_nUnit = 1;
};

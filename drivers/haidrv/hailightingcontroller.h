#pragma once
#include <cstdint>
#include <string>

#include "drivers/haidrv/hailightdevice.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/links/bridgeclient.h"

class CHAIInterface;

// The units of an Omni controller as lighting devices, on its network link: what a user does
// becomes a unit command and the device takes the new state at once; the controller's unit
// status replies and unit events report what the units really do.
class CHAILightingController : public CLightDeviceCtlr, public CBridgeClient {
public:
    static constexpr int kType = 3005;
    // Omni unit commands.
    enum { kUnitOff = 0, kUnitOn = 1, kUnitLevel = 9, kUnitScene = 14, kUnitDim = 17, kUnitBrighten = 33 };

    explicit CHAILightingController(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int KeypadControlTargetType() override { return CHAILightDevice::kCompose; }
    int ActivateDevice(CLightingDevice* device) override;
    int DeactivateDevice(CLightingDevice* device) override;
    int ToggleDevice(CLightingDevice* device) override;
    int DimDevice(CLightingDevice* device) override;
    int BrightDevice(CLightingDevice* device) override;
    int ActivateDevicePreset(CLightingDevice* device, int scene) override;
    int DimDeviceTo(CLightingDevice* device, int level) override;
    int IsDeviceState(CLightingDevice* device, int state, int anyOn) override;
    CLightingDevice* CreateDevice(int typeId) override;

    CHAIInterface* Link() const;
    CHAILightDevice* UnitByNumber(int unit) const;
    // With notification: the lighting server hears of a change and the scenes follow.
    int SetUnitState(CLightingDevice* device, int state);
    // A unit status reply (type 24) of L bytes from the type, for units from the first.
    void ApplyUnitStatus(const std::uint8_t* frame, int first, int length);
    void AddUnitName(int unit, const std::string& name);
    // The setup memory's 16 unit-group bytes: a group marked compose (2) makes its units compose
    // units, any other mark makes compose units dimmers again. True when a unit changed.
    bool ApplyUnitGroups(const std::uint8_t* groups);

private:
    // The command for the device's unit and its new state, without notification; 0 for a device
    // of another kind or without a link.
    int Command(CLightingDevice* device, int command, int parameter, int state);
};

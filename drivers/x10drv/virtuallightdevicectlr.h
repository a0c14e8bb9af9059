#pragma once
#include "drivers/x10drv/x10ctlr.h"
#include "varkel/links/deviceinterface.h"

// A lighting controller without hardware: switching or dimming its devices only changes the
// state the house shows and lets the scenes react. Its reset fills an empty installation with a
// ready-made set of dimmers and a "Master" keypad.
class CVirtualLightDeviceCtlr : public CX10Controller, public CDeviceInterface {
public:
    static constexpr int kTypeId = 3000;
    // Data from this version on holds the interface's client data before the controller's.
    static constexpr int kClientDataVersion = 267;

    explicit CVirtualLightDeviceCtlr(CSystemComponentDef* def);

    int ActivateDevice(CLightingDevice* device) override;
    int DeactivateDevice(CLightingDevice* device) override;
    int DimDeviceTo(CLightingDevice* device, int percent) override;
    void Reset() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

private:
    int SetState(CLightingDevice* device, int state);
    CLightingDevice* EnsureDimmer(const char* name, char house, int unit);
    void AddMasterKeypad(CLightingDevice* const (&rooms)[4]);
};

#pragma once
#include "drivers/denondrv/denonavri.h"

// The Denon link on a serial line (9600 8N1), run by the core's comm thread.
class CDenonAVRInterfaceRS232 : public CDenonAVRInterface {
public:
    explicit CDenonAVRInterfaceRS232(CDeviceInterfaceDef* def);
    ~CDenonAVRInterfaceRS232() override = default;

    void Connected(int connected) override;
    int CanAccept(int typeId) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
};

#pragma once
#include "drivers/infrastructure_drv/DeviceNetworkManager.h"
#include "varkel/runtime/qmtimer.h"

// The base of the ComfortZone II bus interface: the device-network manager with the bus's one
// timing rule, more than 500 ms between two sends, and the system's two sensors, the outdoor
// temperature and the relative humidity, as the link's numeric inputs. It also cuts the frames out
// of the receive buffer.
class CInterfaceCZII : public CDeviceNetworkManager {
public:
    static constexpr std::uint32_t kSendGapMs = 500;
    // The numeric inputs by user data.
    enum { kOutdoorInput = 0, kHumidityInput = 1 };

    CInterfaceCZII(CDeviceInterfaceDef* def, int receiveSize, unsigned long param);

    // The core initialises its links here.
    void OnInterfaceInit() override { Install(); }
    // Makes the inputs the link does not have yet, saving the house for each.
    void Install();
    int HasCommand() override;
    // The send-gap timer starts again when the command went out (or nothing was ready to go).
    int ProcessCommand() override;

protected:
    // Drops leading bytes until the buffer begins with a plausible frame header: false when it
    // does not yet (the bytes left wait for more).
    bool FindFrameStart();
    // The index of the last byte of the frame at the buffer's start; -1 while it is incomplete.
    int FrameEndIndex();

private:
    CQMTimer m_sendGapTimer;
};

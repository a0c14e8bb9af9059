#pragma once
#include "drivers/infrastructure_drv/DeviceNetworkManager.h"

// The Tekmar bus interfaces' common base: it keeps the network's outdoor temperature as the
// link's sensor input of user data 0.
class CInterfaceTekmar : public CDeviceNetworkManager {
public:
    static constexpr int kOutdoorInput = 0;

    using CDeviceNetworkManager::CDeviceNetworkManager;
    // The outdoor input, made once when the link has none.
    void OnInterfaceInit() override;
};

#pragma once
#include "drivers/infrastructure_drv/DeviceNetworkManager.h"

// The KNX bus interfaces' common base; the Tapko module's is the one there is.
class CInterfaceKNX : public CDeviceNetworkManager {
public:
    using CDeviceNetworkManager::CDeviceNetworkManager;
};

#pragma once
#include "drivers/infrastructure_drv/DeviceNetworkManager.h"

// The Z-Wave bus interfaces' common base; the Leviton serial interface's is the one there is.
class CInterfaceZWave : public CDeviceNetworkManager {
public:
    using CDeviceNetworkManager::CDeviceNetworkManager;
};

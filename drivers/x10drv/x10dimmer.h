#pragma once
#include "drivers/x10drv/x10device.h"

// The X10 dimmer: dimmable, no presets of its own.
class CX10Dimmer : public CX10Device {
public:
    explicit CX10Dimmer(CLightDeviceCtlr* controller) : CX10Device(kDimmer, controller) { m_bDimmable = 1; }
};

#include "drivers/haidrv/hailightdevice.h"

#include <cstdio>

#include "common/qmfile.h"

int CHAILightDevice::ReadData(CQMFile* file, int version) {
    std::int32_t unit = 0;
    if (!CLightingDevice::ReadData(file, version) || !file->ReadInt(unit)) return 0;
    m_nUnit = unit;
    return 1;
}

int CHAILightDevice::WriteData(CQMFile* file, int version) { return CLightingDevice::WriteData(file, version) && file->WriteInt(m_nUnit) ? 1 : 0; }

int CHAILightDevice::SetDeviceAddress(int unit) {
    m_nUnit = unit;
    return 1;
}

CQMString CHAILightDevice::DeviceID() {
    char text[24];
    std::snprintf(text, sizeof text, "HAI ID %d", m_nUnit);
    return CQMString(text);
}

#pragma once
#include <cstdint>

#include "common/qmstring.h"
#include "drivers/devicepages/weatherreadings.h"
#include "drivers/pk7drv/pk7device.h"

// What the remote's weather sub-pages share: the widths their temperatures are given.
namespace pk7weather {

inline constexpr std::uint32_t kWhite = 0xFFFFFF;

// The widest temperature and the "/" between a low and a high.
inline int TemperatureWidth(CPK7Device* device, int fontSize) { return device ? device->TextExtent(CQMString("000.0"), fontSize).first : 0; }
inline int SlashWidth(CPK7Device* device, int fontSize) { return device ? device->TextExtent(CQMString("/"), fontSize).first : 0; }

}  // namespace pk7weather

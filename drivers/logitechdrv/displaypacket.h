#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "drivers/logitechdrv/displayitem.h"

// The two-line text display's packet: an "l" header, the controller's set-up pairs, the
// brightness, then each line as 40 character pairs (02 starts a controller command, 03 a
// character).
namespace DisplayPacket {

inline constexpr int kLength = 194;
inline constexpr int kColumns = 40;

std::array<std::uint8_t, kLength> Build(const CDisplayItem& item);
// A text shorter than the display's 40 columns, with 20 - length / 2 spaces in front.
std::string Centre(const std::string& text);

}  // namespace DisplayPacket

/*
 * Resolves a time line's colour argument; -1 has its top byte set and gives 0xFFFFFF.
 */
#include "brevant/frame/timelinecolour.h"

#include <cstdint>

#include "brevant/ui/theme.h"

COLORREF TimeLineColour(int colourOrIndex) {
    const auto value = static_cast<std::uint32_t>(colourOrIndex);
    if (value & 0xFF000000u) return value & 0xFFFFFFu;
    return CTheme::CurrentColour(colourOrIndex);
}

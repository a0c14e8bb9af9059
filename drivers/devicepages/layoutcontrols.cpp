#include "drivers/devicepages/layoutcontrols.h"

#include <algorithm>

#include "drivers/deviceimage/windowtexts.h"
#include "varkel/house/controldef.h"

CQMRect PlaceLayoutControl(const CQMRect& area, const CControlDef& def, int coordinateType) {
    return CQMRect(area.x + area.width * def.X(coordinateType) / 255, area.y + area.height * def.Y(coordinateType) / 255,
                   area.width * def.DX(coordinateType) / 255, area.height * def.DY(coordinateType) / 255);
}

int LayoutControlFontSize(const CControlDef& def, int defaultSize) {
    const int size = (def.m_flags & CControlDef::kThemeFontSize) ? defaultSize : def.m_fontSize;
    return std::clamp(size, 12, kMaxPlainFontSize);
}

std::uint32_t LayoutControlTextColour(const CControlDef& def) {
    return (def.m_flags & CControlDef::kThemeTextColor) ? 0xFFFFFF : def.m_textColor;
}

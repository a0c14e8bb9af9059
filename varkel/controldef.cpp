#include "varkel/controldef.h"

#include "common/qmmsg.h"

namespace {

// Panels read a grid coordinate in one 8-bit lane per screen layout class; a grid-coordinate
// control gives every class the same value.
constexpr int kGridCoordinates = 1;
// The panel's theme gives colours, corners, edges, bevels and font size.
constexpr int kThemeStyle = 0x4 | 0x20 | 0x40 | 0x80 | 0x100;

std::int32_t Lanes(int value, int coordinateType) {
    const std::uint32_t v = static_cast<std::uint32_t>(value) & 0xFF;
    return static_cast<std::int32_t>(coordinateType == kGridCoordinates ? v * 0x01010101u : v);
}

}  // namespace

CControlDef::CControlDef(const CQ8WRect& rect, int type, int id, const CQMString& caption, int flags,
                         int coordinateType)
    : m_rect(rect), m_type(type), m_id(id), m_caption(caption), m_flags(flags), m_coordinateType(coordinateType) {}

// Colours and style bytes are left to the panel's theme; the value carries the menu line and the
// variant the selected mark.
int CControlDef::Write(CQMMSG* msg, int) const {
    if (!msg) return 0;
    int ok = msg->PutInt(m_type) && msg->PutInt(m_id) && msg->PutString(m_caption) &&
             msg->PutInt(Lanes(m_rect.x, m_coordinateType)) && msg->PutInt(Lanes(m_rect.y, m_coordinateType)) &&
             msg->PutInt(Lanes(m_rect.width, m_coordinateType)) &&
             msg->PutInt(Lanes(m_rect.height, m_coordinateType));
    for (int i = 0; ok && i < 6; ++i) ok = msg->PutInt(0);  // text and face colours
    for (int i = 0; ok && i < 7; ++i) ok = msg->PutBYTE(0);  // font size to bevel width
    ok = ok && msg->PutBYTE(static_cast<std::uint8_t>(m_bSelected ? 1 : 0)) &&
         msg->PutShort(static_cast<std::int16_t>(m_nLine)) && msg->PutShort(0) &&
         msg->PutString(CQMString("")) && msg->PutInt(m_flags | kThemeStyle);
    return ok ? 1 : 0;
}

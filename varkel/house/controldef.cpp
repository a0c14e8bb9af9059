#include "varkel/house/controldef.h"

#include <algorithm>

#include "common/qmmsg.h"

namespace {

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

// A colour goes as three ints: red, green, blue.
int PutColor(CQMMSG* msg, std::uint32_t color) {
    return msg->PutInt(static_cast<std::int32_t>(color & 0xFF)) &&
           msg->PutInt(static_cast<std::int32_t>((color >> 8) & 0xFF)) &&
           msg->PutInt(static_cast<std::int32_t>((color >> 16) & 0xFF));
}

std::int32_t Lanes(int value, int coordinateType) {
    const std::uint32_t v = static_cast<std::uint32_t>(value) & 0xFF;
    return static_cast<std::int32_t>(coordinateType == CControlDef::kGridCoordinates ? v * 0x01010101u : v);
}

}  // namespace

CControlDef::CControlDef(const CQ8WRect& rect, int type, int id, const CQMString& caption, int flags,
                         int coordinateType)
    : m_rect(rect), m_type(type), m_id(id), m_caption(caption), m_flags(flags), m_coordinateType(coordinateType) {}

void CControlDef::SetTextColor(std::uint32_t color) {
    m_textColor = color;
    m_themeStyle &= ~(kThemeColors | kThemeTextColor);
}

void CControlDef::SetFaceColor(std::uint32_t color) {
    m_faceColor = color;
    m_themeStyle &= ~(kThemeColors | kThemeTextColor);
}

void CControlDef::SetFontSize(int size) {
    m_fontSize = size;
    m_themeStyle &= ~kThemeFontSize;
}

// The record the panel reads: edge and bevel width always come from its theme.
int CControlDef::Write(CQMMSG* msg, int) const {
    if (!msg) return 0;
    int ok = msg->PutInt(m_type) && msg->PutInt(m_id) && msg->PutString(m_caption) &&
             msg->PutInt(Lanes(m_rect.x, m_coordinateType)) && msg->PutInt(Lanes(m_rect.y, m_coordinateType)) &&
             msg->PutInt(Lanes(m_rect.width, m_coordinateType)) &&
             msg->PutInt(Lanes(m_rect.height, m_coordinateType)) && PutColor(msg, m_textColor) &&
             PutColor(msg, m_faceColor);
    for (int byte : {m_fontSize, m_textFormat, m_style2, m_windowOption, m_cornerRadius, 0, 0}) ok = ok && msg->PutBYTE(Byte(byte));
    ok = ok && msg->PutBYTE(Byte(m_bSelected)) &&
         msg->PutShort(static_cast<std::int16_t>(m_nLine)) && msg->PutShort(0) && msg->PutString(m_text2) &&
         msg->PutInt(m_flags | m_themeStyle);
    return ok ? 1 : 0;
}

int CControlDef::Read(CQMMSG* msg) {
    if (!msg) return 0;
    std::int32_t words[6] = {};
    if (!msg->GetInt(&words[0]) || !msg->GetInt(&words[1]) || !msg->GetString(m_caption)) return 0;
    m_type = words[0];
    m_id = words[1];
    std::int32_t place[4] = {};
    for (std::int32_t& word : place)
        if (!msg->GetInt(&word)) return 0;
    m_rect = CQ8WRect(place[0], place[1], place[2], place[3]);
    m_bLanes = true;
    COLORREF text = 0;
    COLORREF face = 0;
    if (!msg->GetColor(text) || !msg->GetColor(face)) return 0;
    m_textColor = text;
    m_faceColor = face;
    std::uint8_t style[8] = {};
    for (std::uint8_t& byte : style)
        if (!msg->GetBYTE(&byte)) return 0;
    m_fontSize = style[0];
    m_textFormat = style[1];
    m_style2 = style[2];
    m_windowOption = style[3];
    m_cornerRadius = style[4];
    m_bSelected = style[7];
    std::int16_t value = 0;
    std::int16_t unused = 0;
    if (!msg->GetShort(&value) || !msg->GetShort(&unused) || !msg->GetString(m_text2)) return 0;
    m_nLine = value;
    std::int32_t flags = 0;
    if (!msg->GetInt(&flags)) return 0;
    m_flags = flags;
    m_themeStyle = 0;
    return 1;
}

int CControlDef::Coordinate(int word, int) const {
    const auto lane = static_cast<std::uint32_t>(word) & 0xFF;
    return m_bLanes ? static_cast<int>(lane) : std::clamp(word, 0, 255);
}

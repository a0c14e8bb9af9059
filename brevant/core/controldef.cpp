#include "brevant/core/controldef.h"

#include "common/qmmsg.h"

namespace {

int LaneShift(int layoutClass) {
    if (layoutClass == 1 || layoutClass == 2) return 8;
    return layoutClass == 10 ? 16 : 0;
}

bool ReadCoordinate(CQMMSG* record, int shift, std::int32_t& field) {
    std::int32_t word = 0;
    if (!record->GetInt(&word)) return false;
    field = static_cast<std::int32_t>((static_cast<std::uint32_t>(word) >> shift) & 0xFF);
    return true;
}

bool ReadStyleByte(CQMMSG* record, std::int8_t& field) {
    std::uint8_t byte = 0;
    if (!record->GetBYTE(&byte)) return false;
    field = static_cast<std::int8_t>(byte);
    return true;
}

}  // namespace

int CControlDef::Read(CQMMSG* record, int layoutClass) {
    if (!record) return 0;
    const int shift = LaneShift(layoutClass);
    bool ok = record->GetInt(&m_type) && record->GetInt(&m_id) && record->GetString(m_caption);
    for (std::int32_t* field : {&m_x, &m_y, &m_width, &m_height}) ok = ok && ReadCoordinate(record, shift, *field);
    ok = ok && record->GetColor(m_textColor) && record->GetColor(m_faceColor);
    for (std::int8_t* field : {&m_fontSize, &m_textFormat, &m_style2, &m_windowOption, &m_cornerRadius, &m_edgeWidth,
                               &m_bevelWidth, &m_variant})
        ok = ok && ReadStyleByte(record, *field);
    std::int16_t unused = 0;
    ok = ok && record->GetShort(&m_value) && record->GetShort(&unused) && record->GetString(m_text2) &&
         record->GetInt(&m_flags);
    return ok ? 1 : 0;
}

int CControlDef::Overlaps(const CControlDef& other) const {
    if (m_width < 0 || m_height < 0 || other.m_width < 0 || other.m_height < 0) return 0;
    return m_x <= other.m_x + other.m_width && other.m_x <= m_x + m_width && m_y <= other.m_y + other.m_height &&
           other.m_y <= m_y + m_height;
}

const CControlDef* FindGroupFor(const CControlDefList* list, const CControlDef& def) {
    if (!list) return nullptr;
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (&*it != &def && it->m_type == CControlDef::kGroupType && it->Overlaps(def)) return &*it;
    return nullptr;
}

CControlDefList ReadControlDefs(CQMMSG* record, int layoutClass) {
    CControlDefList defs;
    std::int32_t count = 0;
    if (!record || !record->GetInt(&count)) return defs;
    for (std::int32_t i = 0; i < count; ++i) {
        CControlDef def;
        if (!def.Read(record, layoutClass)) break;
        defs.push_back(def);
    }
    return defs;
}

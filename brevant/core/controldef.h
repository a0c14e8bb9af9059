#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"
#include "common/qmtypes.h"

class CQMMSG;

// One control of a page layout that the controller sends: its type, id, caption, colours, style
// bytes and place on the 256-unit grid. The controls built from it read the values they need.
class CControlDef {
public:
    // style flags
    static constexpr std::int32_t kThemeColours = 0x4;
    static constexpr std::int32_t kThemeTextColour = 0x8;
    static constexpr std::int32_t kPressReleaseMode = 0x10;
    static constexpr std::int32_t kThemeRadius = 0x20;
    static constexpr std::int32_t kThemeEdge = 0x40;
    static constexpr std::int32_t kThemeBevel = 0x80;
    static constexpr std::int32_t kThemeFontSize = 0x100;
    static constexpr std::int32_t kSelectionFromFace = 0x2000;
    static constexpr std::int32_t kLineBreakStyle = 0x800;
    // the definition that groups the zone controls it touches
    static constexpr std::int32_t kGroupType = 153;

    // Reads one definition in its wire order. Each coordinate word carries one byte per screen
    // layout class: classes 1 and 2 read bits 8-15, class 10 bits 16-23, the others bits 0-7.
    // 1 when every field was there; a short record leaves the fields it lacks as they were.
    int Read(CQMMSG* record, int layoutClass);
    // The grid rectangles touch or overlap, edges included.
    int Overlaps(const CControlDef& other) const;

    std::int32_t m_type = -1;
    std::int32_t m_id = 0;
    CQMString m_caption;
    COLORREF m_textColor = 0;
    COLORREF m_faceColor = 0;
    std::int8_t m_fontSize = 1;
    std::int8_t m_textFormat = 0;
    std::int8_t m_style2 = 0;
    std::int8_t m_windowOption = 0;
    std::int8_t m_cornerRadius = 0;
    std::int8_t m_edgeWidth = 0;
    std::int8_t m_bevelWidth = 0;
    std::int8_t m_variant = 0;
    std::int16_t m_value = 0;
    CQMString m_text2;
    std::int32_t m_flags = 0;
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    std::int32_t m_width = 1;
    std::int32_t m_height = 1;
};

using CControlDefList = std::vector<CControlDef>;

// The last type-153 definition of the list, other than def, that overlaps def; null without one.
const CControlDef* FindGroupFor(const CControlDefList* list, const CControlDef& def);

// A count and that many definitions, as layouts come from the controller. Reading stops at the
// first definition that is not there whole, so a count larger than the record gives what the
// record holds.
CControlDefList ReadControlDefs(CQMMSG* record, int layoutClass);

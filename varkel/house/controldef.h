#pragma once
#include <cstdint>

#include "common/qmstring.h"
#include "varkel/house/q8wrect.h"

class CQMMSG;

// One control of a layout that the core sends to a panel: its kind, the id of the component it
// commands, its caption and its rectangle on the 256-unit page grid. The panel reads it in the
// record layout Write gives; the core's own screens (the handheld remotes) read it back with Read.
class CControlDef {
public:
    // Panels read a grid coordinate in one 8-bit lane per screen layout class; a control of this
    // coordinate type gives every class the same value (another type fills the first lane only).
    static constexpr int kGridCoordinates = 1;

    CControlDef(const CQ8WRect& rect, int type, int id, const CQMString& caption, int flags, int coordinateType);
    // An empty definition for Read.
    CControlDef() : CControlDef(CQ8WRect(), 0, 0, CQMString(), 0, 0) {}

    // The definition for the client's layout parameter; nonzero on success.
    int Write(CQMMSG* msg, int layoutParam) const;
    // One definition in Write's order, its coordinates as the record's lanes and its flags as they
    // stand; 1 when it was there whole (a short record leaves the fields it lacks as they were).
    int Read(CQMMSG* msg);
    // The place on the 256-unit grid (0 to 255) that a screen of the coordinate type reads; types
    // 0, 7 (the keypads) and 9 (the handheld remotes) read the lowest lane of a record's word.
    int X(int coordinateType) const { return Coordinate(m_rect.x, coordinateType); }
    int Y(int coordinateType) const { return Coordinate(m_rect.y, coordinateType); }
    int DX(int coordinateType) const { return Coordinate(m_rect.width, coordinateType); }
    int DY(int coordinateType) const { return Coordinate(m_rect.height, coordinateType); }
    // The byte whose meaning the type gives (a picture number, a mode category, a sound attribute).
    int StyleByte() const { return m_bSelected; }
    int Value() const { return m_nLine; }

    CQ8WRect m_rect;
    int m_type;
    int m_id;
    CQMString m_caption;
    int m_flags;
    int m_coordinateType;
    // The control's value (the line of a menu the control shows) and its eighth style byte: the
    // selected mark of a menu line, an audio mode window's mode key, a command button's symbol.
    int m_nLine = 0;
    int m_bSelected = 0;

    // Presentation: colours (0x00BBGGRR), style bytes, a second text (an icon name). Each setter
    // also stops the panel's theme from overriding what it set.
    void SetTextColor(std::uint32_t color);
    void SetFaceColor(std::uint32_t color);
    void SetFontSize(int size);
    std::uint32_t m_textColor = 0;
    std::uint32_t m_faceColor = 0;
    int m_fontSize = 0;
    // The alignment byte of a text.
    int m_textFormat = 0;
    int m_style2 = 0;
    int m_windowOption = 0;
    int m_cornerRadius = 0;
    CQMString m_text2;
    // A toggle button's state, which the audio server keeps (ProcessToggleState).
    int m_nToggleState = 0;
    // The style flags the theme keeps (colours, corners, edges, bevels, font size).
    int m_themeStyle = kThemeStyle;
    static constexpr int kThemeColors = 0x4;
    static constexpr int kThemeTextColor = 0x8;
    static constexpr int kThemeFontSize = 0x100;
    static constexpr int kThemeStyle = kThemeColors | 0x20 | 0x40 | 0x80 | kThemeFontSize;

private:
    int Coordinate(int word, int coordinateType) const;
    // Read: the coordinates are the record's words, one lane per screen class.
    bool m_bLanes = false;
};

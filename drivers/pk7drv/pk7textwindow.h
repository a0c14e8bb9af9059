#pragma once
#include <cstdint>

#include "drivers/pk7drv/pk7window.h"

class CTemp;

// One text of a page, drawn with the stream's alignment flags (2 centre, 4 right, 16 middle); a
// text too wide is shortened with "..." (overflow 0), wrapped on up to 3 lines (1) or cut (other).
class CPK7TextWindow : public CPK7Window {
public:
    enum Overflow { kShorten = 0, kWrap = 1, kCut = 2 };
    CPK7TextWindow(CPK7BaseWindow* owner, const CQMRect& rect, int fontSize, std::uint32_t color, int alignment, int overflow)
        : CPK7Window(owner, rect), m_nAlignment(alignment), m_nFontSize(fontSize), m_nColor(color), m_nOverflow(overflow) {}

    void Draw(CPK7Stream& stream) override;

    // Case-sensitive; draws only a change, and only when visible. True when it changed.
    bool SetText(const CQMString& text, bool redraw);
    // With one decimal when the house shows them; an invalid value is the empty text.
    bool SetTemperature(const CTemp& temperature, bool redraw);
    CQMString Text() const { return m_text; }
    int FontSize() const { return m_nFontSize; }
    void SetFontSize(int size) { m_nFontSize = size; }
    void SetAlignment(int alignment) { m_nAlignment = alignment; }
    void SetColor(std::uint32_t color) { m_nColor = color; }
    std::uint32_t Color() const { return m_nColor; }

private:
    int m_nAlignment;
    int m_nFontSize;
    std::uint32_t m_nColor;
    CQMString m_text;
    int m_nOverflow;
};

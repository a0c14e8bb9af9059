#pragma once
#include <cstdint>

#include "drivers/korbixdrv/ukowindow.h"

class CTemp;

// One text of a keypad page in the keypad's font set, aligned by the drawing flags (2 centred
// across, 16 in the middle); a text too wide is cut from its end.
class CUKOTextWindow : public CUKOWindow {
public:
    static constexpr int kCentred = 18;

    // A negative size is the keypad's text size.
    CUKOTextWindow(CUKOQM* keypad, const CQMRect& rect, int fontSize, std::uint32_t colour, int alignment, bool frame = false);

    void Draw(CBroadcastMessageSet& set) override;

    // Case-sensitive; draws only a change, and only when visible. True when it changed.
    bool SetText(const CQMString& text, bool redraw);
    // With one decimal when the house shows them; an invalid value is the empty text.
    bool SetTemperature(const CTemp& temperature, bool redraw);
    CQMString Text() const { return m_text; }
    int FontSize() const { return m_nFontSize; }
    void SetFontSize(int size) { m_nFontSize = size; }
    std::uint32_t Colour() const { return m_nColour; }
    void SetColour(std::uint32_t colour) { m_nColour = colour; }

private:
    int m_nAlignment;
    int m_nFontSize;
    std::uint32_t m_nColour;
    CQMString m_text;
};

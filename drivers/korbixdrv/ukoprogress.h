#pragma once
#include <cstdint>

#include "drivers/korbixdrv/ukowindow.h"

// A shaded progress bar with a label; any progress above 0 fills at least 10 pixels.
class CUKOProgress : public CUKOWindow {
public:
    static constexpr int kLeastFill = 10;

    CUKOProgress(CUKOQM* keypad, const CQMRect& rect);

    void Draw(CBroadcastMessageSet& set) override;
    void SetPercent(int percent, bool redraw);
    // Case-sensitive; redrawn only when it changed.
    void SetLabel(const CQMString& label, bool redraw);
    int Percent() const { return m_nPercent; }
    int FilledWidth() const { return m_nFilled; }
    void SetBarColour(std::uint32_t colour) { m_nBarColour = colour; }

private:
    int m_nPercent = 0;
    int m_nFilled = 0;
    CQMString m_label;
    int m_nFontSize;
    std::uint32_t m_nBarColour = 0xFFFFFF;
};

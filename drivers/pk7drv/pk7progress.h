#pragma once
#include <cstdint>

#include "drivers/pk7drv/pk7window.h"

// A shaded progress bar with a label; any progress above 0 fills at least 10 pixels.
class CPK7Progress : public CPK7Window {
public:
    static constexpr int kLeastFill = 10;

    CPK7Progress(CPK7BaseWindow* owner, const CQMRect& rect) : CPK7Window(owner, rect) {}

    void Draw(CPK7Stream& stream) override;
    void SetPercent(int percent, bool redraw);
    int Percent() const { return m_nPercent; }
    int FilledWidth() const { return m_nFilled; }
    void SetLabel(const CQMString& label) { m_label = label; }
    void SetBarColor(std::uint32_t color) { m_nBarColor = color; }

private:
    int m_nPercent = 0;
    int m_nFilled = 0;
    CQMString m_label;
    int m_nFontSize = 24;
    std::uint32_t m_nBarColor = 0xFF0000;
};

#include "drivers/pk7drv/pk7progress.h"

#include "drivers/deviceimage/progressfill.h"
#include "drivers/pk7drv/pk7stream.h"

void CPK7Progress::Draw(CPK7Stream& stream) {
    stream.ShadeRect(Rect(), 0, 5, 5, 255, 255);
    stream.ShadeRect(Rect(), 0x808080, 5, 5, 25, 150);
    if (m_nFilled > 0) stream.ShadeRect(Rect().CreateSplitLeft(m_nFilled), m_nBarColor, 5, 5, 50, 150);
    if (!m_label.IsEmpty()) stream.DrawText(m_label, m_nFontSize, 0xFFFFFF, Rect(), 18);
}

void CPK7Progress::SetPercent(int percent, bool redraw) {
    m_nPercent = percent;
    const int filled = ::FilledWidth(percent, Rect().width, kLeastFill);
    if (filled == m_nFilled) return;
    m_nFilled = filled;
    if (redraw) Redraw();
}

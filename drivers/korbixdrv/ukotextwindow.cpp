#include "drivers/korbixdrv/ukotextwindow.h"

#include "drivers/deviceimage/windowtexts.h"
#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/ukoqm.h"

namespace {
constexpr int kFontSet = 1;
}  // namespace

CUKOTextWindow::CUKOTextWindow(CUKOQM* keypad, const CQMRect& rect, int fontSize, std::uint32_t colour, int alignment, bool frame)
    : CUKOWindow(keypad, rect, frame),
      m_nAlignment(alignment),
      m_nFontSize(fontSize < 0 && keypad ? keypad->TextSize() : fontSize),
      m_nColour(colour) {}

void CUKOTextWindow::Draw(CBroadcastMessageSet& set) {
    if (!IsVisible() || !Keypad()) return;
    const CRV5ResourceFile* fonts = Keypad()->ResourceFile(kFontSet, false);
    m_nFontSize = NormalisedFontSize(m_nFontSize);
    const CQMString text = CBroadcastMessageSet::FitText(fonts, m_nFontSize, m_text, Rect().width);
    set.DrawTextLines(fonts, text, m_nFontSize, m_nColour, Rect(), m_nAlignment);
}

bool CUKOTextWindow::SetText(const CQMString& text, bool redraw) {
    if (m_text == text) return false;
    m_text = text;
    if (redraw && IsVisible()) Redraw();
    return true;
}

bool CUKOTextWindow::SetTemperature(const CTemp& temperature, bool redraw) { return SetText(TemperatureText(temperature), redraw); }

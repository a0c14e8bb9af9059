/*
 * Fits a text to its rectangle when it is drawn, not when it is set, so m_text keeps the full
 * text. Wrapping is left to the stream; shortening and cutting happen here and need the device for
 * the font measures.
 */
#include "drivers/pk7drv/pk7textwindow.h"

#include "drivers/deviceimage/windowtexts.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7stream.h"

namespace {

constexpr int kWrappedLines = 3;
constexpr int kFontFile = 1;

}  // namespace

void CPK7TextWindow::Draw(CPK7Stream& stream) {
    if (!IsVisible()) return;
    // Stored back, so FontSize() gives the normalised size after a draw.
    m_nFontSize = NormalisedFontSize(m_nFontSize);
    if (m_nOverflow == kWrap) {
        stream.DrawWrappedText(m_text, m_nFontSize, m_nColor, Rect(), m_nAlignment, kWrappedLines);
        return;
    }
    CQMString text = m_text;
    CPK7Device* device = Device();
    if (m_nOverflow == kShorten) {
        // Without a device or font file the text goes out whole.
        if (const CPK7ResourceFile* fonts = device ? device->ResourceFile(kFontFile, false) : nullptr)
            text = fonts->EllipsizeAt(m_nFontSize, text, Rect().width);
    } else if (device) {
        text = CutToWidth(text, Rect().width, [&](const CQMString& t) { return device->TextExtent(t, m_nFontSize).first; });
    }
    stream.DrawText(text, m_nFontSize, m_nColor, Rect(), m_nAlignment);
}

bool CPK7TextWindow::SetText(const CQMString& text, bool redraw) {
    if (m_text == text) return false;
    m_text = text;
    // A hidden window still takes the text, and its next draw shows it.
    if (redraw && IsVisible()) Redraw();
    return true;
}

bool CPK7TextWindow::SetTemperature(const CTemp& temperature, bool redraw) { return SetText(TemperatureText(temperature), redraw); }

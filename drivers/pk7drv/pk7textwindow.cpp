#include "drivers/pk7drv/pk7textwindow.h"

#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7stream.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/temp.h"

namespace {

constexpr int kWrappedLines = 3;
constexpr int kFontFile = 1;
constexpr int kHundredths = 2;

// The remote's fonts end at 80; sizes above 40 go in steps of ten.
int NormalisedSize(int size) {
    if (size <= CPK7TextWindow::kMaxFontSize) return size;
    return size >= 90 ? 80 : size / 10 * 10;
}

}  // namespace

void CPK7TextWindow::Draw(CPK7Stream& stream) {
    if (!IsVisible()) return;
    m_nFontSize = NormalisedSize(m_nFontSize);
    if (m_nOverflow == kWrap) {
        stream.DrawWrappedText(m_text, m_nFontSize, m_nColor, Rect(), m_nAlignment, kWrappedLines);
        return;
    }
    CQMString text = m_text;
    CPK7Device* device = Device();
    if (m_nOverflow == kShorten) {
        if (const CPK7ResourceFile* fonts = device ? device->ResourceFile(kFontFile, false) : nullptr)
            text = fonts->EllipsizeAt(m_nFontSize, text, Rect().width);
    } else if (device) {
        while (text.GetLength() > 0 && device->TextExtent(text, m_nFontSize).first > Rect().width)
            text = text.Left(text.GetLength() - 1);
    }
    stream.DrawText(text, m_nFontSize, m_nColor, Rect(), m_nAlignment);
}

bool CPK7TextWindow::SetText(const CQMString& text, bool redraw) {
    if (m_text == text) return false;
    m_text = text;
    if (redraw && IsVisible()) Redraw();
    return true;
}

bool CPK7TextWindow::SetTemperature(const CTemp& temperature, bool redraw) {
    CQMString text;
    if (temperature.IsValid()) {
        const int format = CHVACServer::TemperatureFormat();
        const double degrees = temperature.T(CHVACServer::Celsius() ? CTemp::kCelsius : CTemp::kFahrenheit, kHundredths) / 100.0;
        text.Format(format == 2 || format == 3 ? u"%.1f\u00B0" : u"%.f\u00B0", degrees);
    }
    return SetText(text, redraw);
}

#include "drivers/pk7drv/pk7hvactempctrlwnd.h"

#include <string>

#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/temp.h"

namespace {

constexpr int kArrowSet = 3;
constexpr int kValueFont = 32;
constexpr int kDecimalFont = 24;

}  // namespace

CHVACTempCtrlWnd::CHVACTempCtrlWnd(CPK7BaseWindow* owner, const CQMRect& rect, int upCommand, int downCommand, std::uint32_t color,
                                   CPK7Window* target)
    : CPK7Window(owner, rect) {
    const Parts parts = Split();
    m_pValue = AddTextWindow(parts.value, kValueFont, color, CQMString("-"), CPK7TextWindow::kShorten);
    m_pUp = AddChild(std::make_unique<CPK7Button>(owner, parts.up, kArrowSet, CQMString("UP"), upCommand, target, 0, 0));
    m_pDown = AddChild(std::make_unique<CPK7Button>(owner, parts.down, kArrowSet, CQMString("DOWN"), downCommand, target, 0, 0));
}

CHVACTempCtrlWnd::Parts CHVACTempCtrlWnd::Split() const {
    CQMRect rest = Rect();
    Parts parts;
    parts.value = rest.BreakOffLeft(rest.width / 2, 0);
    rest.Inset(0, 2);
    parts.up = rest.BreakOffTop(rest.height / 2, 0);
    parts.down = rest;
    return parts;
}

void CHVACTempCtrlWnd::SetTemperature(const CTemp& temperature, bool redraw) {
    // Temperatures with a decimal need the smaller font to fit.
    if (temperature.IsValid() && (CHVACServer::TemperatureFormat() == 2 || CHVACServer::TemperatureFormat() == 3))
        m_pValue->SetFontSize(kDecimalFont);
    m_pValue->SetTemperature(temperature, redraw);
}

CQMString CHVACTempCtrlWnd::PercentText(int percent) { return CQMString((std::to_string(percent) + "%").c_str()); }

void CHVACTempCtrlWnd::SetPercent(int percent, bool redraw) { m_pValue->SetText(PercentText(percent), redraw); }

void CHVACTempCtrlWnd::Relayout() {
    const Parts parts = Split();
    m_pValue->SetRect(parts.value);
    m_pUp->SetRect(parts.up);
    m_pDown->SetRect(parts.down);
}

void CHVACTempCtrlWnd::EnableArrows(bool enabled) {
    m_pUp->SetEnabled(enabled, false);
    m_pDown->SetEnabled(enabled, false);
}

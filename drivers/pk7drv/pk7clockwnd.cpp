/*
 * Sets the time text once at construction and then polls the clock from Tick, at least half a
 * second apart, comparing the text rather than the time.
 */
#include "drivers/pk7drv/pk7clockwnd.h"

#include "common/qmtime.h"
#include "drivers/pk7drv/pk7device.h"
#include "varkel/house/controldef.h"

namespace {

constexpr int kCentred = 18;
constexpr int kClockFont = 21;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kPollMs = 500;

}  // namespace

CPK7ClockWnd::CPK7ClockWnd(CPK7BaseWindow* owner, const CQMRect& rect, const CControlDef* def)
    : CPK7TextWindow(owner, rect, kClockFont, kWhite, kCentred, kShorten) {
    if (def && !(def->m_flags & CControlDef::kThemeFontSize)) SetFontSize(def->m_fontSize);
    if (def && !(def->m_flags & CControlDef::kThemeTextColor)) SetColor(def->m_textColor);
    Update();
}

bool CPK7ClockWnd::Update() {
    CQMTime now;
    now.GetPresentTime(1);
    return SetText(now.TimeTextShort(), false);
}

void CPK7ClockWnd::Tick() {
    CPK7TextWindow::Tick();
    if (m_timer.Elapsed() < kPollMs) return;
    const CPK7Device* device = Device();
    // Update comes first in the condition, so the text stays current while the remote sleeps and
    // only the redraw is skipped.
    if (Update() && device && device->IsAwake()) Redraw();
    m_timer.Restart();
}

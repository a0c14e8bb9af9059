/*
 * Runs the update from a small progress window. DoModal shows the window, waits and sends one
 * timer message, whose handler performs the whole update before the window closes. The updater
 * reports back through SetRange and SetPosition, which become window messages that store the
 * figure and repaint. The window procedure is static and finds its dialog through g_pDialog, so
 * one dialog at a time can be served.
 */
#include "updater/updaterdlg.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/surface.h"
#include "updater/powermanager.h"

namespace {

// 186 x 31 dialog units of the 8-point dialog font, the bar at 17,9 of 148 x 10.
constexpr int kWidth = 279;
constexpr int kHeight = 50;
// One horizontal unit is 1.5 pixels and one vertical unit 13/8, fractions dropped: left 17 * 1.5 =
// 25, right 165 * 1.5 = 247, bottom 19 * 13/8 = 30.
constexpr platform::Rect kBar{25, 14, 247, 30};
constexpr std::uint32_t kTimerId = 1;
constexpr std::uint32_t kTimerMs = 1000;

CUpdaterDlg* g_pDialog = nullptr;

}  // namespace

int CUpdaterDlg::DoModal() {
    // Set before the window exists, as Procedure drops messages while it is null.
    g_pDialog = this;
    m_window = platform::ProgramWindow::Create("Dialog", u"Updating OS", kWidth, kHeight, &CUpdaterDlg::Procedure, {},
                                               m_backEnd);
    if (!m_window) return -1;
    m_window->Show(true);
    Paint();
    m_bTimerRunning = true;
    // One timer event after a second; the handler kills the timer, so there is never a second.
    platform::Sleep(kTimerMs);
    if (m_bTimerRunning) m_window->Send(platform::kWmTimer, kTimerId, 0);
    m_window.reset();
    g_pDialog = nullptr;
    return m_nEndCode;
}

std::int64_t CUpdaterDlg::Procedure(platform::WindowHandle, std::uint32_t message, std::uint64_t wParam,
                                    std::int64_t lParam) {
    if (!g_pDialog) return 0;
    switch (message) {
    case platform::kWmTimer:
        g_pDialog->OnTimer(wParam);
        return 0;
    case kSetRange:
        g_pDialog->m_nRange = static_cast<int>((lParam >> 16) & 0xFFFF);
        g_pDialog->Paint();
        return 0;
    case kSetPosition:
        g_pDialog->m_nPosition = static_cast<int>(wParam);
        g_pDialog->Paint();
        return 0;
    default:
        return 0;
    }
}

void CUpdaterDlg::OnTimer(std::uint64_t id) {
    if (id != kTimerId || !m_bTimerRunning) return;
    // Cleared before the update starts, so that another timer message arriving meanwhile cannot
    // start a second one.
    m_bTimerRunning = false;
    BootPartition layer;
    CNandImageUpdater updater(layer, *this);
    m_nEndCode = updater.Update(u"\\NANDFLASH\\NK.BIN");
    if (m_nEndCode == CNandImageUpdater::kRestart) {
        platform::Sleep(5000);
        RequestReboot();
    }
}

void CUpdaterDlg::SetRange(int maximum) {
    // The maximum travels in the upper 16 bits of lParam, where Procedure takes it out again: 300
    // is sent as 0x012C0000. Only its low 16 bits survive, so it must not exceed 65535.
    if (m_window) m_window->Send(kSetRange, 0, static_cast<std::int64_t>(maximum & 0xFFFF) << 16);
}

void CUpdaterDlg::SetPosition(int position) {
    if (m_window) m_window->Send(kSetPosition, static_cast<std::uint64_t>(position), 0);
}

void CUpdaterDlg::Paint() {
    if (!m_window) return;
    auto pixels = m_window->Pixels();
    pixels->Fill(nullptr, 0xFFD4D0C8);
    pixels->Fill(&kBar, 0xFFFFFFFF);
    // Position 50 of 100 fills 111 of the bar's 222 pixels. A position past the range counts as
    // full, and a range of 0 draws an empty bar instead of dividing by zero.
    const int filled = m_nRange > 0 ? kBar.Width() * std::min(m_nPosition, m_nRange) / m_nRange : 0;
    const platform::Rect done{kBar.left, kBar.top, kBar.left + filled, kBar.bottom};
    pixels->Fill(&done, 0xFF000080);
    m_window->PresentIfChanged();
}

// The main loop, the main window's idle pass and its task queue.
#include "platform/random.h"

#include "brevant/core/hardwarekeys.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/touchactivity.h"
#include "brevant/ui/idletask.h"
#include "brevant/ui/popupwnd.h"
#include "common/qmassert.h"
#include "common/qmserver.h"
#include "common/tickdifference.h"
#include "platform/programwindow.h"

namespace {

bool IsPenMessage(std::uint32_t message) {
    return message >= platform::kWmPenMove && message <= platform::kWmPenUp;
}

}  // namespace

int CMainWnd::RunMainLoop() {
    if (!g_pLiveMainWnd) QMAssert("mainwnd", __LINE__, 1);
    platform::WindowMessage message;
    std::uint32_t lastPen = platform::TickCount();
    bool touchActive = false;
    CPerfTimer pass;
    pass.Start();
    while (g_pLiveMainWnd) {
        if (m_nDisplayState == kDisplayNormal)
            NormalStateStep();
        else
            ScreenSaverStep();
        g_pLiveMainWnd->OnIdle(0);
        if (g_pLiveMainWnd && m_pWindow) m_pWindow->PresentIfChanged();
        if (!RunQueuedTask()) return 0;
        bool penActivity = false;
        if (platform::PeekWindowMessage(message)) {
            if (message.message == platform::kWmQuit) break;
            platform::DispatchWindowMessage(message);
            penActivity = IsPenMessage(message.message);
        }
        if (!g_pLiveMainWnd) return 0;
        if (m_tasks.IsEmpty()) PumpRestOfSlice(pass);
        if (penActivity) {
            lastPen = platform::TickCount();
            if (!touchActive) {
                SetTouchActive(1);
                touchActive = true;
            }
        } else if (touchActive && TicksSince(lastPen) > kTouchEndMs) {
            SetTouchActive(0);
            touchActive = false;
        }
        pass.Start();
    }
    return message.message == platform::kWmQuit && message.wParam != 0 ? 1 : 0;
}

void CMainWnd::PumpRestOfSlice(CPerfTimer& pass) {
    CQMServer* server = GetServer();
    if (!server) return;
    const std::uint32_t elapsed = pass.ElapsedMs();
    int budget = elapsed >= kSliceMs ? 0 : kSliceMs - static_cast<int>(elapsed);
    CPerfTimer pumping;
    pumping.Start();
    while (server->Pump(budget) == 2 && pumping.ElapsedMs() < kSliceMs) budget = 0;
}

bool CMainWnd::RunQueuedTask() {
    if (m_tasks.IsEmpty() || IsJpegDecodeBusy() || !g_pLiveMainWnd) return true;
    m_pRunningTask = static_cast<CIdleTask*>(m_tasks.RemoveHead());
    m_pRunningTask->Run(this);
    if (!g_pLiveMainWnd) return false;
    m_pRunningTask = nullptr;
    return true;
}

void CMainWnd::QueueTask(CIdleTask* task) {
    if (m_tasks.Contains(task)) {
        QMAssert("mainwnd", __LINE__, 1);
        return;
    }
    m_tasks.AddTail(task);
}

void CMainWnd::CancelTasks(CIdleTask* owner) {
    while (m_tasks.Contains(owner)) m_tasks.Remove(owner);
    if (owner && owner == m_pRunningTask) {
        m_pRunningTask = nullptr;
        QMTrace(u"ActiveDecoder Client Detach\n");
    }
}

bool CMainWnd::Continue(int /*done*/, int /*total*/) {
    CIdleTask* task = m_pRunningTask;
    if (!task || !g_pLiveMainWnd) return false;
    platform::WindowMessage message;
    if (platform::PeekWindowMessage(message) && message.message != platform::kWmQuit)
        platform::DispatchWindowMessage(message);
    if (!g_pLiveMainWnd) return false;  // the main window went meanwhile
    if (!GetServer()) QMAssert("mainwnd", __LINE__, 1);
    g_pLiveMainWnd->OnIdle(1);
    return g_pLiveMainWnd && m_pRunningTask == task;
}

void CMainWnd::StepRandomTap() {
    if (!m_bRandomTapPressed) {
        m_dwRandomTapHoldMs = static_cast<std::uint32_t>(platform::Rand() * 250 / 32767);
        m_nRandomTapX = platform::Rand() * m_width / 32767;
        m_nRandomTapY = platform::Rand() * m_height / 32767;
        platform::PostWindowMessage(m_hWnd, platform::kWmPenDown, 0, platform::PackPoint(m_nRandomTapX, m_nRandomTapY));
        m_dwRandomTapStamp = platform::TickCount();
        m_bRandomTapPressed = 1;
    } else if (TicksSince(m_dwRandomTapStamp) > m_dwRandomTapHoldMs) {
        platform::PostWindowMessage(m_hWnd, platform::kWmPenUp, 0, platform::PackPoint(m_nRandomTapX, m_nRandomTapY));
        m_bRandomTapPressed = 0;
    }
}

int CMainWnd::OnIdle(int busy) {
    if (m_bRandomTapTest && !platform::HasWaitingMessages()) StepRandomTap();
    UpdateScreen();
    ServiceAudio();
    PlayRepeatedSound();
    if (m_pConnectingWnd && m_pConnectingWnd->OnIdle(0)) busy = 1;
    // Out of the record dispatch: the list's query pumps the link itself.
    if (m_bHouseModesStale) {
        m_bHouseModesStale = 0;
        m_houseModes.Load();
        busy = 1;
    }
    if (!m_pModalWnd) {
        if (m_pHardwareKeys) m_pHardwareKeys->Poll();
        if (TicksSince(m_dwPeriodicStamp) > kPeriodicMs) {
            if (OnPeriodic())
                busy = 1;
            else
                m_dwPeriodicStamp = platform::TickCount();
        }
        return CQMWindow::OnIdle(busy) | busy;
    }
    if (m_pHardwareKeys) m_pHardwareKeys->Poll();
    const int result = m_pModalWnd->OnIdle(busy);
    CQMWindow::OnIdle(result);
    return result;
}

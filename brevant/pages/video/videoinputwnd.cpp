/*
 * Shows the live analogue input in its window or over the whole screen. OnShow and Refresh only
 * set m_bStartPending; a later idle pass that is not busy runs StartCapture, which hands the
 * driver a set of overlay surfaces. Further free passes poll the driver for the index of a surface
 * and copy that one to the display, on the path m_bFullScreen selects. Failed starts, hiding,
 * deactivation and destruction all go through StopAll, which also works when nothing is running.
 */
#include "brevant/pages/video/videoinputwnd.h"

#include "brevant/core/gcudisplay.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/pages/video/videodecoder.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

using platform::Rect;
using platform::Surface;

namespace {

constexpr std::int32_t kFullScreenMode = 0;
constexpr std::int32_t kWindowedMode = 1;

Rect ToRect(const CQMRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

void WaitForSync() {
    if (g_pDisplay) g_pDisplay->WaitForSync(nullptr, nullptr);
}

// Overlays need a screen to show over.
std::shared_ptr<Surface> MakeOverlay(int width, int height, int backBuffers) {
    if (!g_pDisplay || !g_pDisplay->GetPrimary()) return nullptr;
    return g_pDisplay->CreateOverlaySurface(width, height, 1, backBuffers);
}

}  // namespace

CVideoInputWnd::CVideoInputWnd(CQMWindow* parent, const CQMRect& rect) : CLiveVideoWnd(parent, rect) {}

CVideoInputWnd::~CVideoInputWnd() { StopAll(); }

CVideoInputWnd* CVideoInputWnd::GetActive() { return dynamic_cast<CVideoInputWnd*>(GetLive()); }

// Fails when no device is open, so callers may use it in any state.
bool CVideoInputWnd::Control(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize) {
    std::size_t returned = 0;
    return m_pDevice && m_pDevice->IoControl(code, in, inSize, out, outSize, &returned);
}

// Width and height are rounded down to whole steps; the remainder becomes margin around the
// centred picture.
CQMRect CVideoInputWnd::GetVideoRect() const {
    return GetCenteredRect(m_width / kSizeStep * kSizeStep, m_height / kSizeStep * kSizeStep);
}

// Returns 1 with capture running, or 0 with everything released again. The surface addresses go to
// the driver in the order of m_capture, so the index it answers when polled picks the matching
// surface.
int CVideoInputWnd::StartCapture() {
    StopAll();
    m_nFrameCount = 0;
    WaitForSync();
    std::uint32_t addresses[3];
    for (std::size_t i = 0; i < m_capture.size(); ++i) {
        m_capture[i] = MakeOverlay(kCaptureWidth, kCaptureHeight, 0);
        if (!m_capture[i]) {
            // Overlay memory may come free: the next free pass tries again.
            StopAll();
            m_bStartPending = 1;
            return 0;
        }
    }
    for (std::size_t i = 0; i < m_capture.size(); ++i)
        addresses[i] = static_cast<std::uint32_t>(g_pDisplay->GetSurfaceAddress(m_capture[i].get()));
    m_pDevice = platform::OpenDeviceFile("QMV1:");
    // Unlike a lack of overlay memory, this does not set the pending flag: the next attempt comes
    // with the next OnShow or Refresh.
    if (!m_pDevice) {
        StopAll();
        return 0;
    }
    std::uint32_t answer = 0;
    // The order counts: chip set up, buffers known to the driver, then start. The first failure
    // skips the rest.
    if (!VideoDecoderInit() || !Control(kSetBuffers, addresses, sizeof addresses, &answer, sizeof answer) ||
        !Control(kStart, nullptr, 0, &answer, sizeof answer)) {
        StopAll();
        return 0;
    }
    return 1;
}

// The driver is told to stop while the surfaces it was given still exist; they are released last.
// The picture mode also has to be sent before the device is closed, as Control does nothing
// afterwards.
void CVideoInputWnd::StopCapture() {
    if (m_pDevice) {
        Control(kStop, nullptr, 0, nullptr, 0);
        VideoDecoderShutdown();
        m_bFullScreen = 0;
        Control(kPictureMode, &kWindowedMode, sizeof kWindowedMode, nullptr, 0);
        m_pDevice.reset();
    }
    WaitForSync();
    if (m_pFullScreenOverlay) {
        m_pFullScreenOverlay->UpdateOverlay(nullptr, nullptr, nullptr, Surface::kOverlayHide);
        m_pFullScreenOverlay.reset();
    }
    m_pBackBuffer.reset();
    for (auto& surface : m_capture) surface.reset();
}

void CVideoInputWnd::StopAll() {
    StopCapture();
    m_pWindowOverlay.reset();
}

// Drops the overlays of both modes; the next ShowFrame creates the one it needs. Capture runs on,
// and m_nFrameCount is kept, so a switch after the first frames does not hold the picture back
// again.
void CVideoInputWnd::SetFullScreen(int on) {
    m_bFullScreen = on;
    WaitForSync();
    const std::int32_t mode = on ? kFullScreenMode : kWindowedMode;
    Control(kPictureMode, &mode, sizeof mode, nullptr, 0);
    m_pFullScreenOverlay.reset();
    m_pWindowOverlay.reset();
    m_pBackBuffer.reset();
}

int CVideoInputWnd::ShowFrame() {
    if (!IsShown()) return 0;
    // In the window the picture is copied straight to the primary surface and would paint over a
    // window lying above; full screen has an overlay of its own.
    if (!m_bFullScreen && g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)) return 0;
    std::int32_t index = -1;
    // The index comes from the driver and selects an array element, so anything outside the array,
    // like the initial -1, means no frame this time.
    if (!Control(kPoll, nullptr, 0, &index, sizeof index) || index < 0 || index >= static_cast<int>(m_capture.size()) ||
        !m_capture[index])
        return 0;
    const Rect from{0, 0, kCaptureWidth, kCaptureHeight};
    return m_bFullScreen ? ShowFullScreen(*m_capture[index], from) : ShowInWindow(*m_capture[index], from);
}

int CVideoInputWnd::ShowFullScreen(Surface& source, const Rect& from) {
    const Rect screen{0, 0, kScreenWidth, kScreenHeight};
    if (!m_pFullScreenOverlay) {
        m_pFullScreenOverlay = MakeOverlay(kScreenWidth, kScreenHeight, 1);
        if (!m_pFullScreenOverlay) {
            StopAll();
            m_bStartPending = 1;
            // StopAll clears the flag while a device is open; setting it again lets the retried
            // start come back in full screen.
            m_bFullScreen = 1;
            return 1;
        }
        m_pFullScreenOverlay->UpdateOverlay(&screen, g_pDisplay->GetPrimary().get(), &screen, Surface::kOverlayShow);
        // The overlay was created with one back buffer, its first attached surface: frames are
        // drawn there and Flip brings them to the front.
        if (!m_pFullScreenOverlay->Attached().empty()) m_pBackBuffer = m_pFullScreenOverlay->Attached().front();
        if (!m_pBackBuffer) {
            StopAll();
            return 1;
        }
    }
    if (m_nFrameCount < kFadeFrames) {
        ++m_nFrameCount;
        return 1;
    }
    m_pBackBuffer->Blt(&screen, source, &from);
    m_pFullScreenOverlay->Flip();
    return 1;
}

int CVideoInputWnd::ShowInWindow(Surface& source, const Rect& from) {
    const CQMRect area = GetVideoRect();
    if (!m_pWindowOverlay) {
        m_pWindowOverlay = MakeOverlay(area.width, area.height, 0);
        if (!m_pWindowOverlay) {
            StopAll();
            m_bStartPending = 1;
            return 1;
        }
    }
    // Copied even while fading, because FadeIn and Draw take the picture from this overlay.
    m_pWindowOverlay->Blt(nullptr, source, &from);
    if (m_nFrameCount < kFadeFrames) {
        // After a later start the fade is already done, so the first frames are counted but not
        // shown.
        if (!m_bFadeDone) FadeIn(area);
        ++m_nFrameCount;
        return 1;
    }
    m_bFadeDone = 1;
    const Rect onScreen = ToRect({ToScreenX(area.x), ToScreenY(area.y), area.width, area.height});
    g_pDisplay->GetPrimary()->Blt(&onScreen, *m_pWindowOverlay, nullptr);
    return 1;
}

// The picture rises out of the dark blue over the first frames of the first start.
void CVideoInputWnd::FadeIn(const CQMRect& area) {
    CDIBDC picture(area.width, area.height, 0, 0, 2, 0);
    CDIBDC blend(area.width, area.height);
    if (!picture.GetSurface()) return;
    picture.GetSurface()->Blt(nullptr, *m_pWindowOverlay, nullptr);
    blend.FillRect(kDarkBlue, 0, 0, area.width, area.height);
    // The picture's share in percent: 0 on the first frame, which is plain dark blue, and 50
    // halfway through kFadeFrames.
    blend.BltBlend(&picture, 0, 0, 0, 0, area.width, area.height, m_nFrameCount * 100 / kFadeFrames);
    CQMDC screen;
    screen.AttachSurface(g_pDisplay->GetPrimary());
    screen.BltFrom(ToScreenX(area.x), ToScreenY(area.y), &blend, 0, 0, area.width, area.height, 0);
}

int CVideoInputWnd::OnIdle(int busy) {
    busy = CQMWindow::OnIdle(busy);
    if (m_bStartPending) {
        if (!busy) {
            // Cleared before the call, since StartCapture sets it again when it runs short of
            // overlay memory.
            m_bStartPending = 0;
            StartCapture();
        }
        return 1;
    }
    if (!m_pDevice) return busy;
    if (!busy) return ShowFrame();
    return 1;
}

int CVideoInputWnd::OnPenDown(int x, int y, int keyState) {
    // While capture runs, a tap anywhere leaves full screen, and a tap on the window enters it;
    // both are used up here. Other taps go to the base class.
    if (m_pDevice) {
        if (m_bFullScreen) {
            SetFullScreen(0);
            return 1;
        }
        if (HitTest(x, y)) {
            SetFullScreen(1);
            return 1;
        }
    }
    return CQMWindow::OnPenDown(x, y, keyState);
}

void CVideoInputWnd::OnShow(int show, int force) {
    CQMWindow::OnShow(show, force);
    if (show) {
        m_bStartPending = 1;
    } else {
        StopAll();
        // Also cancels a start that was still waiting for a free pass.
        m_bStartPending = 0;
    }
}

void CVideoInputWnd::OnDeactivate() {
    StopAll();
    m_bStartPending = 0;
    CQMWindow::OnDeactivate();
}

void CVideoInputWnd::Refresh() {
    // Capture that is already running is restarted, as StartCapture begins with StopAll.
    if (IsShown()) m_bStartPending = 1;
    CQMWindow::Refresh();
}

void CVideoInputWnd::Draw(CQMDC* dc) {
    const CQMRect area = GetVideoRect();
    if (!m_pFrame)
        m_pFrame = std::make_unique<CRoundRect>(area.width + 2, area.height + 2, 0, 1, CTheme::CurrentColour(4),
                                                m_backColor, 0, ~0u, 0);
    m_pFrame->Draw(dc, area.x - 1, area.y - 1);
    // Until the first frames are over there is no full picture to repaint, so the area stays dark
    // blue; the same fill stands in when the copy below fails.
    if (!m_pWindowOverlay || m_nFrameCount < kFadeFrames) {
        dc->FillRect(kDarkBlue, area);
        return;
    }
    // The last frame, for repaints of the tree.
    CDIBDC picture(area.width, area.height, 0, 0, 2, 0);
    if (picture.GetSurface() && picture.GetSurface()->Blt(nullptr, *m_pWindowOverlay, nullptr) == platform::DisplayResult::Ok)
        dc->BltFrom(area.x, area.y, &picture, 0, 0, area.width, area.height, 0);
    else
        dc->FillRect(kDarkBlue, area);
}

/*
 * Moves a camera picture between a page and the middle of the main window. EnterFullScreen borrows
 * the embedded CVideoWnd by giving it a new parent, or creates one when there is none, then turns
 * the view itself into the popup that gets the next tap. LeaveFullScreen reverses this from the
 * saved parents and rectangles. m_pFullScreen is the state between the two: taps, the button's
 * command, painting, deactivation and popup closing all depend on it.
 */
#include "brevant/pages/video/videopageview.h"

#include <algorithm>

#include "brevant/frame/cameraregistry.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/video/videownd.h"
#include "brevant/ui/animation.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qm3dbutton.h"

namespace {

constexpr std::uint32_t kNoReleaseAnimation = 0x4;

CMainWnd* MainWnd() { return g_pLiveMainWnd; }

}  // namespace

CVideoPageView::CVideoPageView(CQMWindow* parent, CVideoWnd* embedded, const CQMRect& rect, int cameraId,
                               int sizeClass)
    : CPopupWnd(parent, rect, u""), m_nCameraId(cameraId), m_nSizeClass(sizeClass), m_pEmbedded(embedded) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetBackColor());
    if (embedded) {
        m_pEmbeddedParent = embedded->GetParent();
        m_savedRect = {embedded->GetLeft(), embedded->GetTop(), embedded->GetWidth(), embedded->GetHeight()};
    }
    // Below a width to height ratio of 3:2 the caption takes two lines: 100 x 80 gives 200 < 240
    // and is narrow, while 120 x 80 gives 240 < 240 and keeps one line in capitals.
    const bool narrow = 2 * m_width < 3 * m_height;
    CQMString text = narrow ? CQMString("Full\\nScreen", "Video 2-line") : CQMString("Full Screen", "Video");
    if (!narrow) text.MakeUpper();
    m_pButton = CreateTextButton(GetClientRect(), kCommandFullScreen, text);
    m_pButton->SetFlags(kNoReleaseAnimation);
    CFontFitter fitter(nullptr);
    fitter.FitChildren(this, 4, -1);
}

void CVideoPageView::SetText(const CQMString& text, int ignored, int redraw) {
    if (m_pButton && !text.IsEmpty()) m_pButton->SetText(text, ignored, redraw);
}

CVideoPageView::~CVideoPageView() {
    if (m_pFullScreen) {
        OnDeactivate();
        // Still the popup: it goes without this view.
        if (CMainWnd* main = MainWnd(); main && main->GetPopupContent() == this) main->ClosePopup(0);
    }
}

// The integer divisions pick the largest whole k that fits both ways. For 800 x 480, k = min(20,
// 16) = 16, which gives 640 x 480 at x = 80, y = 0. Without a main window the rectangle is empty.
CQMRect CVideoPageView::FullScreenRect() {
    const int width = g_pMainWnd ? g_pMainWnd->GetWidth() : 0, height = g_pMainWnd ? g_pMainWnd->GetHeight() : 0;
    const int k = std::min(width / 40, height / 30);
    return {width / 2 - 20 * k, height / 2 - 15 * k, 40 * k, 30 * k};
}

CQMWindow* CVideoPageView::SendCommand(int id) {
    if (id == kCommandFullScreen && !m_pFullScreen) EnterFullScreen();
    return this;
}

void CVideoPageView::Zoom(CDIBDC* image, const CQMRect& from, const CQMRect& to) {
    if (!image || !g_pMainWnd) return;
    const CQMRect screen{0, 0, g_pMainWnd->GetWidth(), g_pMainWnd->GetHeight()};
    // Black hides the page around the moving picture. Declared before the set that points to it,
    // so it is destroyed later.
    CDIBDC background(screen.width, screen.height, 0, 0, 0, 0);
    background.FillRect(0, screen);
    CAnimationSet set(screen, &background, nullptr, screen, 0);
    set.AddAnimation(image, from, to, 1, 0, 0, image->m_width, image->m_height, 0, 100);
    set.Run();
}

void CVideoPageView::EnterFullScreen() {
    CMainWnd* main = MainWnd();
    if (!main) return;
    PauseOtherVideoWindows(m_pEmbedded);
    const CQMRect full = FullScreenRect();
    if (!m_pEmbedded) {
        CQMDC screen(main);
        screen.FillRect(0, 0, 0, main->GetWidth(), main->GetHeight());
        m_pFullScreen = new CVideoWnd(main, full, full.width, full.height, nullptr, 0, m_nCameraId, m_nSizeClass, 1);
        // As the popup, the view blocks every window; a modal CVideoWnd is exempt in IsBlocked and
        // goes on taking in pictures.
        m_pFullScreen->SetModal(1);
        m_pFullScreen->EnablePen(0);
        m_pFullScreen->Show(1, 0);
        main->AddChildFirst(m_pFullScreen);
        main->SetFullScreenVideo(1);
        m_pFullScreen->StartStream(m_nCameraId, m_nSizeClass);
    } else {
        // Place and picture are taken while the window is still on the page, before its parent and
        // rectangle change.
        const CQMRect place = m_pEmbedded->GetScreenRect();
        std::unique_ptr<CDIBDC> picture = main->CaptureRect(place);
        Zoom(picture.get(), place, full);
        m_pFullScreen = m_pEmbedded;
        if (m_pEmbeddedParent) m_pEmbeddedParent->RemoveChild(m_pEmbedded);
        m_pEmbedded->SetParent(main);
        m_pEmbedded->SetRect(full);
        m_pEmbedded->SetModal(1);
        main->AddChildFirst(m_pEmbedded);
        main->SetFullScreenVideo(1);
        CQMDC dc(m_pEmbedded);
        m_pEmbedded->Paint(&dc, 1);
    }
    // The view covers the screen as the main window's popup: the next tap anywhere is its own.
    m_pOldParent = m_pParent;
    // Saved before SetParent and SetRect replace the place on the page that LeaveFullScreen
    // restores.
    m_viewRect = {GetLeft(), GetTop(), GetWidth(), GetHeight()};
    if (m_pOldParent) m_pOldParent->RemoveChild(this);
    SetParent(main);
    CQMWindow::SetRect({0, 0, main->GetWidth(), main->GetHeight()});
    m_pButton->Show(0, 0);
    main->OpenPopupWindow(this);
}

void CVideoPageView::LeaveFullScreen(int animate) {
    CMainWnd* main = MainWnd();
    CVideoWnd* full = m_pFullScreen;
    if (!full || !main) return;
    // Cleared before ClosePopup, so that a PlayCloseEffect or OnDeactivate reached from there
    // finds nothing left to undo.
    m_pFullScreen = nullptr;
    std::unique_ptr<CDIBDC> picture;
    if (m_pEmbedded && animate) picture = main->CaptureRect(full->GetScreenRect());
    main->RemoveChild(full);
    main->SetFullScreenVideo(0);
    if (!m_pEmbedded) {
        // This window was created by EnterFullScreen and is the view's to delete; an embedded one
        // only goes back to its page.
        delete full;
    } else {
        full->SetModal(0);
        full->SetParent(m_pEmbeddedParent);
        full->SetRect(m_savedRect);
        if (m_pEmbeddedParent) m_pEmbeddedParent->AddChild(full);
    }
    if (main->GetPopupContent() == this) main->ClosePopup(0);
    CQMWindow::SetRect(m_viewRect);
    m_pButton->Show(1, 0);
    SetParent(m_pOldParent);
    if (m_pOldParent) m_pOldParent->AddChild(this);
    if (!m_pEmbedded)
        main->Invalidate();
    else if (picture)
        Zoom(picture.get(), FullScreenRect(), m_pEmbedded->GetScreenRect());
    ResumeVideoWindows();
}

int CVideoPageView::OnPenDown(int x, int y, int keyState) {
    if (!m_pFullScreen) return CQMWindow::OnPenDown(x, y, keyState);
    LeaveFullScreen(1);
    return 1;
}

// LeaveFullScreen ends by resuming the video windows, so the embedded window is deactivated after
// it; the other way round, its stream could be started again.
void CVideoPageView::OnDeactivate() {
    if (m_pFullScreen) {
        CVideoWnd* embedded = m_pEmbedded;
        LeaveFullScreen(0);
        if (embedded) embedded->OnDeactivate();
    }
    CQMWindow::OnDeactivate();
}

bool CVideoPageView::PlayCloseEffect() {
    if (m_pFullScreen) LeaveFullScreen(0);
    return true;
}

void CVideoPageView::Paint(CQMDC* dc, int erase) {
    if (m_pFullScreen) return;  // the full-screen window is the main window's child and paints itself
    CQMWindow::Paint(dc, erase);
}

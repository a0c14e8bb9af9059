#pragma once
#include <memory>

#include "brevant/ui/popupwnd.h"

class CQM3DButton;
class CVideoWnd;

// A "Full Screen" button over a picture on a page: it shows the camera full screen, 4:3 in the
// middle of the main window (the page's own video window, or a window of its own), and any tap
// returns to the page. Meanwhile it is the main window's popup, so that the tap reaches it.
class CVideoPageView : public CPopupWnd {
public:
    static constexpr int kCommandFullScreen = 1000;

    CVideoPageView(CQMWindow* parent, CVideoWnd* embedded, const CQMRect& rect, int cameraId, int sizeClass);
    ~CVideoPageView() override;

    int IsFullScreen() const { return m_pFullScreen != nullptr; }
    CVideoWnd* GetFullScreenWindow() const { return m_pFullScreen; }
    CQM3DButton* GetButton() const { return m_pButton; }
    // k = min(width / 40, height / 30) of the main window: 40k x 30k in its middle.
    static CQMRect FullScreenRect();

    CQMRect GetClientRect() const override { return CQMWindow::GetClientRect(); }
    // A layout's caption is the button's text.
    void SetText(const CQMString& text, int ignored, int redraw) override;
    void Paint(CQMDC* dc, int erase) override;
    void Draw(CQMDC* dc) override { CQMWindow::Draw(dc); }
    int OnPenDown(int x, int y, int keyState) override;
    CQMWindow* SendCommand(int id) override;
    void OnDeactivate() override;
    bool BlocksWindow(CQMWindow*) override { return true; }
    // The popup goes: full screen ends without a zoom and the view goes back to its page.
    bool PlayCloseEffect() override;

private:
    void EnterFullScreen();
    // Back to the page; with an embedded window, the picture zooms back when animate is set.
    void LeaveFullScreen(int animate);
    void Zoom(CDIBDC* image, const CQMRect& from, const CQMRect& to);

    int m_nCameraId;
    int m_nSizeClass;
    CVideoWnd* m_pEmbedded;
    CQMWindow* m_pEmbeddedParent = nullptr;
    CQMRect m_savedRect;
    CQMWindow* m_pOldParent = nullptr;
    CQMRect m_viewRect;
    CVideoWnd* m_pFullScreen = nullptr;
    CQM3DButton* m_pButton = nullptr;
};

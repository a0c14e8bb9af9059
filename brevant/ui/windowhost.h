#pragma once
#include <memory>

#include "brevant/ui/qmwindow.h"

class CDIBDC;
class CHouseModeList;
class COverlay;
class CPanelSettings;
class CPopupWnd;
class CQMDC;

// What the windows of the tree need of the panel's main window, which implements it: the root of
// the tree, which repaints what they invalidate, blocks input while a popup or modal window is up,
// hosts the popup and the overlays, gives the screen's image and holds the per-panel settings.
class CWindowHost : public CQMWindow {
public:
    using CQMWindow::CQMWindow;

    virtual void InvalidateWindow(CQMWindow* window) = 0;
    // Mode 1 then replaces the region by its bounding rectangle.
    virtual void InvalidateRect(const CQMRect& rect, int mode) = 0;
    virtual void UpdateScreen(CQMDC* screen = nullptr) = 0;
    // Whether invalidated parts still wait for their repaint.
    virtual int HasPendingUpdates() const { return 0; }
    // Whether input to the window is held back (null: whether the tree is blocked at all).
    virtual int IsWindowBlocked(CQMWindow* window) = 0;
    virtual CPopupWnd* GetPopupContent() const = 0;
    // The one popup: zoomed open from start to its place (the host deletes it on close when it
    // owns it), shown at once without being owned, and closed (animate 0: without the zoom-out).
    virtual void OpenPopup(CPopupWnd* window, const CQMRect& finalRect, const CQMRect& startRect, int ownsContent) = 0;
    virtual void OpenPopupWindow(CPopupWnd* window) = 0;
    virtual void ClosePopup(int animate) = 0;
    virtual void AddOverlay(COverlay* overlay) = 0;
    virtual void RemoveOverlay(COverlay* overlay) = 0;
    // A new image of the whole screen, owned by the caller.
    virtual std::unique_ptr<CDIBDC> CaptureScreen() = 0;
    virtual CPanelSettings* GetPanelSettings() const = 0;
    // The controller's configuration version: a change asks for the pages to be rebuilt; -1 asks
    // for a rebuild without a version.
    virtual void RequestRebuild(int version) = 0;
    // The house's modes as the controller names them; null where there is no such list.
    virtual const CHouseModeList* GetHouseModeList() const { return nullptr; }
    // The page the main window shows now; null when none.
    virtual CQMWindow* GetCurrentPage() const { return nullptr; }
    // Mode 0 puts the navigation bar back to its bar panel (from its tab strip); nothing where
    // there is no bar.
    virtual void SetBarMode(int /*mode*/) {}
};

// The main window while it exists; it sets this itself.
extern CWindowHost* g_pMainWnd;

// The window that receives key and character input.
CQMWindow* GetFocusWnd();
void SetFocusWnd(CQMWindow* window);

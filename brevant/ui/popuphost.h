#pragma once
#include <memory>

#include "common/qmrect.h"

class CDIBDC;
class CPopupWnd;
class CQMDC;
class CWindowHost;

// The main window's record of its one open popup: the content window, the rectangle it zooms
// out of and back into, whether it is deleted on close, and the screen as it was before it opened,
// which is shown dimmed around it.
class CPopupHost {
public:
    // The background fades down to this percentage while the popup opens.
    static constexpr int kDimmedPercent = 10;
    // Theme colour 2 laid over the screen around the popup at this opacity (of 255).
    static constexpr int kDimOpacity = 229;

    CPopupHost(CWindowHost* mainWnd, CPopupWnd* content, const CQMRect& finalRect, const CQMRect& startRect,
               int ownsContent);
    // The snapshot only: the content is deleted by AnimateClose when owned.
    virtual ~CPopupHost();
    CPopupHost(const CPopupHost&) = delete;
    CPopupHost& operator=(const CPopupHost&) = delete;

    CPopupWnd* GetContent() const { return m_pContent; }
    const CQMRect& GetStartRect() const { return m_startRect; }
    const CQMRect& GetFinalRect() const { return m_finalRect; }
    int OwnsContent() const { return m_bOwnsContent; }
    CDIBDC* GetBackground() const { return m_pBackground.get(); }

    // The zoom-in, unless the content plays its own opening.
    void AnimateOpen();
    // The zoom-out (animate non-zero, unless the content plays its own closing); then an owned
    // content is deleted. The content is already out of the window tree.
    void AnimateClose(int animate);
    // The dimmed screen around the content, then the content.
    void Paint(CQMDC* dc);

private:
    // The content painted into a new image at its screen position.
    std::unique_ptr<CDIBDC> RenderContent() const;
    // The content image between its place and the start rectangle over the snapshot.
    void Zoom(CDIBDC* image, bool opening);

    CQMRect m_startRect;
    CWindowHost* m_pMainWnd;
    CPopupWnd* m_pContent;
    CQMRect m_finalRect;
    int m_bOwnsContent;
    std::unique_ptr<CDIBDC> m_pBackground;
};

// The vertical view's zoom: an item's page grows out of the item's rectangle over the column,
// the rest of the column pushed aside, and shrinks back into it, from pictures taken once.
#include <memory>

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/tabviewvt.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/flatlistwnd.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/scrollpanel.h"
#include "common/qmassert.h"

namespace {

// With the main window present the picture is captured through it for the window's screen
// rectangle; otherwise the window renders itself.
std::unique_ptr<CDIBDC> LookOf(CQMWindow* window) {
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    return main ? main->CaptureWindowRect(window, window->GetScreenRect()) : window->RenderToImage(2);
}

}  // namespace

// The scroll bar is a child of the view, not of the column, so it has to be moved and hidden along
// with it.
void CTabViewVt::AttachColumn(bool attach) {
    CQMWindow* bar = m_pColumn->GetScrollBar();
    if (attach) {
        CQMWindow::AddChild(m_pColumn);
        m_pColumn->Show(1, 1);
        if (bar) {
            CQMWindow::AddChild(bar);
            bar->Show(1, 1);
        }
    } else {
        m_pColumn->Show(0, 1);
        RemoveChild(m_pColumn);
        if (bar) {
            bar->Show(0, 1);
            RemoveChild(bar);
        }
    }
    m_bColumnDetached = !attach;
}

// Takes ownership of the page. The view's look is taken while the column is still in place, and
// the children change after the zoom. If either picture is missing the page opens without the
// animation.
void CTabViewVt::OpenItemPage(CQMWindow* page, const CQMRect& rect) {
    if (!page) return;
    m_zoomRect = rect;
    std::unique_ptr<CDIBDC> look = LookOf(this);
    std::unique_ptr<CDIBDC> pageImage = page->RenderToImage(2);
    if (look && pageImage)
        CScrollPanel::StretchUncover(look.get(), pageImage.get(), 0, GetScreenRect(), rect, this);
    // An earlier page must leave the children before it is destroyed. The column is then already
    // out, which the flag below tells.
    if (m_pOpenPage) RemoveChild(m_pOpenPage.get());
    m_pOpenPage.reset(page);
    CQMWindow::AddChild(page);
    if (!m_bColumnDetached) AttachColumn(false);
}

void CTabViewVt::CloseItemPage() {
    if (!m_pOpenPage) {
        QMAssert("tabview_vt", 218, 1);
        return;
    }
    // The column comes back before its picture is made, while the page stays a child until its
    // look is taken and alive until the zoom has run.
    AttachColumn(true);
    std::unique_ptr<CDIBDC> look = LookOf(m_pOpenPage.get());
    std::unique_ptr<CDIBDC> columnImage = m_pColumn->RenderToImage(2);
    RemoveChild(m_pOpenPage.get());
    if (look && columnImage)
        CScrollPanel::StretchUncover(look.get(), columnImage.get(), 1, GetScreenRect(), m_zoomRect, this);
    m_pOpenPage.reset();
}

/*
 * Keeps one child view for the chosen tab and swaps it when a command of the tab range arrives.
 * SetTabs fills the strip and shows the first view; later commands come through SendCommand or
 * OnCommand and end in ShowView, which has the derived class build the view with MakeView. Pool
 * status and notices go to the current view alone, so a view made afterwards has not been handed
 * the earlier ones.
 */
#include "brevant/pages/control/pool/pooltabbedview.h"

#include <memory>

#include "brevant/ui/choiceitem.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/windowhost.h"
#include "common/qmoblist.h"

CPoolTabbedView::CPoolTabbedView(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, int firstCommand,
                                 int lastCommand, int snapshotKind, int radius)
    : CPoolViewWnd(parent, rect, model), m_nFirstCommand(firstCommand), m_nLastCommand(lastCommand),
      m_nSnapshotKind(snapshotKind) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    m_pTabPanel = new CTabStripPanel(this, GetClientRect(), radius, -1, 1, 0, -1, 0);
    AddChild(m_pTabPanel);
}

CPoolTabbedView::~CPoolTabbedView() = default;

void CPoolTabbedView::SetTabs(CQMObList& entries) {
    const auto* first = entries.IsEmpty() ? nullptr : static_cast<const CChoiceItem*>(entries.GetHead());
    // An empty list falls back to the first command of the range.
    const int command = first ? first->m_nValue : m_nFirstCommand;
    m_pTabPanel->SetTabs(&entries, 1, -1, nullptr);
    ShowView(command);
}

void CPoolTabbedView::ShowView(int command) {
    CRRegionWnd* content = m_pTabPanel->GetContentPanel();
    if (!InRange(command) || !content) return;
    const int index = command - m_nFirstCommand;
    // A slide needs an old view and a visible window, and the old picture has to be taken before
    // that view is deleted below.
    const bool slide = m_pView && IsOnScreen();
    std::unique_ptr<CDIBDC> before;
    if (slide) {
        if (g_pMainWnd) g_pMainWnd->SetBarMode(0);
        before = m_pTabPanel->SnapshotContent(m_nSnapshotKind);
    }
    // The index is already 0 before a view exists, so the pointer is tested too; otherwise the
    // first tab would not be built.
    if (index == m_nCurrentIndex && m_pView) return;

    if (m_pView) {
        content->RemoveChild(m_pView);
        delete m_pView;
        m_pView = nullptr;
    }
    m_pView = MakeView(command, content, content->GetInnerRect());
    if (m_pView) {
        content->AddChild(m_pView);
        m_pView->Show(1, 0);
    }
    const int oldIndex = m_nCurrentIndex;
    m_nCurrentIndex = index;
    if (slide && before) {
        std::unique_ptr<CDIBDC> after = m_pTabPanel->SnapshotContent(m_nSnapshotKind);
        // The direction follows the tab order: from index 2 to index 0 slides back.
        m_pTabPanel->AnimateContent(before.get(), after.get(), index < oldIndex ? kSlideBack : kSlideForward, nullptr);
        OnSlid(command, oldIndex);
    } else {
        // Nothing slid in: the content is repainted as it is now.
        content->InvalidateIfOnScreen();
    }
}

CQMWindow* CPoolTabbedView::SendCommand(int id) {
    if (OnCommand(id, 1)) return this;
    return CPoolViewWnd::SendCommand(id);
}

int CPoolTabbedView::OnCommand(int id, int) {
    if (!InRange(id)) return 0;
    ShowView(id);
    return 1;
}

void CPoolTabbedView::OnPoolStatus() {
    if (m_pView) m_pView->OnPoolStatus();
}

void CPoolTabbedView::OnPoolNotice(const CQMString& text, int a, int b, int n) {
    if (m_pView) m_pView->OnPoolNotice(text, a, b, n);
}

/*
 * Keeps one partition's page showing one view at a time and swaps it when the side bar picks
 * another. The frame calls AdjustRect to get the side bar, whose command comes back through
 * SendCommand and ends in ShowView. That deletes the old view, builds the new one with CreateView
 * and slides between pictures of the two. The zoom belongs to the page and is lent to the history
 * view as a raw pointer, so it must outlive that view.
 */
#include "brevant/pages/security/securitypage.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/timeview.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/security/securityhistoryview.h"
#include "brevant/pages/security/securitypartition.h"
#include "brevant/pages/security/securitystatusview.h"
#include "brevant/pages/security/securityzonesview.h"
#include "brevant/ui/sidebar.h"

CSecurityPage::CSecurityPage(CQMWindow* parent, const CQMRect& rect, CPageHost* host, CSecurityPartition* partition)
    : CPageWnd(parent, rect, host), m_pPartition(partition), m_pZoom(std::make_unique<CTimeZoom>()) {
    m_nPageTypeId = kPageId;
    m_pZoom->Set(CTimeZoom::kDay, CTimeView::PresentTime(), -1);
    // No view exists yet, so this first call shows the status view without a slide.
    ShowView(kStatus);
}

// The view goes before the zoom it may share.
CSecurityPage::~CSecurityPage() {
    if (m_pView) {
        RemoveChild(m_pView);
        delete m_pView;
        m_pView = nullptr;
    }
}

CQMWindow* CSecurityPage::CreateView(int index) {
    const CQMRect rect = GetClientRect();
    if (!m_pPartition) return nullptr;
    switch (index) {
        case kStatus: return new CSecurityStatusView(this, rect, m_pPartition);
        case kZones: return new CSecurityZonesView(this, rect, m_pPartition);
        // The history view sits in a plain container to leave a gap at the top: with a client
        // height of 400 it starts at y 10 and is 390 high. GetView then returns the container, not
        // the history view.
        case kHistory: {
            auto* container = new CQMWindow(this, rect, kKindPlain);
            container->AddChild(new CSecurityHistoryView(container, {0, kHistoryTop, rect.width, rect.height - kHistoryTop},
                                                         m_pZoom.get(), m_pPartition->GetPartitionID(),
                                                         m_pPartition->GetSystemID()));
            return container;
        }
        default: return nullptr;
    }
}

void CSecurityPage::ShowView(int index) {
    if (m_pView && index == m_nViewIndex) return;
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    std::unique_ptr<CDIBDC> oldImage;
    // With no old view, previous equals index, which rules out the slide below.
    const int previous = m_pView ? m_nViewIndex : index;
    if (m_pView) {
        // The picture must be taken while the old view still exists, since it is deleted before
        // the new one is built.
        if (main) oldImage = main->CaptureWindow(this);
        RemoveChild(m_pView);
        delete m_pView;
    }
    m_pView = CreateView(index);
    if (m_pView) {
        AddChild(m_pView);
        if (index != previous && main && oldImage) {
            if (std::unique_ptr<CDIBDC> newImage = m_pView->RenderToImage(0))
                main->SlidePageTransition(oldImage.get(), newImage.get(), m_pView, index < previous ? 3 : 2);
        }
        m_pView->Show(IsShown(), 0);
    }
    m_nViewIndex = index;
}

CQMWindow* CSecurityPage::SendCommand(int id) {
    if (id == kCmdSideBar && m_pSideBar) {
        if (g_pMainWnd && g_pMainWnd->GetPopupContent()) g_pMainWnd->ClosePopup(0);
        ShowView(m_pSideBar->GetSelectedIndex());
    }
    return nullptr;
}

CQMRect CSecurityPage::AdjustRect(CQMWindow* frame, const CQMRect& rect) {
    if (!frame || !m_pPartition) return rect;
    CQMRect rest = rect;
    m_pSideBar = new CSideBar(frame, this, rest.BreakOffRight(kSideBarWidth, 0), kCmdSideBar);
    // The buttons must be added in the order of the View enum, because the selected index goes to
    // ShowView unchanged.
    m_pSideBar->AddButton(CQMString("Status", "Security"), CQMString("MAIN\\96PT\\SIDEBAR\\STATUS"));
    m_pSideBar->AddButton(CQMString("Zones", "Security"), CQMString("MAIN\\96PT\\SIDEBAR\\ZONES"));
    m_pSideBar->AddButton(CQMString("History", "Security"), CQMString("MAIN\\96PT\\SIDEBAR\\HISTORY"));
    m_pSideBar->Select(m_nViewIndex, 0);
    frame->AddChild(m_pSideBar);
    return rest;
}

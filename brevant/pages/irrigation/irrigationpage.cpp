/*
 * Hosts one irrigation view at a time and swaps it when the side bar's selection changes.
 * AdjustRect builds the bar, whose command comes back through SendCommand to SwitchView, which
 * deletes the old view and creates the next. The bar's selected index is used directly as the view
 * index, and m_nCurrentIndex remembers the one shown.
 */
#include "brevant/pages/irrigation/irrigationpage.h"

#include <memory>

#include "brevant/frame/mainwnd.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/irrigation/irrigationhistoryview.h"
#include "brevant/pages/irrigation/irrigationscheduleview.h"
#include "brevant/pages/irrigation/irrigationstatusview.h"
#include "brevant/ui/sidebar.h"

CIrrigationPage::CIrrigationPage(CQMWindow* parent, const CQMRect& rect, CPageHost* host, CQMObList& controllers,
                                 CQMObList& startTimes)
    : CPageWnd(parent, rect, host), m_controllers(controllers), m_startTimes(startTimes) {
    m_nPageTypeId = kPageId;
    m_pCurrentView = CreateView(kStatus);
    if (m_pCurrentView) AddChild(m_pCurrentView);
}

// The views watch the seasonal map, a member: they go before it does.
CIrrigationPage::~CIrrigationPage() {
    DestroyChildren();
    m_pCurrentView = nullptr;
}

// The caller has to add the returned view as a child; an unknown index gives null.
CQMWindow* CIrrigationPage::CreateView(int index) {
    switch (index) {
        case kStatus: return new CIrrigationStatusView(this, GetClientRect());
        case kSchedule: return new CIrrigationScheduleView(this, GetClientRect(), m_controllers, m_startTimes, m_seasonalMap);
        case kHistory: return new CIrrigationHistoryView(this, GetClientRect());
        default: return nullptr;
    }
}

CQMWindow* CIrrigationPage::SendCommand(int id) {
    SwitchView(id);
    return nullptr;
}

// Choosing the view already shown builds it afresh, without a slide.
void CIrrigationPage::SwitchView(int command) {
    if (command != kCmdSideBar || !m_pSideBar) return;
    const int index = m_pSideBar->GetSelectedIndex();
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    std::unique_ptr<CDIBDC> oldImage;
    if (m_pCurrentView) {
        // The picture must be taken while the old view still exists.
        if (main) oldImage = main->CaptureWindow(m_pCurrentView);
        RemoveChild(m_pCurrentView);
        delete m_pCurrentView;
    }
    m_pCurrentView = CreateView(index);
    if (m_pCurrentView) AddChild(m_pCurrentView);
    if (index != m_nCurrentIndex) {
        std::unique_ptr<CDIBDC> newImage = m_pCurrentView ? m_pCurrentView->RenderToImage(0) : nullptr;
        if (main && oldImage && newImage)
            main->SlidePageTransition(oldImage.get(), newImage.get(), m_pCurrentView, index < m_nCurrentIndex ? 3 : 2);
        // Set last, because the direction above compares with the previous index.
        m_nCurrentIndex = index;
    }
}

CQMRect CIrrigationPage::AdjustRect(CQMWindow* frame, const CQMRect& rect) {
    if (!frame) return rect;
    CQMRect rest = rect;
    m_pSideBar = new CSideBar(frame, this, rest.BreakOffRight(kSideBarWidth, 0), kCmdSideBar);
    // The buttons must be added in the order of the View enum, since their positions serve as view
    // indexes.
    m_pSideBar->AddButton(CQMString("Status", "Irrigation"), CQMString("MAIN\\96PT\\OVERVIEW\\IRRIGATION"));
    m_pSideBar->AddButton(CQMString("Schedule", "Irrigation"), CQMString("MAIN\\96PT\\SIDEBAR\\SCHEDULE"));
    m_pSideBar->AddButton(CQMString("History", "Irrigation"), CQMString("MAIN\\96PT\\SIDEBAR\\HISTORY"));
    // A newly built bar shows the current view as selected.
    m_pSideBar->Select(m_nCurrentIndex, 0);
    frame->AddChild(m_pSideBar);
    return rest;
}

/*
 * Asks for the schedules' masks once, in the constructor, and shows the view of one schedule at a
 * time. With two or more masks it keeps a label for each, which PlaceSideBar later turns into
 * buttons. A choice in the bar arrives as kCmdSideBar, and ShowSchedule then replaces the view.
 * Masks, labels, buttons and schedule indexes share one order, so a button's position is the
 * schedule to ask for.
 */
#include "brevant/pages/lighting/lightingschedulewindow.h"

#include <memory>

#include "brevant/pages/lighting/lightingreplies.h"
#include "brevant/pages/lighting/lightingscheduleview.h"
#include "brevant/ui/homemodemasktext.h"
#include "brevant/ui/housemodelist.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/sidebar.h"
#include "brevant/ui/windowhost.h"
#include "common/qmquery.h"

namespace {

constexpr const char* kScheduleIcon = "MAIN\\96PT\\SIDEBAR\\SCHEDULE";
constexpr int kIconLayout = 36;
constexpr int kSideBarFont = 24;

}  // namespace

CLightingScheduleWindow::CLightingScheduleWindow(CQMWindow* parent, const CQMRect& rect)
    : CQMWindow(parent, rect, kKindPlain) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    CQMQuery query;
    CQMMSG* reply = nullptr;
    std::vector<std::int32_t> masks;
    // Without an answer there is one schedule.
    if (query.AskReply(&reply, kMsgSchedulesRequest, {}) && reply) lighting::ReadScheduleMasks(reply, masks);
    // A single mask is handled like no answer: m_nCount stays 1, m_choices stays empty and no bar
    // is made.
    if (masks.size() >= 2) {
        static const CHouseModeList kNoModes;
        const CHouseModeList* modes = g_pMainWnd ? g_pMainWnd->GetHouseModeList() : nullptr;
        for (std::int32_t mask : masks) m_choices.push_back(HomeModeMaskText(mask, modes ? *modes : kNoModes));
        m_nCount = static_cast<int>(masks.size());
    }
    ShowSchedule(0);
}

CQMRect CLightingScheduleWindow::PlaceSideBar(CQMWindow* bar, const CQMRect& rect) {
    if (!bar || m_nCount < 2) return rect;
    CQMRect rest = rect;
    // The width grows with the count: three schedules take 3 * 80 = 240 off the right.
    m_pSideBar = new CSideBar(bar, this, rest.BreakOffRight(kButtonWidth * m_nCount, 0), kCmdSideBar);
    m_pSideBar->SetFontSize(kSideBarFont);
    for (const CQMString& choice : m_choices)
        m_pSideBar->AddButton(choice, CQMString(kScheduleIcon))->SetIcon(CQMString(kScheduleIcon), kIconLayout);
    // A schedule is already shown by now, so the bar starts on that one.
    m_pSideBar->Select(m_nShown, 0);
    bar->AddChild(m_pSideBar);
    return rest;
}

int CLightingScheduleWindow::OnCommand(int id, int count) {
    if (id != kCmdSideBar) return CQMWindow::OnCommand(id, count);
    ShowSchedule(m_pSideBar ? m_pSideBar->GetSelectedIndex() : 0);
    return 1;
}

CQMWindow* CLightingScheduleWindow::SendCommand(int id) {
    if (id == kCmdSideBar) {
        OnCommand(id, 1);
        return this;
    }
    return CQMWindow::SendCommand(id);
}

// Choosing the schedule already shown also rebuilds its view, which asks the controller for the
// events again.
void CLightingScheduleWindow::ShowSchedule(int index) {
    if (index < 0 || index >= m_nCount) return;
    const int previous = m_nShown;
    const bool replacing = m_pView != nullptr;
    if (m_pView) {
        RemoveChild(m_pView);
        delete m_pView;
    }
    CQMRect area = GetClientRect();
    area.Inset(kViewInset, 0);
    m_pView = new CLightingScheduleView(this, area, index);
    AddChild(m_pView);
    m_nShown = index;
    // The first view, made in the constructor, has nothing to slide away from.
    if (!replacing || !IsOnScreen()) return;
    m_pView->Show(1, 0);
    std::unique_ptr<CDIBDC> image = RenderToImage(0);
    // Going from 0 to 2 passes -m_width, going back passes m_width.
    SlideContents(index > previous ? -m_width : m_width, kSlideMs, image.get(), 0, 0, 0, 0, nullptr);
}

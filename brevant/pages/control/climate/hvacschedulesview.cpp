/*
 * Lays out the schedule editor above the hold controls and gives each schedule a tab when there
 * are several. The constructor places the hold window and the tabs once; ShowSchedule, called
 * there for the first schedule and by commands later, replaces the one panel in the middle.
 * Deleting the old panel saves its edits before the next one is built.
 */
#include "brevant/pages/control/climate/hvacschedulesview.h"

#include <memory>

#include "brevant/graphics/dibdc.h"
#include "brevant/pages/control/climate/hvacholdwnd.h"
#include "brevant/pages/control/climate/hvacschedulepanel.h"
#include "brevant/pages/control/climate/tstat.h"
#include "brevant/ui/choiceitem.h"
#include "brevant/ui/homemodemasktext.h"
#include "brevant/ui/housemodelist.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmoblist.h"

namespace {

constexpr int kEdgeMetric = 40;
constexpr int kGapMetric = 39;
constexpr int kTallScreen = 500;
constexpr int kHoldGap = 10;
constexpr int kSlideLeft = 2;
constexpr int kSlideRight = 3;

// Falls back to a static empty list, so the returned reference stays valid without a main window
// or its list.
const CHouseModeList& HouseModes() {
    static const CHouseModeList none;
    const CHouseModeList* modes = g_pMainWnd ? g_pMainWnd->GetHouseModeList() : nullptr;
    return modes ? *modes : none;
}

}  // namespace

// The constructor and ShowSchedule both cut this band off, so they must agree on it. The hold
// window gets 52 pixels when the main window is lower than 500 and 60 otherwise; the rest is the
// edge below it.
int CHVACSchedulesView::BottomBandHeight() {
    const bool low = g_pMainWnd && g_pMainWnd->GetHeight() < kTallScreen;
    return (low ? 42 : 50) + CTheme::CurrentMetric(kEdgeMetric) + kHoldGap;
}

CHVACSchedulesView::CHVACSchedulesView(CQMWindow* parent, const CQMRect& rect, CThermostat* model)
    : CQMWindow(parent, rect, kKindPlain), m_pModel(model) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int edge = CTheme::CurrentMetric(kEdgeMetric);
    CQMRect middle = GetClientRect();
    middle.BreakOffTop(edge, 0);
    CQMRect band = middle.BreakOffBottom(BottomBandHeight(), 0);
    band.BreakOffBottom(edge, 0);
    band.Inset(edge, 0);
    m_pHold = new CHVACHoldWnd(this, band, model);
    AddChild(m_pHold);

    // With a single schedule m_pTabs stays null, and ShowSchedule puts the panel on the view
    // itself.
    if (model && model->GetScheduleCount() > 1) {
        middle.Inset(edge, 0);
        middle.height -= CTheme::CurrentMetric(kGapMetric);
        m_pTabs = new CTabStripPanel(this, middle, -1, 0, 1, 0, 0, 0);
        AddChild(m_pTabs);
        CQMObList tabs;
        for (int i = 0; i < model->GetScheduleCount(); ++i) {
            CQMString format("%s Schedule", "HVAC");
            // The schedule's ID serves as the mask of house modes that names the tab.
            CQMString modes = HomeModeMaskText(model->GetSchedule(i)->GetID(), HouseModes());
            format.ConvertTowchar_t();
            modes.ConvertTowchar_t();
            CQMString text;
            text.Format(static_cast<const char16_t*>(format), static_cast<const char16_t*>(modes));
            tabs.AddTail(new CChoiceItem(text, kCmdFirstSchedule + i, 0));
        }
        m_pTabs->SetTabs(&tabs, 1, 0, nullptr);
    }
    ShowSchedule(kCmdFirstSchedule);
}

void CHVACSchedulesView::ShowSchedule(int command) {
    if (command < kCmdFirstSchedule || command > kCmdLastSchedule) return;
    const int position = command - kCmdFirstSchedule;
    CQMWindow* holder = this;
    CQMRect area = GetClientRect();
    area.BreakOffBottom(BottomBandHeight(), 0);
    area.Inset(CTheme::CurrentMetric(kEdgeMetric), CTheme::CurrentMetric(kEdgeMetric));
    std::unique_ptr<CDIBDC> before;
    CRRegionWnd* content = m_pTabs ? m_pTabs->GetContentPanel() : nullptr;
    if (content) {
        holder = content;
        area = content->GetInnerRect();
        area.Inset(CTheme::CurrentMetric(kGapMetric), 0);
        // The picture for the slide must be taken while the old panel still exists; a panel that
        // isn't on screen is replaced without a slide.
        if (m_pPanel && m_pPanel->IsOnScreen()) before = m_pTabs->SnapshotContent(CRRegionWnd::kSnapshotClientFirst);
    }
    if (m_pPanel) {
        m_pPanel->GetParent()->RemoveChild(m_pPanel);
        delete m_pPanel;  // saves its edits
        m_pPanel = nullptr;
    }
    m_pPanel = new CHVACSchedulePanel(holder, area, m_pModel, position);
    holder->AddChild(m_pPanel);
    if (before) {
        std::unique_ptr<CDIBDC> after = m_pTabs->SnapshotContent(CRRegionWnd::kSnapshotClientFirst);
        // m_nShown still holds the old position, so it is updated last: from 0 to 2 slides left,
        // from 2 to 0 right.
        m_pTabs->AnimateContent(before.get(), after.get(), position > m_nShown ? kSlideLeft : kSlideRight, nullptr);
    }
    m_nShown = position;
}

int CHVACSchedulesView::OnCommand(int id, int fromChild) {
    if (id < kCmdFirstSchedule || id > kCmdLastSchedule) return CQMWindow::OnCommand(id, fromChild);
    ShowSchedule(id);
    return 1;
}

/*
 * Shows a tab strip with one tab per controller plus two fixed tabs, and keeps a single content
 * window for the chosen one. Tab commands arrive through SendCommand or OnCommand, and both lead
 * to ShowContent, which replaces the content and may slide it. A controller's command is 1000 plus
 * its list position, so the order of the list must not change while the tabs stand.
 */
#include "brevant/pages/irrigation/irrigationscheduleview.h"

#include <memory>

#include "brevant/pages/irrigation/controllerschedulewnd.h"
#include "brevant/pages/irrigation/irrigationcontroller.h"
#include "brevant/pages/irrigation/seasonalmapwnd.h"
#include "brevant/pages/irrigation/starttimelistwnd.h"
#include "brevant/ui/choiceitem.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/listitemat.h"
#include "common/qmoblist.h"

namespace {

constexpr int kSlideLeft = 2;
constexpr int kSlideRight = 3;

}  // namespace

CIrrigationScheduleView::CIrrigationScheduleView(CQMWindow* parent, const CQMRect& rect, CQMObList& controllers,
                                                 CQMObList& startTimes, CSeasonalMap& seasonalMap)
    : CQMWindow(parent, rect, kKindPlain), m_controllers(controllers), m_startTimes(startTimes), m_seasonalMap(seasonalMap) {
    const int margin = CTheme::CurrentMetric(40);
    CQMRect area = GetClientRect();
    area.Inset(margin, margin);
    m_pTabPanel = new CTabStripPanel(this, area, -1, 0, 1, 0, 0, 0);
    AddChild(m_pTabPanel);

    CQMObList tabs;
    for (int i = 0; i < m_controllers.GetCount(); ++i) {
        // The third controller gets command 1002, and MakeContent subtracts 1000 again to find
        // position 2.
        const auto* controller = GetListItemAt<CIrrigationController>(m_controllers, i);
        tabs.AddTail(new CChoiceItem(controller->GetName(), kCmdFirstController + i, 0));
    }
    tabs.AddTail(new CChoiceItem(CQMString("Start Times", "Irrigation"), kCmdStartTimes, 0));
    tabs.AddTail(new CChoiceItem(CQMString("Seasonal Map", "Irrigation"), kCmdSeasonalMap, 0));
    m_pTabPanel->SetTabs(&tabs, 1, 0, nullptr);
    ShowContent(kCmdFirstController);
}

CQMWindow* CIrrigationScheduleView::SendCommand(int id) {
    ShowContent(id);
    return this;
}

// Returns 1 for a tab command as handled; others go on to the base class.
int CIrrigationScheduleView::OnCommand(int id, int fromChild) {
    if (!IsTabCommand(id)) return CQMWindow::OnCommand(id, fromChild);
    ShowContent(id);
    return 1;
}

bool CIrrigationScheduleView::IsTabCommand(int command) {
    return (command >= kCmdFirstController && command <= kCmdLastController) || command == kCmdStartTimes ||
           command == kCmdSeasonalMap;
}

// Null when the list gives no controller at that position; the panel then stays empty.
CQMWindow* CIrrigationScheduleView::MakeContent(int command, CQMWindow* panel, const CQMRect& rect) {
    if (command == kCmdStartTimes) return new CStartTimeListWnd(panel, rect, m_startTimes);
    if (command == kCmdSeasonalMap) return new CSeasonalMapWnd(panel, rect, m_seasonalMap);
    auto* controller = GetListItemAt<CIrrigationController>(m_controllers, command - kCmdFirstController);
    if (!controller) return nullptr;
    return new CControllerScheduleWnd(panel, rect, *controller, m_startTimes, m_seasonalMap);
}

void CIrrigationScheduleView::ShowContent(int command) {
    CRRegionWnd* panel = m_pTabPanel->GetContentPanel();
    if (!IsTabCommand(command) || !panel) return;
    // The constructor's first call has no content yet, so it never slides.
    const bool slide = m_pContent && IsOnScreen();
    if (slide && g_pMainWnd) g_pMainWnd->SetBarMode(0);
    // The content test matters at the start: m_nCurrentCommand already equals the first tab's
    // command, and without the test the constructor's call would build nothing.
    if (command == m_nCurrentCommand && m_pContent) return;

    std::unique_ptr<CDIBDC> before;
    if (slide) {
        // Must come before the old content is removed, as the slide needs its picture.
        before = m_pTabPanel->SnapshotContent(CRRegionWnd::kSnapshotClientFirst);
    }
    if (m_pContent) {
        panel->RemoveChild(m_pContent);
        delete m_pContent;
        m_pContent = nullptr;
    }
    m_pContent = MakeContent(command, panel, panel->GetInnerRect());
    if (m_pContent) {
        panel->AddChild(m_pContent);
        m_pContent->Show(1, 0);
    }
    if (before) {
        std::unique_ptr<CDIBDC> after = m_pTabPanel->SnapshotContent(CRRegionWnd::kSnapshotClientFirst);
        // From 1002 to 1000 the content slides right, from 1200 to 1201 left, following the order
        // of the tabs.
        m_pTabPanel->AnimateContent(before.get(), after.get(), command < m_nCurrentCommand ? kSlideRight : kSlideLeft,
                                    nullptr);
    }
    // Stored after the slide, which needs the previous command for its direction.
    m_nCurrentCommand = command;
}

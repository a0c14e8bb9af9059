/*
 * Builds the pool's settings view as five tabs over three kinds of window. The constructor gives
 * the base class the tab list, and MakeView turns a tab's command into the window for it. The
 * programs and run-once tabs share one window class and the two light tabs another, told apart by
 * a mode number.
 */
#include "brevant/pages/control/pool/poolschedulespage.h"

#include "brevant/pages/control/pool/pooladvschedwnd.h"
#include "brevant/pages/control/pool/poollightsettingswnd.h"
#include "brevant/pages/control/pool/poolruntimewnd.h"
#include "brevant/ui/choiceitem.h"
#include "brevant/ui/theme.h"
#include "common/qmoblist.h"

namespace {

constexpr int kGapMetric = 39;
constexpr int kSchedules = 0;
// The same number as kColourMode but for another window class, so the two pairs must not be mixed.
constexpr int kRunOnce = 1;
constexpr int kColourMode = 1;
constexpr int kSwimMode = 0;

}  // namespace

CPoolSchedulesPage::CPoolSchedulesPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolTabbedView(parent, rect, model, kCmdSchedule, kCmdEggTimer, kSnapshotKind) {
    CQMObList entries;
    for (const auto& [text, command] : {std::pair{"Schedule", kCmdSchedule}, std::pair{"Light Colors", kCmdLightColors},
                                        std::pair{"Color Swim", kCmdColorSwim}, std::pair{"Run-Once", kCmdRunOnce},
                                        std::pair{"Egg Timer", kCmdEggTimer}})
        entries.AddTail(new CChoiceItem(CQMString(text, "Pool"), command, 0));
    SetTabs(entries);
}

// The new window is a child of content, set in by the theme's gap on each side; a command without
// a tab gives null.
CPoolViewWnd* CPoolSchedulesPage::MakeView(int command, CQMWindow* content, const CQMRect& rect) {
    CQMRect area = rect;
    const int inset = CTheme::CurrentMetric(kGapMetric);
    area.Inset(inset, inset);
    switch (command) {
        case kCmdSchedule: return new CPoolScheduleWnd(content, area, m_pModel, kSchedules);
        case kCmdLightColors: return new CPoolLightSettingsWnd(content, area, m_pModel, kColourMode);
        case kCmdColorSwim: return new CPoolLightSettingsWnd(content, area, m_pModel, kSwimMode);
        case kCmdRunOnce: return new CPoolScheduleWnd(content, area, m_pModel, kRunOnce);
        case kCmdEggTimer: return new CPoolRunTimeWnd(content, area, m_pModel);
        default: return nullptr;
    }
}

/*
 * Edits the watering-day code of one irrigation controller by turning buttons into bits and bits
 * back into buttons. Commands from the radio and the strip meet in Handle, which adjusts the
 * buttons and then has StoreCode derive the code from them. In the other direction NotifyState
 * calls ShowCode, which sets the buttons without storing anything, so a refresh from the
 * controller does not mark it dirty. The controller's dirty flag links editing to OnTimer, which
 * clears it once a send succeeds. The controller must outlive the window, because the destructor
 * still calls it.
 */
#include "brevant/pages/irrigation/wateringdayswnd.h"

#include "brevant/pages/irrigation/irrigationcontroller.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/qmradio.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/qmtime.h"
#include "platform/clock.h"

namespace {

constexpr int kTitleWidth = 130;
constexpr int kTitleFont = 22;
// Room for the three groups together: 4 skip buttons, 2 for even and odd, 7 weekdays.
constexpr int kStripButtons = 13;
constexpr int kAnimate = 1;
// Each group owns ten commands.
constexpr int kGroupSpan = 10;
using Controller = CIrrigationController;

}  // namespace

CWateringDaysWnd::CWateringDaysWnd(CQMWindow* parent, const CQMRect& rect, CIrrigationController& controller)
    : CQMWindow(parent, rect, kKindPlain), m_controller(controller), m_dwCreated(platform::TickCount()) {
    CQMRect area = GetClientRect();
    CQMString format("Days to Water\n%s", "Irrigation");
    CQMString name = controller.GetName();
    CQMString titleText;
    titleText.Format(static_cast<const char16_t*>(format), static_cast<const char16_t*>(name));
    auto* title = new CTextLabel(this, area.BreakOffLeft(kTitleWidth, 0), titleText);
    title->SetFontSize(kTitleFont);
    CFontFitter fitter(this);
    fitter.AddWindow(title);
    if (const int size = fitter.FitFont(true, true, kTitleFont); size > 0) title->SetFontSize(size);
    AddChild(title);

    // Half of the metric comes off each side of the split, so a metric of 8 leaves 4 below the
    // radio and 4 above the strip.
    const int gap = CTheme::CurrentMetric(39) / 2;
    CQMRect upper = area.BreakOffTop(area.height / 2, 0);
    upper.BreakOffBottom(gap, 0);
    area.BreakOffTop(gap, 0);
    m_pModeRadio = new CQMRadio(this, upper, kCmdRadio, 4, 0);
    const char* kinds[] = {"Days in Month", "Days of Week", "Every Day", "Skip Days"};
    for (int i = 0; i < 4; ++i) m_pModeRadio->SetItemText(i, CQMString(kinds[i], "Irrigation"));
    AddChild(m_pModeRadio);

    m_pStrip = new CButtonStrip(this, area, kStripButtons, 0);
    const CQMString none;
    const char* skips[] = {"Every 2nd Day", "Every 3rd Day", "Every 4th Day", "Every 5th Day"};
    // The three groups share the one strip, each placed by its own count, so they overlap and
    // ShowGroup has to hide the two not in use.
    for (int i = 0; i < kSkipCount; ++i)
        m_pSkip[i] = m_pStrip->AddPushButton(i, kSkipCount, kCmdFirstSkip + i, none, 0, CQMString(skips[i], "Irrigation"));
    m_pEven = m_pStrip->AddPushButton(0, 2, kCmdEven, none, 0, CQMString("Even Days", "Irrigation"));
    m_pOdd = m_pStrip->AddPushButton(1, 2, kCmdOdd, none, 0, CQMString("Odd Days", "Irrigation"));
    for (int d = 0; d < kDayCount; ++d)
        m_pDays[d] = m_pStrip->AddPushButton(d, kDayCount, kCmdFirstDay + d, none, 0, DayOfWeekShortName(d));
    AddChild(m_pStrip);

    // All buttons must exist by now, since both calls touch every group. The sink is added last,
    // when the controls already show the controller's code.
    ShowGroup(kDaysInMonth, 0);
    ShowCode(0);
    SetTimer(static_cast<int>(kSendAfterMs));
    m_controller.AddSink(this);
}

CWateringDaysWnd::~CWateringDaysWnd() { m_controller.RemoveSink(this); }

void CWateringDaysWnd::ShowGroup(int kind, int redraw) {
    // These defaults make sure a rule just picked on the radio has a choice for StoreCode to read.
    // ShowCode overwrites them afterwards with the stored choice.
    if (kind == kDaysInMonth) m_pEven->SetSelected(1, 0, 0);
    if (kind == kSkipDays) m_pSkip[0]->SetSelected(1, 0, 0);
    auto show = [](CQMPushButton* button, bool on) {
        button->SetKeepHidden(1);
        button->Show(on, 1);
    };
    for (CQMPushButton* button : m_pSkip) show(button, kind == kSkipDays);
    show(m_pEven, kind == kDaysInMonth);
    show(m_pOdd, kind == kDaysInMonth);
    // Both weekday kinds use the same seven buttons, which lets StoreCode switch the radio between
    // them without calling ShowGroup.
    for (CQMPushButton* button : m_pDays) show(button, kind == kDaysOfWeek || kind == kEveryDay);
    if (redraw) m_pStrip->Invalidate();
}

void CWateringDaysWnd::StoreCode() {
    int code = 0;
    switch (m_pModeRadio->GetSelection()) {
        // Even is tested first and so wins if both are selected, which matches the default that
        // ShowGroup sets.
        case kDaysInMonth: code = m_pEven->IsSelected() ? Controller::kEvenDays : Controller::kOddDays; break;
        case kDaysOfWeek:
        case kEveryDay: {
            code = Controller::kWeekdays;
            // One bit per selected day: with only days 0 and 2 on, the bits kWeekdayShift and
            // kWeekdayShift + 2 join kWeekdays. With no day on, kWeekdays stands alone and still
            // reads back as "Days of Week".
            for (int d = 0; d < kDayCount; ++d)
                if (m_pDays[d]->IsSelected()) code |= 1 << (Controller::kWeekdayShift + d);
            const bool everyDay = (code & Controller::kEveryWeekday) == Controller::kEveryWeekday;
            const int kind = m_pModeRadio->GetSelection();
            // The radio follows the buttons: selecting the seventh day moves it to "Every Day",
            // and clearing one day there moves it back to "Days of Week".
            if (everyDay && kind == kDaysOfWeek) m_pModeRadio->SetSelection(kEveryDay, kAnimate);
            if (!everyDay && kind == kEveryDay) m_pModeRadio->SetSelection(kDaysOfWeek, kAnimate);
            break;
        }
        case kSkipDays:
            // Runs downwards so that the lowest selected button decides. After ShowGroup has
            // selected button 0, the code is kEvery2nd whatever else was on.
            for (int i = kSkipCount - 1; i >= 0; --i)
                if (m_pSkip[i]->IsSelected()) code = Controller::kEvery2nd + i;
            break;
        // With no known kind selected, the controller keeps its code and is not marked dirty.
        default: return;
    }
    m_controller.SetWateringDays(code);
    m_controller.SetDirty(1);
}

void CWateringDaysWnd::ShowCode(int redraw) {
    const int code = m_controller.GetWateringDays();
    const int mode = code & Controller::kModeMask;
    // Also the fallback: a mode matching none of the known ones shows the skip group with the
    // first button that ShowGroup selects.
    int kind = kSkipDays;
    if (mode == Controller::kWeekdays)
        kind = (code & Controller::kEveryWeekday) == Controller::kEveryWeekday ? kEveryDay : kDaysOfWeek;
    else if (mode == Controller::kEvenDays || mode == Controller::kOddDays)
        kind = kDaysInMonth;
    m_pModeRadio->SetSelection(kind, 0);
    // Has to come before the buttons are set, because it selects Even by default; called later, it
    // would light Even beside a stored Odd.
    ShowGroup(kind, 0);
    if (mode == Controller::kWeekdays) {
        for (int d = 0; d < kDayCount; ++d) m_pDays[d]->SetSelected((code >> (Controller::kWeekdayShift + d)) & 1, 0, 0);
    } else if (kind == kDaysInMonth) {
        m_pEven->SetSelected(mode == Controller::kEvenDays, 0, 0);
        m_pOdd->SetSelected(mode == Controller::kOddDays, 0, 0);
    } else if (mode >= Controller::kEvery2nd && mode <= Controller::kEvery5th) {
        // The mode's distance from kEvery2nd is the button index: kEvery2nd + 2 selects button 2,
        // "Every 4th Day".
        SelectOnly(m_pSkip, kSkipCount, mode - Controller::kEvery2nd);
    }
    if (redraw) Invalidate();
}

void CWateringDaysWnd::SelectOnly(CQMPushButton* const* buttons, int count, int index) {
    for (int i = 0; i < count; ++i) buttons[i]->SetSelected(i == index, 0, kAnimate);
}

// The radio reports through this window's command passing, the strip's buttons through its
// command handler.
CQMWindow* CWateringDaysWnd::SendCommand(int id) {
    if (Handle(id)) return this;
    return CQMWindow::SendCommand(id);
}

int CWateringDaysWnd::OnCommand(int id, int) { return Handle(id) ? 1 : 0; }

bool CWateringDaysWnd::Handle(int id) {
    // By now the radio already holds the new kind. "Every Day" turns all seven days on and "Days
    // of Week" starts with none, so that StoreCode below does not switch the radio straight back.
    if (id == kCmdRadio) {
        const int kind = m_pModeRadio->GetSelection();
        if (kind == kEveryDay) {
            for (CQMPushButton* button : m_pDays) button->SetSelected(1, 0, kAnimate);
            m_controller.SetWateringDays(Controller::kEveryWeekday);
        } else if (kind == kDaysOfWeek) {
            for (CQMPushButton* button : m_pDays) button->SetSelected(0, 0, kAnimate);
            m_controller.SetWateringDays(0);
        }
        ShowGroup(kind, 1);
    } else if (id >= kCmdFirstSkip && id < kCmdFirstSkip + kGroupSpan) {
        // The offset in the command range is the button index: 1002 gives 2, "Every 4th Day".
        SelectOnly(m_pSkip, kSkipCount, id - kCmdFirstSkip);
    } else if (id >= kCmdEven && id < kCmdEven + kGroupSpan) {
        CQMPushButton* pair[] = {m_pEven, m_pOdd};
        SelectOnly(pair, 2, id - kCmdEven);
    } else if (id < kCmdFirstDay || id >= kCmdFirstDay + kGroupSpan) {
        // Not one of this window's commands; SendCommand then passes it on to the base class.
        return false;
    }
    StoreCode();
    return true;
}

// Sending waits a second after the editor opened, then retries every tick until it is taken.
void CWateringDaysWnd::OnTimer() {
    if (platform::TickCount() - m_dwCreated < kSendAfterMs) return;
    // A failed send leaves the flag set, which is what makes the next tick try again.
    if (m_controller.IsDirty() && m_controller.SendWateringDays()) m_controller.SetDirty(0);
}

int CWateringDaysWnd::NotifyState(int item, int flags) {
    // Other items and other kinds of change are ignored. The controls are updated even off screen;
    // only the repaint depends on visibility.
    if (item == m_controller.GetID() && flags == Controller::kChanged) ShowCode(IsOnScreen());
    return 1;
}

/*
 * Edits one schedule: a row of weekday buttons picks a day program and a grid child shows it.
 * Presses arrive through SendCommand or OnCommand, and both lead to ShowDay, which saves the
 * model's schedules and swaps the grid. The panel is also a message sink: it registers a watch
 * under its own ID, requests the schedules again when its thermostat's change, and repeats the
 * watch after a reconnection.
 */
#include "brevant/pages/control/climate/hvacschedulepanel.h"

#include "brevant/pages/control/climate/scheduledaygrid.h"
#include "brevant/pages/control/climate/tstat.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/qmtime.h"
#include "common/serversend.h"

namespace {

constexpr int kGapMetric = 39;
constexpr int kWeekdays = 7;
constexpr int kButtonStyle = 1;

// Weekday 0 is Sunday, as in the day masks; the short names begin with Monday.
CQMString WeekdayShortName(int weekday) { return DayOfWeekShortName((weekday + 6) % kWeekdays); }

}  // namespace

CHVACSchedulePanel::CHVACSchedulePanel(CQMWindow* parent, const CQMRect& rect, CThermostat* model, int schedule)
    : CQMWindow(parent, rect, kKindRegion), m_pModel(model), m_nSchedule(schedule) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    CQMRect area = GetClientRect();
    // A panel at the top of its parent makes its own gap above and below; one placed lower uses
    // its full height.
    if (rect.y <= 0) {
        const int gap = CTheme::CurrentMetric(kGapMetric);
        area.y += gap;
        area.height -= 2 * gap;
    }
    const CHVACSchedule* plan = model ? model->GetSchedule(schedule) : nullptr;
    if (plan && plan->GetDayCount() > 1) {
        CQMRect band = area.BreakOffBottom(kDayBandHeight, kDayBandGap);
        band.Inset(kDayBandInset, kDayBandInset);
        const int width = band.width / kWeekdays;
        for (int w = 0; w < kWeekdays; ++w) {
            const bool last = w == kWeekdays - 1;
            // The last button takes the division's remainder: a band of 500 gives six buttons of
            // 70 at steps of 71, and a seventh of 74 at 426.
            const CQMRect place{band.x + w * width, band.y, last ? band.width - w * width : width - 1, band.height};
            // The command carries the day program, not the weekday, so weekdays that share a
            // program share a command and SelectDay lights them together.
            auto* button = new CQMPushButton(this, place, kCmdFirstDay + plan->FindDayIndex(w));
            button->SetText(WeekdayShortName(w), 0, 0);
            button->SetBevelWidth(0);
            button->SetEdgeWidth(0);
            button->SetStyle(kButtonStyle, 1);
            button->SetSelectionMode(CQMPushButton::kTapNeverDeselects);
            AddChild(button);
            m_weekdays.push_back(button);
        }
        SelectDay(0);
    }
    m_dayRect = area;
    m_pDayView = new CScheduleDayGrid(this, m_dayRect, plan ? plan->GetDay(0) : nullptr, model);
    AddChild(m_pDayView);
    if (CQMServer* server = GetServer()) {
        // Watch sends this ID, so it has to be settled before the call below.
        if (ID() == kNoID) SetID(server->NextSinkID());
        server->AddSink(this);
    }
    Watch();
}

CHVACSchedulePanel::~CHVACSchedulePanel() {
    if (m_pModel) m_pModel->SaveSchedules();
    // The watch is withdrawn under the ID it was made with, and the sink then comes off so that no
    // message reaches a deleted panel.
    SendInts(ID(), kMsgUnwatch, {ID()});
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CHVACSchedulePanel::Watch() { SendInts(0, kMsgWatch, {ID()}); }

CQMPushButton* CHVACSchedulePanel::GetWeekdayButton(int weekday) const {
    return weekday >= 0 && weekday < GetWeekdayButtonCount() ? m_weekdays[static_cast<std::size_t>(weekday)] : nullptr;
}

void CHVACSchedulePanel::SelectDay(int day) {
    for (CQMPushButton* button : m_weekdays) button->Select(button->GetCommandId() == kCmdFirstDay + day ? 1 : 0);
}

void CHVACSchedulePanel::ShowDay(int command) {
    if (command < kCmdFirstDay || command > kCmdLastDay) return;
    m_nShownDay = command - kCmdFirstDay;
    const CHVACSchedule* plan = m_pModel ? m_pModel->GetSchedule(m_nSchedule) : nullptr;
    CHVACScheduleDay* day = plan ? plan->GetDay(m_nShownDay) : nullptr;
    // A press on another weekday of the shown program ends here, without a save or a new grid.
    if (!day || day == m_pDayView->GetDay()) return;
    // The outgoing day's edits are saved before its grid goes. The model can't be null here, as
    // the day was found through it.
    m_pModel->SaveSchedules();
    SelectDay(m_nShownDay);
    // The grid knows one day only: the new day gets a grid of its own.
    RemoveChild(m_pDayView);
    delete m_pDayView;
    m_pDayView = new CScheduleDayGrid(this, m_dayRect, day, m_pModel);
    AddChild(m_pDayView);
    m_pDayView->Invalidate();
}

// The weekday buttons send their commands from the panel itself.
CQMWindow* CHVACSchedulePanel::SendCommand(int id) {
    if (id < kCmdFirstDay || id > kCmdLastDay) return CQMWindow::SendCommand(id);
    ShowDay(id);
    return this;
}

int CHVACSchedulePanel::OnCommand(int id, int fromChild) {
    if (id < kCmdFirstDay || id > kCmdLastDay) return CQMWindow::OnCommand(id, fromChild);
    ShowDay(id);
    return 1;
}

void CHVACSchedulePanel::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgSchedulesChanged) return;
    std::int32_t id = 0, unused1 = 0, unused2 = 0;
    // The first value is the thermostat's ID; the other two are read only so that a shorter record
    // is ignored.
    if (!record->GetInt(&id) || !record->GetInt(&unused1) || !record->GetInt(&unused2)) return;
    if (!m_pModel || id != m_pModel->GetThermostatID()) return;
    m_pModel->RequestSchedules();
    m_pDayView->Invalidate();
}

void CHVACSchedulePanel::OnConnectionChanged(int state) {
    if (!state) return;
    Watch();
    Invalidate();
}

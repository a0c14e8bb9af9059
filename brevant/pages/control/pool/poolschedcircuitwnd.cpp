/*
 * Edits one program in place through rows of arrows and a row of day buttons. Commands reach
 * OnCommand either through SendCommand, with a step of 1, or from a held arrow with its repeat
 * count. Times and the set point change while the arrow is held and are stored on its release; the
 * other changes are stored at once. For kind 1 there is no stop row: the stop time is computed
 * again whenever the circuit, the start time or the day changes. The model and the program are
 * held by pointer and must outlive the editor.
 */
#include "brevant/pages/control/pool/poolschedcircuitwnd.h"

#include <algorithm>

#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/poolviewwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"
#include "common/qmtime.h"

namespace {

constexpr int kSymbolRight = 4;
constexpr int kSymbolLeft = 5;
constexpr int kGapMetric = 39;
constexpr int kLeftColumnWidth = 275;
constexpr int kRightColumnWidth = 355;
constexpr int kDayLabelWidth = 100;
constexpr int kDayGap = 5;
constexpr int kLastMinute = 1439;
constexpr int kWrapBelowZero = 1425;  // 23:45
constexpr int kMinutesPerDay = 1440;
constexpr int kNoCircuitLine = 208;

// Decides whether the Smart Start row is shown: functions 9, 10 and 12 qualify unless option bit 0
// is set. No circuit counts as no.
bool UsesSmartStart(const CPoolCircuitEntry* circuit) {
    if (!circuit || (circuit->m_byOptions & 0x1)) return false;
    return circuit->m_byFunction == 9 || circuit->m_byFunction == 10 || circuit->m_byFunction == 12;
}

}  // namespace

CPoolProgramEditor::CPoolProgramEditor(CQMWindow* parent, const CQMRect& rect, CPoolModel* model,
                                       CPoolProgramEntry* program, int storeCommand, int /*cancel: the owner rebuilds its rows*/, int kind)
    : CQMWindow(parent, rect, kKindPlain),
      m_nStoreCommand(storeCommand),
      m_nKind(kind),
      m_pModel(model),
      m_pProgram(program) {
    for (CWindowGroup& group : m_groups) group.SetOwner(this);
    CQMRect fields = GetClientRect();
    // The day row is cut off first, so the four field slots share just the height that remains.
    const CQMRect days = fields.BreakOffBottom(kDayRowHeight, 0);
    fields.Inset(CTheme::CurrentMetric(kGapMetric), 0);
    CQMRect left = fields.BreakOffLeft(std::min(fields.width / 2, kLeftColumnWidth), 0);
    CQMRect right = fields.BreakOffLeft(std::min(fields.width, kRightColumnWidth), 0);
    const auto slot = [](const CQMRect& column, int i) {
        // Whole pixels: a height of 203 gives four rows of 50 and leaves 3 unused at the bottom.
        const int h = column.height / 4;
        return CQMRect(column.x, column.y + i * h, column.width, h);
    };
    m_values[kCircuitRow] = AddFieldRow(slot(left, 0), CQMString("Circuit", "Pool"), kCmdPrevCircuit, kCmdNextCircuit, 0, nullptr);
    m_values[kStartRow] = AddFieldRow(slot(left, 1), CQMString("Start Time", "Pool"), kCmdStartDown, kCmdStartUp, 1, nullptr);
    // For kind 1 this label stays null, which Refresh checks before it writes.
    if (m_nKind == 0)
        m_values[kStopRow] = AddFieldRow(slot(left, 2), CQMString("Stop Time", "Pool"), kCmdStopDown, kCmdStopUp, 1, nullptr);
    // Both arrows send the same command, since a value with two states flips either way.
    m_values[kSmartStartRow] = AddFieldRow(slot(left, 3), CQMString("Smart Start", "Pool"), kCmdToggleSmartStart,
                                           kCmdToggleSmartStart, 1, &m_groups[kSmartStartRows]);
    m_values[kHeatRow] = AddFieldRow(slot(right, 0), CQMString("Heat Command", "Pool"), kCmdHeatDown, kCmdHeatUp, 0,
                                     &m_groups[kHeatRows]);
    m_values[kChangeSetPointRow] = AddFieldRow(slot(right, 1), CQMString("Change Heat Set Point", "Pool"),
                                               kCmdToggleSetPoint, kCmdToggleSetPoint, 0, &m_groups[kHeatRows]);
    m_values[kSetPointRow] = AddFieldRow(slot(right, 2), CQMString("Heat Set Point", "HVAC"), kCmdSetPointDown,
                                         kCmdSetPointUp, 1, &m_groups[kSetPointRows]);
    AddDayRow(days);
    // Comes last because it writes to the labels and day buttons made above.
    Refresh(0);
}

CPoolProgramEditor::~CPoolProgramEditor() = default;

// The label, and in the row's right part the two arrows with the value between them; a group
// takes the label and the arrows.
CTextLabel* CPoolProgramEditor::AddFieldRow(const CQMRect& rect, const CQMString& text, int leftCommand,
                                            int rightCommand, int repeat, CWindowGroup* group) {
    CQMRect row = rect;
    // The value part is cut from the right, then an arrow from each of its ends: of 175 pixels, 40
    // go to each arrow and 95 remain for the value.
    CQMRect value = row.BreakOffRight(std::min(kValueWidth, row.width), 0);
    CTextLabel* label = CreateLabelEx(row, text, 20, -1, 17, -1);
    CQM3DButton* arrows[] = {AddSymbolButton(value.BreakOffLeft(kArrowWidth, 0), leftCommand, kSymbolLeft),
                             AddSymbolButton(value.BreakOffRight(kArrowWidth, 0), rightCommand, kSymbolRight)};
    if (repeat) {
        // The release command is what makes OnCommand store the program after a run of repeats.
        CPoolViewWnd::SetupRepeatButton(arrows[0], leftCommand, kCmdReleased);
        CPoolViewWnd::SetupRepeatButton(arrows[1], rightCommand, kCmdReleased);
    }
    CTextLabel* shown = CreateLabelEx(value, CQMString(""), 18, -1, 18, -1);
    if (group) {
        for (CQMWindow* window : {static_cast<CQMWindow*>(label), static_cast<CQMWindow*>(arrows[0]),
                                  static_cast<CQMWindow*>(arrows[1])}) {
            // The windows leave the editor and start hidden, so a grouped row's label and arrows
            // appear once ShowGroup attaches the group.
            RemoveChild(window);
            window->Show(0, 0);
            group->AddTail(window);
        }
    }
    return shown;
}

// Sunday first; kind 0 has an "All" button before the days.
void CPoolProgramEditor::AddDayRow(const CQMRect& rect) {
    CQMRect row = rect;
    CreateLabelEx(row.BreakOffLeft(kDayLabelWidth, 0), CQMString(m_nKind == 0 ? "Days to Run" : "Day to Run", "Pool"), 20,
                  -1, 17, -1);
    const int columns = m_nKind == 0 ? 8 : 7;
    // The gaps lie between the columns, one fewer than these: a width of 435 with 8 columns gives
    // (435 - 35) / 8 = 50.
    const int width = (row.width - (columns - 1) * kDayGap) / columns;
    int column = 0;
    // Each call moves on one column, so the order of the calls sets the places.
    const auto cell = [&] { return CQMRect(row.x + column++ * (width + kDayGap), row.y, width, row.height); };
    if (m_nKind == 0) AddTextButton(cell(), kCmdAllDays, CQMString("All", "Day Selection"));
    for (int i = 0; i < 7; ++i) {
        // Day 0 is Monday and day 6 Sunday: i = 0 gives 6, i = 1 gives 0. Buttons, commands and
        // mask bits are numbered by day, not by place in the row.
        const int day = (i + 6) % 7;
        m_dayButtons[day] = AddPushButton(cell(), DayOfWeekShortName(day), kCmdFirstDay + day);
    }
}

// Acts on a change of state only, so Refresh may call it every time without attaching or detaching
// a group twice.
void CPoolProgramEditor::ShowGroup(Group group, bool shown) {
    CWindowGroup& windows = m_groups[group];
    if (shown && windows.IsDetached()) windows.Attach();
    else if (!shown && !windows.IsDetached()) windows.Detach(1);
}

void CPoolProgramEditor::Refresh(int animate) {
    const CPoolCircuitEntry* circuit = m_pModel->FindCircuit(m_pProgram->m_nCircuitID);
    const bool body = CPoolModel::IsBodyCircuit(circuit);
    const bool setsPoint = m_pProgram->m_nFlags & CPoolProgramEntry::kSetsHeatPoint;
    ShowGroup(kHeatRows, body);
    // The set point needs both a body circuit and the program's flag, so switching the flag off
    // hides this row but keeps the heat rows.
    ShowGroup(kSetPointRows, body && setsPoint);
    ShowGroup(kSmartStartRows, UsesSmartStart(circuit));
    const auto show = [&](Row row, const CQMString& text, bool groupShown) {
        // Rows without a label are passed over. Text for a hidden group is still set, without
        // animation, so it is current when the group returns.
        if (m_values[row]) m_values[row]->SetText(text, 0, animate && groupShown);
    };
    show(kCircuitRow, circuit ? circuit->m_strName : CQMString(""), true);
    show(kStartRow, TimeOfDayText(m_pProgram->m_nStartTime), true);
    show(kStopRow, TimeOfDayText(m_pProgram->m_nStopTime), true);
    show(kSmartStartRow, CQMString((m_pProgram->m_nFlags & CPoolProgramEntry::kSmartStart) ? "Yes" : "No", nullptr),
         UsesSmartStart(circuit));
    show(kHeatRow, m_pModel->HeatModeText(m_pProgram->m_nHeatCommand), body);
    show(kChangeSetPointRow, setsPoint ? CQMString("Yes", nullptr) : CQMString("Manual", "Pool"), body);
    show(kSetPointRow, m_pModel->TemperatureText(m_pProgram->m_nHeatSetPoint), body && setsPoint);
    for (int day = 0; day < 7; ++day) m_dayButtons[day]->SetSelected((m_pProgram->m_nDays >> day) & 1, 0, animate);
}

CQMWindow* CPoolProgramEditor::SendCommand(int id) {
    // A plain press counts as one step. Commands the editor doesn't handle go on to the base
    // class.
    if (OnCommand(id, 1)) return this;
    return CQMWindow::SendCommand(id);
}

int CPoolProgramEditor::OnCommand(int id, int step) {
    if (id >= kCmdFirstDay && id <= kCmdLastDay) {
        const int pressed = id - kCmdFirstDay;
        // A kind 1 program runs on a single day: the pressed button is selected and the others
        // cleared, so pressing the selected day again keeps it.
        if (m_nKind == 1)
            for (int day = 0; day < 7; ++day) m_dayButtons[day]->SetSelected(day == pressed, 0, 1);
        // The mask is read from the buttons, so a button must have changed its state before its
        // command arrives. Days 0 and 2 selected give 1 + 4 = 5.
        int mask = 0;
        for (int day = 0; day < 7; ++day) mask |= m_dayButtons[day]->IsSelected() ? 1 << day : 0;
        m_pProgram->m_nDays = mask;
        if (m_nKind == 1) ComputeStopTime();
        Store();
        return 1;
    }
    switch (id) {
        case kCmdAllDays:
            for (CQMPushButton* button : m_dayButtons) button->SetSelected(1, 0, 1);
            for (int i = 0; i < 7; ++i) OnCommand(kCmdFirstDay, 1);
            return 1;
        case kCmdPrevCircuit: StepCircuit(-1); return 1;
        case kCmdNextCircuit: StepCircuit(1); return 1;
        case kCmdStartDown:
        case kCmdStartUp:
            // The arrow gives the sign and the repeat count the size: a count of 5 on the down
            // arrow takes off five minutes.
            StepTime(m_pProgram->m_nStartTime, id == kCmdStartUp ? step : -step);
            if (m_nKind == 1) ComputeStopTime();
            // Shows the time without storing it; that waits for kCmdReleased, so the repeats of a
            // held arrow don't each send a store command.
            Refresh(1);
            return 1;
        case kCmdStopDown:
        case kCmdStopUp:
            StepTime(m_pProgram->m_nStopTime, id == kCmdStopUp ? step : -step);
            Refresh(1);
            return 1;
        case kCmdReleased: Store(); return 1;
        case kCmdHeatDown: StepHeatCommand(-1); return 1;
        case kCmdHeatUp: StepHeatCommand(1); return 1;
        case kCmdToggleSetPoint:
        case kCmdToggleSmartStart:
            // The exclusive or flips this one flag and leaves the others as they are.
            m_pProgram->m_nFlags ^= id == kCmdToggleSetPoint ? CPoolProgramEntry::kSetsHeatPoint : CPoolProgramEntry::kSmartStart;
            Refresh(1);
            Store();
            return 1;
        case kCmdSetPointDown: StepSetPoint(-step); return 1;
        case kCmdSetPointUp: StepSetPoint(step); return 1;
        default: return 0;
    }
}

void CPoolProgramEditor::StepCircuit(int step) {
    const CPoolCircuitEntry* circuit = m_pModel->FindCircuit(m_pProgram->m_nCircuitID);
    const CPoolCircuitEntry* next = step > 0 ? m_pModel->NextAvailableCircuit(circuit) : m_pModel->PrevAvailableCircuit(circuit);
    // With no circuit to move to, the program keeps the one it has and nothing is stored.
    if (!next) {
        QMAssert("poolschedcircuitwnd", kNoCircuitLine, 1);
        return;
    }
    m_pProgram->m_nCircuitID = next->m_nID;
    // The stop time depends on the circuit's run time, so a new circuit moves it.
    if (m_nKind == 1) ComputeStopTime();
    Refresh(1);
    Store();
}

// Going past either end lands on a fixed time, whatever the overshoot: 1435 + 10 gives 0, and 5 -
// 10 gives 1425.
void CPoolProgramEditor::StepTime(std::int32_t& minutes, int step) {
    minutes += step;
    if (minutes > kLastMinute) minutes = 0;
    else if (minutes < 0) minutes = kWrapBelowZero;
}

// Through 0-4 with wrap; without solar or a heat pump the modes 1 and 2 are passed over.
void CPoolProgramEditor::StepHeatCommand(int step) {
    int command = m_pProgram->m_nHeatCommand + step;
    if (command > 4) command = 0;
    if (command < 0) command = 4;
    // The direction picks the far side of the gap: up from 0 gives 1, which becomes 3, and down
    // from 3 gives 2, which becomes 0.
    if (!(m_pModel->m_dwEquipment & (CPoolModel::kSolar | CPoolModel::kHeatPump)) && (command == 1 || command == 2))
        command = step > 0 ? 3 : 0;
    m_pProgram->m_nHeatCommand = command;
    Refresh(1);
    Store();
}

void CPoolProgramEditor::StepSetPoint(int step) {
    // A step that would pass a limit stops at it. Once there, the value no longer changes and the
    // label is left alone. Storing waits for the arrow's release.
    const int value = std::clamp<int>(m_pProgram->m_nHeatSetPoint + step, m_pModel->m_setPointMin[CPoolModel::kPool],
                                      m_pModel->m_setPointMax[CPoolModel::kPool]);
    if (value == m_pProgram->m_nHeatSetPoint) return;
    m_pProgram->m_nHeatSetPoint = value;
    m_values[kSetPointRow]->SetText(m_pModel->TemperatureText(value), 0, 1);
}

// A run-once program stops when its circuit's run time is up.
void CPoolProgramEditor::ComputeStopTime() {
    const CPoolCircuitEntry* circuit = m_pModel->FindCircuit(m_pProgram->m_nCircuitID);
    // Without a circuit there is no run time to add, and the old stop time stays.
    if (!circuit) return;
    int stop = m_pProgram->m_nStartTime + circuit->m_wRunTime;
    while (stop < 0) stop += kMinutesPerDay;
    // Wraps past midnight: a start at 1380 (23:00) with 720 minutes gives 2100, which becomes 660
    // (11:00). A negative sum is raised above, since the remainder would keep its sign.
    m_pProgram->m_nStopTime = stop % kMinutesPerDay;
}

// Calls the base class directly, because the editor's own SendCommand would first try the owner's
// number as one of its own commands.
void CPoolProgramEditor::Store() { CQMWindow::SendCommand(m_nStoreCommand); }

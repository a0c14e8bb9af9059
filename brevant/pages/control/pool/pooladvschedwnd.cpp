/*
 * Lists one kind of pool program and carries edits, additions and deletions to the controller. A
 * row's data pointer owns its CPoolProgramEntry; AddProgramRow hands the entry to the row and
 * TakePrograms takes it back. The editor works directly on the selected row's entry, so it must be
 * closed before that entry is freed. The list, the editor and the buttons report through
 * OnCommand, the server through OnMessage, and changes to the table end in a reload by
 * LoadPrograms.
 */
#include "brevant/pages/control/pool/pooladvschedwnd.h"

#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolschedcircuitwnd.h"
#include "brevant/pages/control/pool/poolscheduletext.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/columnlistwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/qmtime.h"
#include "common/recordread.h"
#include "common/serversend.h"

namespace {

constexpr int kGapMetric = 39;
constexpr int kSecondHeldLine = 438;
constexpr int kLeftOverLine = 454;
constexpr int kMinutesPerDay = 1440;
constexpr int kColumns = 5;
constexpr const char* kTitles[kColumns] = {"Circuit", "Heat Command", "Start Time", "Stop Time", "Days to Run"};
constexpr int kWidths[kColumns] = {28, 32, 20, 20, 50};

}  // namespace

CPoolScheduleWnd::CPoolScheduleWnd(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, int kind)
    : CPoolViewWnd(parent, rect, model), m_nKind(kind) {
    SetFaceColor(parent->GetFaceColor());
    CQMRect rest = GetClientRect();
    // The editor's strip is cut off before the buttons' strip, so it spans the full width and the
    // list and buttons share the height above it.
    m_editorRect = rest.BreakOffBottom(rest.height > 400 ? 190 : 170, 0);
    const int gap = CTheme::CurrentMetric(kGapMetric);
    CQMRect buttons = rest.BreakOffRight(kButtonStrip, gap);
    m_pList = new CColumnListWnd(this, rest, kColumns, kCmdChoose);
    m_pList->SetFontSize(18);
    m_pList->SetTextHeight(28);
    m_pList->SetRowHeight(28);
    for (int i = 0; i < kColumns; ++i) {
        m_pList->SetColumnTitle(i, CQMString(kTitles[i], "Pool"));
        m_pList->SetColumnWidth(i, kWidths[i]);
    }
    m_pList->ScaleColumnsToFit();
    AddChild(m_pList);
    LoadPrograms(0, -1);
    if (CQMServer* server = GetServer()) server->AddSink(this);
    m_pAddButton = AddTextButton(buttons.BreakOffTop(kButtonHeight, gap), kCmdAdd, CQMString("Add\nProgram", "Pool"));
    m_deleteRect = buttons.BreakOffTop(kButtonHeight, gap);
    // Comes last because it needs the button, the rows and m_nOtherKindCount, the latter two
    // supplied by LoadPrograms.
    UpdateAddButton(0);
}

CPoolScheduleWnd::~CPoolScheduleWnd() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    // The rows hold raw pointers, so the entries are taken into a temporary vector, whose
    // destruction frees them.
    TakePrograms(0);
}

// The row keeps ownership, and the pointer is good only until the next reload. Null when the list
// has no item at that row, which is how callers detect that nothing is selected.
CPoolProgramEntry* CPoolScheduleWnd::GetProgram(int row) const {
    CListItem* item = m_pList->GetItemAt(row);
    return item ? static_cast<CPoolProgramEntry*>(item->data) : nullptr;
}

int CPoolScheduleWnd::FindProgramRow(int number) const {
    for (int i = 0; i < m_pList->GetCount(); ++i)
        if (GetProgram(i)->m_nNumber == number) return i;
    return -1;
}

void CPoolScheduleWnd::LoadPrograms(int redraw, int last) {
    CQMQuery query;
    CQMMSG* reply = nullptr;
    Programs programs;
    // The reply is parsed in full before anything is touched, so a failed query leaves the old
    // rows and an open editor in place.
    if (query.AskReply(&reply, pool::kMsgPrograms, {m_pModel->m_nControllerID, m_nKind}) != 1 ||
        !CPoolProgramEntry::ReadList(reply, programs)) {
        if (redraw) m_pList->Invalidate();
        return;
    }
    CloseEditor(redraw);  // it edits a program about to go
    TakePrograms(redraw);
    // BuildRows places programs by walking the model's circuits; a program of an unknown circuit
    // would find no row and trip its left-over assertion.
    std::erase_if(programs, [&](const auto& p) { return !m_pModel->FindCircuit(p->m_nCircuitID); });
    BuildRows(std::move(programs), last);
    CQMQuery other;
    int count = 0;
    // Both kinds count toward the same table limit, so the number of the other kind is fetched
    // too. If that query fails, the last known number stays.
    if (other.AskInt(&count, pool::kMsgPrograms, {m_pModel->m_nControllerID, m_nKind == 0 ? 1 : 0}))
        m_nOtherKindCount = count;
}

// With circuits in the order 5, 2 and programs 10 (circuit 2), 11 (circuit 5) and 12 (circuit 5),
// a last of 11 gives the rows 12, 10, 11; a last of -1 gives 11, 12, 10. The list must be empty on
// entry, since rows are only appended.
void CPoolScheduleWnd::BuildRows(Programs programs, int last) {
    std::unique_ptr<CPoolProgramEntry> held;
    for (int c = 0; c < m_pModel->GetCircuitCount(); ++c) {
        const int id = m_pModel->GetCircuit(c)->m_nID;
        for (auto& program : programs) {
            // Moving a program into a row or into held leaves a null pointer here, so null means
            // already placed.
            if (!program || program->m_nCircuitID != id) continue;
            if (last != -1 && program->m_nNumber == last) {
                if (!held) {
                    held = std::move(program);
                    continue;
                }
                // Only one program can be held back; a second with the same number is reported and
                // then listed at its circuit's place.
                QMAssert("pooladvschedwnd", kSecondHeldLine, 1);
            }
            AddProgramRow(std::move(program));
        }
    }
    if (held) AddProgramRow(std::move(held));
    for (const auto& program : programs)
        if (program) {
            QMAssert("pooladvschedwnd", kLeftOverLine, 1);
            break;
        }
}

void CPoolScheduleWnd::AddProgramRow(std::unique_ptr<CPoolProgramEntry> program) {
    CColumnListRow* row = m_pList->AddRow();
    // Ownership passes to the row as a raw pointer until TakePrograms wraps it again.
    row->data = program.release();
    FillRow(row, 0);
}

CPoolScheduleWnd::Programs CPoolScheduleWnd::TakePrograms(int redraw) {
    Programs programs;
    // The pointers are wrapped before the rows go, and the rows must go before the vector does, or
    // they would point at freed entries.
    for (int i = 0; i < m_pList->GetCount(); ++i) programs.emplace_back(GetProgram(i));
    m_pList->RemoveAll(redraw);
    return programs;
}

void CPoolScheduleWnd::FillRow(CColumnListRow* row, int redraw) {
    const auto* program = static_cast<const CPoolProgramEntry*>(row->data);
    const CPoolCircuitEntry* circuit = m_pModel->FindCircuit(program->m_nCircuitID);
    if (!circuit) return;
    CQMString heat;
    if (CPoolModel::IsBodyCircuit(circuit)) {
        if (program->m_nHeatCommand != CPoolProgramEntry::kHeatNoChange) heat = m_pModel->HeatModeText(program->m_nHeatCommand);
        // A heat mode and a set point together read as "mode : point"; a set point alone stands
        // without the separator. Circuits that are not bodies keep an empty cell.
        if (program->m_nFlags & CPoolProgramEntry::kSetsHeatPoint) {
            CQMString point = m_pModel->TemperatureText(program->m_nHeatSetPoint);
            if (heat.IsEmpty()) heat = point;
            else {
                heat += " : ";
                heat = heat + point;
            }
        }
    }
    row->SetCell(0, circuit->m_strName);
    row->SetCell(1, heat);
    row->SetCell(2, TimeOfDayText(program->m_nStartTime));
    row->SetCell(3, TimeOfDayText(program->m_nStopTime));
    row->SetCell(4, DayMaskText(program->m_nDays));
    row->MarkDirty();
    if (redraw) m_pList->Invalidate();
}

void CPoolScheduleWnd::CloseEditor(int redraw) {
    // Takes the member pointer by reference so that it is nulled after the delete, which makes a
    // second CloseEditor harmless.
    const auto close = [this](auto*& window) {
        if (!window) return;
        RemoveChild(window);
        delete window;
        window = nullptr;
    };
    close(m_pEditor);
    close(m_pDeleteButton);
    if (redraw) Invalidate();
}

void CPoolScheduleWnd::UpdateAddButton(int animate) {
    if (m_pAddButton)
        m_pAddButton->Enable(!m_pModel->IsProgramTableFull(m_nOtherKindCount + m_pList->GetCount()), animate);
}

CQMWindow* CPoolScheduleWnd::SendCommand(int id) {
    if (OnCommand(id, 1)) return this;
    return CPoolViewWnd::SendCommand(id);
}

int CPoolScheduleWnd::OnCommand(int id, int) {
    switch (id) {
        case kCmdChoose: OpenEditor(); return 1;
        case kCmdStore: StoreSelected(); return 1;
        case kCmdCancel: {
            const CPoolProgramEntry* selected = GetProgram(m_pList->GetSelectedIndex());
            const int number = selected ? selected->m_nNumber : -1;
            // Rebuilds from the entries already held, without asking the controller. Passing -1
            // moves a newly added program from the end to its circuit's place. The entries
            // themselves survive, but rows can shift, so the selection is restored by program
            // number and not by index.
            BuildRows(TakePrograms(0), -1);
            m_pList->Invalidate();
            if (number != -1) m_pList->SelectIndex(FindProgramRow(number), 1);
            return 1;
        }
        case kCmdAdd: AddProgram(); return 1;
        case kCmdDelete: DeleteSelected(); return 1;
        default: return 0;
    }
}

void CPoolScheduleWnd::OpenEditor() {
    CPoolProgramEntry* program = GetProgram(m_pList->GetSelectedIndex());
    // The redraw is left to the new editor when one follows; with no program selected the emptied
    // area has to be redrawn here.
    CloseEditor(program ? 0 : 1);
    if (!program) return;
    m_pEditor = new CPoolProgramEditor(this, m_editorRect, m_pModel, program, kCmdStore, kCmdCancel, m_nKind);
    m_pDeleteButton = AddTextButton(m_deleteRect, kCmdDelete, CQMString("Delete\nProgram", "Pool"));
    AddChild(m_pEditor);
    m_pEditor->Invalidate();
    m_pDeleteButton->Invalidate();
}

void CPoolScheduleWnd::StoreSelected() {
    const int index = m_pList->GetSelectedIndex();
    CPoolProgramEntry* program = GetProgram(index);
    if (!program) return;
    // The entry already carries the edits, so the row is refreshed from it before the same entry
    // is written to the record.
    FillRow(m_pList->GetRow(index), 1);
    CQMMSG record(0, pool::kMsgStoreProgram);
    record.PutInt(m_pModel->m_nControllerID);
    program->Put(record);
    SendToServer(record);
}

void CPoolScheduleWnd::AddProgram() {
    CQMQuery query;
    int number = 0;
    if (!query.AskInt(&number, pool::kMsgAddProgram, {m_pModel->m_nControllerID, m_nKind})) return;
    CloseEditor(1);
    // The new number is passed as last so that the program appears at the end of the list. It must
    // be selected before kCmdChoose, because OpenEditor works on the selected row.
    LoadPrograms(1, number);
    m_pList->SelectIndex(FindProgramRow(number), 1);
    SendCommand(kCmdChoose);
    UpdateAddButton(1);
}

void CPoolScheduleWnd::DeleteSelected() {
    const CPoolProgramEntry* program = GetProgram(m_pList->GetSelectedIndex());
    if (!program) return;
    CQMQuery query;
    CQMMSG* reply = nullptr;
    // The row goes only after the controller has answered. This is the last use of program, as the
    // reload below frees it.
    if (query.AskReply(&reply, pool::kMsgDeleteProgram, {m_pModel->m_nControllerID, program->m_nNumber}) != 1) return;
    CloseEditor(1);
    LoadPrograms(1, -1);
    UpdateAddButton(1);
}

void CPoolScheduleWnd::OnMessage(CQMMSG* record) {
    if (record->MessageID() == pool::kMsgProgramsChanged) OnProgramsChanged();
    else if (record->MessageID() == pool::kMsgRunTimeChanged && m_nKind == 1) OnRunTimeChanged(record);
}

// The table changed on the controller: reloaded, the selection and its editor kept.
void CPoolScheduleWnd::OnProgramsChanged() {
    const CPoolProgramEntry* selected = GetProgram(m_pList->GetSelectedIndex());
    // The number is copied out now because LoadPrograms frees the entry that selected points to;
    // it also finds the program again if its row has moved.
    const int number = selected ? selected->m_nNumber : -1;
    CloseEditor(1);
    LoadPrograms(number == -1, -1);
    UpdateAddButton(1);
    if (number == -1) {
        m_pList->Invalidate();
        return;
    }
    m_pList->SelectIndex(FindProgramRow(number), 1);
    SendCommand(kCmdChoose);
}

void CPoolScheduleWnd::OnRunTimeChanged(CQMMSG* record) {
    std::int32_t id = 0;
    std::int32_t minutes = 0;
    if (!ReadInt(record, id) || !ReadInt(record, minutes)) return;
    for (int i = 0; i < m_pList->GetCount(); ++i) {
        CPoolProgramEntry* program = GetProgram(i);
        if (program->m_nCircuitID != id) continue;
        CloseEditor(1);
        int stop = program->m_nStartTime + minutes;
        // A run past midnight wraps: a start of 1380 plus 120 minutes is 1500, stored as 60, or
        // 1:00 AM. A sum of exactly 1440 becomes 0.
        if (stop >= kMinutesPerDay) stop %= kMinutesPerDay;
        program->m_nStopTime = stop;
        FillRow(m_pList->GetRow(i), 1);
    }
}

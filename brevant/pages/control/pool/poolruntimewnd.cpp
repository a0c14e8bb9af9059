/*
 * Lists the circuits with their run times and steps the selected one. A button press goes through
 * SendCommand to Step, which changes the model first and then redraws the row from it; a change
 * reported by the server arrives in OnMessage and takes the same path. The rows hold pointers to
 * the model's circuit entries, so these must stay in place while the window lives.
 */
#include "brevant/pages/control/pool/poolruntimewnd.h"

#include <algorithm>

#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolscheduletext.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/columnlistwnd.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/recordread.h"

namespace {

constexpr int kInset = 5;
constexpr int kNotListedFunction = 19;
constexpr int kMaxMinutes = 1440;
// Both the limit up to which a step is one minute and the size of the steps above it.
constexpr int kFineSteps = 15;

}  // namespace

CPoolRunTimeWnd::CPoolRunTimeWnd(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolViewWnd(parent, rect, model) {
    SetFaceColor(parent->GetFaceColor());
    CQMRect place = GetClientRect();
    place.Inset(kInset, kInset);
    m_pList = new CColumnListWnd(this, place, 2, kNoCommand);
    m_pList->SetFontSize(18);
    m_pList->SetTextHeight(28);
    m_pList->SetRowHeight(28);
    m_pList->SetColumnTitle(0, CQMString("Circuit", "Pool"));
    m_pList->SetColumnTitle(1, CQMString("Run Time", "Pool"));
    m_pList->SetColumnWidth(0, 3);
    m_pList->SetColumnWidth(1, 1);
    m_pList->ScaleColumnsToFit();
    m_pList->AddRowButton(CQMString("MAIN\\96PT\\TRANSPORT\\RIGHT"), -1, CQMString("More", "Pool"), kCmdMore, 0, 0, 0, 0)->SentByTap();
    m_pList->AddRowButton(CQMString("MAIN\\96PT\\TRANSPORT\\LEFT"), -1, CQMString("Less", "Pool"), kCmdLess, 0, 0, 0, 0)->SentByTap();
    AddChild(m_pList);
    for (int i = 0; i < m_pModel->GetCircuitCount(); ++i) {
        CPoolCircuitEntry* circuit = m_pModel->GetCircuit(i);
        if (circuit->m_byFunction == kNotListedFunction || circuit->m_byGroup == CPoolCircuitEntry::kGroupNever) continue;
        CColumnListRow* row = m_pList->AddRow();
        // Skipped circuits make row and circuit indexes differ, so the row carries its entry and
        // GetCircuit reads it back.
        row->data = circuit;
        row->SetCell(0, circuit->m_strName);
        row->SetCell(1, RunTimeText(circuit->m_wRunTime));
    }
    // Programs of both kinds add to one count. A failed query ends the loop and keeps what was
    // counted so far.
    for (int kind : {0, 1}) {
        CQMQuery query;
        int count = 0;
        if (!query.AskInt(&count, pool::kMsgPrograms, {m_pModel->m_nControllerID, kind})) break;
        m_nProgramCount += count;
    }
    // Needs the rows and the program count, so it follows both.
    UpdateUsability();
    if (CQMServer* server = GetServer()) server->AddSink(this);
}

CPoolRunTimeWnd::~CPoolRunTimeWnd() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

// Null when the list has no item at that index, which Step relies on.
CPoolCircuitEntry* CPoolRunTimeWnd::GetCircuit(int row) const {
    CListItem* item = m_pList->GetItemAt(row);
    return item ? static_cast<CPoolCircuitEntry*>(item->data) : nullptr;
}

bool CPoolRunTimeWnd::IsRowUsable(const CColumnListRow* row) { return row && row->rowButtonsShown; }

// A full table leaves no slot for a circuit that has none yet.
void CPoolRunTimeWnd::UpdateUsability() {
    const bool full = m_pModel->IsProgramTableFull(m_nProgramCount);
    for (int i = 0; i < m_pList->GetCount(); ++i)
        m_pList->GetRow(i)->rowButtonsShown = !full || GetCircuit(i)->m_wRunTime != CPoolCircuitEntry::kNoRunTimeLimit;
}

CQMWindow* CPoolRunTimeWnd::SendCommand(int id) {
    if (id != kCmdMore && id != kCmdLess) return CPoolViewWnd::SendCommand(id);
    Step(id);
    return this;
}

void CPoolRunTimeWnd::Step(int command) {
    const int index = m_pList->GetSelectedIndex();
    CColumnListRow* row = m_pList->GetRow(index);
    CPoolCircuitEntry* circuit = GetCircuit(index);
    if (!row || !circuit || !IsRowUsable(row)) return;
    int minutes = circuit->m_wRunTime;
    if (command == kCmdMore) {
        // 14 goes to 15, then 30. From 1425 the step reaches 1440, a whole day, which becomes
        // kDontStop.
        minutes += minutes < kFineSteps ? 1 : kFineSteps;
        if (minutes >= kMaxMinutes) minutes = kDontStop;
    } else {
        // Brings kDontStop (1620) back into the range first, so one step down from it gives 1440 -
        // 15 = 1425. At 15 the step is one minute, to 14, and 1 stays 1.
        minutes = std::min(minutes, kMaxMinutes);
        minutes -= minutes <= kFineSteps ? 1 : kFineSteps;
        minutes = std::max(minutes, 1);
    }
    m_pModel->SetRunTime(circuit, m_pModel->m_nControllerID, minutes);
    // Read back from the circuit, so the row shows what the model kept.
    row->SetCell(1, RunTimeText(circuit->m_wRunTime));
    row->MarkDirty();
    UpdateUsability();
    m_pList->Invalidate();
}

// The record may reach this window's sink alone: the model takes the minutes (without sending
// them back) before the row shows them.
void CPoolRunTimeWnd::OnMessage(CQMMSG* record) {
    if (record->MessageID() != pool::kMsgRunTimeChanged) return;
    std::int32_t id = 0;
    std::int32_t minutes = 0;
    // The circuit's id comes first, then the minutes; a record too short for both changes nothing.
    if (!ReadInt(record, id) || !ReadInt(record, minutes)) return;
    CPoolCircuitEntry* circuit = m_pModel->FindCircuit(id);
    if (!circuit) return;
    // Step passes the controller's id here; the -1 marks a change that came from outside.
    m_pModel->SetRunTime(circuit, -1, minutes);
    for (int i = 0; i < m_pList->GetCount(); ++i) {
        // A circuit left out of the list matches no row, and then just the model changes.
        if (GetCircuit(i) != circuit) continue;
        m_pList->SelectIndex(i, 1);
        m_pList->GetRow(i)->SetCell(1, RunTimeText(circuit->m_wRunTime));
        m_pList->GetRow(i)->MarkDirty();
    }
    m_pList->Invalidate();
}

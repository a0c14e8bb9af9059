/*
 * Lists the zones with their manual run times and lets the user start, stop and retime the
 * selected one. A timer asks for the list, and OnMessage rebuilds the rows only when the reply
 * differs from them. The controller state arrives through SetControllerState; rows and the start
 * button are usable only while it is kManual. A command sends its message and then changes the
 * row's own copy, so the display does not wait for the next reply.
 */
#include "brevant/pages/irrigation/manualzonewnd.h"

#include <algorithm>
#include <vector>

#include "brevant/pages/irrigation/irrigationmessages.h"
#include "brevant/pages/irrigation/manualzoneitem.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmserver.h"
#include "common/qmtimespan.h"
#include "common/serversend.h"

namespace {

constexpr int kBandHeight = 50;
constexpr int kStartWidth = 150;
constexpr int kRowButtonWidth = 100;

CQMString ShortSpan(int seconds) { return CQMTimeSpan(0, 0, 0, seconds, 0).ShortText(); }

}  // namespace

CManualZoneWnd::CManualZoneWnd(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {
    CQMRect client = GetClientRect();
    CQMRect band = client.BreakOffTop(kBandHeight, 0);
    m_pStartButton = new CQM3DButton(this, band.BreakOffRight(kStartWidth, 0), kCmdStartStop);
    m_pStartButton->SetText(CQMString("Start", "Irrigation"), 0, 0);
    // Stays disabled until UpdateStartButton finds manual mode and a selected row.
    m_pStartButton->SetSelfEnabled(0);
    m_pStartButton->Enable(0, 0);
    AddChild(m_pStartButton);
    band.BreakOffLeft(CTheme::CurrentMetric(39), 0);
    auto* title = new CTextLabel(this, band, CQMString("Manual Zone Operation", "Irrigation"));
    title->SetFontSize(CTheme::CurrentMetric(4));
    AddChild(title);

    m_pList = new CManualZoneList(this, client, 2, kCmdList);
    m_pList->SetColumnTitle(0, CQMString("Zone Name", "Irrigation"));
    m_pList->SetColumnTitle(1, CQMString("Manual-Mode Run Time", "Irrigation"));
    m_pList->SetTextHeight(20);
    m_pList->SetFontSize(18);
    m_pList->SetRowHeight(40);
    m_pList->SetRowButtonWidth(kRowButtonWidth);
    m_pList->AddRowButton(CQMString("MAIN\\96PT\\TRANSPORT\\RIGHT"), 0, CQMString("More Time", "Irrigation"),
                          kCmdMoreTime, 0, 0, 0, 0x7FFF)->SentByTap();
    m_pList->AddRowButton(CQMString("MAIN\\96PT\\TRANSPORT\\LEFT"), 0, CQMString("Less Time", "Irrigation"),
                          kCmdLessTime, 0, 0, 1, 0x7FFF)->SentByTap();
    m_pList->SetColumnWidth(0, 1);
    m_pList->SetColumnWidth(1, 1);
    AddChild(m_pList);

    // The list has to exist by now, as OnMessage uses it unchecked.
    if (CQMServer* server = GetServer()) server->AddSink(this);
    RequestZones();
    SetTimer(kPollMs);
}

CManualZoneWnd::~CManualZoneWnd() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

// Without a main window nothing counts as blocked.
bool CManualZoneWnd::IsBlocked() { return g_pMainWnd && g_pMainWnd->IsWindowBlocked(this); }

// The reply comes under a different number, kMsgManualZoneList.
void CManualZoneWnd::RequestZones() {
    CQMMSG request(ID(), irrigation::kMsgManualZones);
    SendToServer(request);
}

// The timer keeps running while the window is blocked, so requests resume by themselves
// afterwards.
void CManualZoneWnd::OnTimer() {
    if (!IsBlocked()) RequestZones();
}

CManualZoneRow* CManualZoneWnd::SelectedRow() const { return static_cast<CManualZoneRow*>(m_pList->GetSelectedItem()); }

void CManualZoneWnd::RedrawList() {
    if (IsOnScreen()) m_pList->Invalidate();
}

// A reply that shows the zones as they are leaves the list alone, so that a countdown does not
// rebuild it under the user's finger.
void CManualZoneWnd::OnMessage(CQMMSG* record) {
    // A rebuild would replace rows the list is tracking or animating. The reply is dropped whole,
    // since a later poll brings the zones again.
    if (record->MessageID() != irrigation::kMsgManualZoneList || IsBlocked() || m_pList->IsTracking() ||
        m_pList->IsAnimating())
        return;
    const int scrollPos = m_pList->GetScrollPos();
    const int selected = m_pList->GetSelectedIndex();
    int dropped = 0;
    std::vector<CManualZoneItem> zones;
    // An unreadable reply keeps the old rows.
    if (!record->GetInt(&dropped) || !ReadManualZones(record, zones)) {
        RedrawList();
        return;
    }
    // The sizes are compared first, and same ends the loop at once when they differ, so the index
    // into zones stays in range.
    bool same = static_cast<int>(zones.size()) == m_pList->GetCount();
    for (int i = 0; same && i < m_pList->GetCount(); ++i) same = m_pList->GetZoneRow(i)->zone == zones[static_cast<std::size_t>(i)];
    if (same) return;

    m_pList->RemoveAll(0);
    for (const CManualZoneItem& zone : zones) {
        auto* row = new CManualZoneRow(m_pList->GetCount(), zone);
        row->enabled = m_nControllerState == irrigation::kManual;
        row->SetCell(0, zone.name);
        m_pList->AddItem(row);
    }
    // The selection returns by its place in the list, not by zone id.
    if (selected >= 0) m_pList->SelectIndex(selected, 0);
    m_pList->Layout();
    m_pList->SetScrollPos(scrollPos);
    // The new rows hold only their names so far; this fills in column 1.
    ShowRunTimes();
    UpdateStartButton();
}

void CManualZoneWnd::ShowRunTimes() {
    for (int i = 0; i < m_pList->GetCount(); ++i) {
        CManualZoneRow* row = m_pList->GetZoneRow(i);
        row->SetCell(1, ShortSpan(row->zone.manualSeconds));
    }
    RedrawList();
}

void CManualZoneWnd::UpdateStartButton() {
    const bool manual = m_nControllerState == irrigation::kManual;
    for (int i = 0; i < m_pList->GetCount(); ++i) m_pList->GetZoneRow(i)->enabled = manual;
    CManualZoneRow* row = SelectedRow();
    const bool usable = manual && row;
    // Testing usable first keeps a null row from being read.
    const char* text = usable && row->zone.running >= 1 ? "Stop" : "Start";
    m_pStartButton->SetText(CQMString(text, "Irrigation"), 0, 0);
    m_pStartButton->SetSelfEnabled(usable);
    m_pStartButton->Enable(usable, 0);
    if (IsOnScreen()) m_pStartButton->Invalidate();
}

int CManualZoneWnd::OnCommand(int id, int fromChild) {
    // The list's own command: the selected row may be another one now, so the button has to be set
    // again.
    if (id == kCmdList) {
        UpdateStartButton();
        return 1;
    }
    if (id != kCmdStartStop && id != kCmdMoreTime && id != kCmdLessTime) return CQMWindow::OnCommand(id, fromChild);
    CManualZoneRow* row = SelectedRow();
    if (!row) return 1;
    CManualZoneItem& zone = row->zone;
    if (id == kCmdStartStop) {
        // An idle zone with 600 manual seconds sends 600 to start; a running one sends 0 to stop.
        // With 0 manual seconds an idle zone also sends 0 and stays idle.
        const int seconds = zone.running < 1 ? zone.manualSeconds : 0;
        CQMMSG record = IntRecord(0, irrigation::kMsgManualRun, {zone.id, seconds});
        SendToServer(record);
        // Turns the button to "Stop" or "Start" at once. A later reply that agrees on whether the
        // zone runs compares equal and causes no rebuild.
        zone.running = seconds;
        ShowRunTimes();
        UpdateStartButton();
        return 1;
    }
    const int step = id == kCmdMoreTime ? CManualZoneItem::kStepSeconds : -CManualZoneItem::kStepSeconds;
    // More Time takes 7980 to 8000, not 8040, and Less Time takes 30 to 0. One step down from the
    // top gives 7940.
    const int seconds = std::clamp(zone.manualSeconds + step, 0, CManualZoneItem::kMaxSeconds);
    CQMMSG record = IntRecord(0, irrigation::kMsgManualTime, {zone.id, seconds});
    SendToServer(record);
    zone.manualSeconds = seconds;
    row->SetCell(1, ShortSpan(seconds));
    row->MarkDirty();
    RedrawList();
    return 1;
}

// Commands are offered to this window's OnCommand first; the base class gets those it returns 0
// for.
CQMWindow* CManualZoneWnd::SendCommand(int id) {
    if (OnCommand(id, 1)) return this;
    return CQMWindow::SendCommand(id);
}

void CManualZoneWnd::SetControllerState(int state) {
    // Only a step into or out of kManual matters. The status view calls this with each status it
    // reads, and going from off to a running program just stores the state. It is stored before
    // UpdateStartButton, which works from it.
    const bool changed = (m_nControllerState == irrigation::kManual) != (state == irrigation::kManual);
    m_nControllerState = state;
    if (!changed) return;
    UpdateStartButton();
    RedrawList();
}

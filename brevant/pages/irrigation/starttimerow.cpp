/*
 * Edits one start time in place. Arrow and radio commands both end in Handle, which changes the
 * start time, reports kCmdChanged upwards and rewrites the time label. The row also listens to the
 * start time as a sink, and NotifyState then refreshes the radio and label from it. m_bChanged
 * remembers an edit for the destructor.
 */
#include "brevant/pages/irrigation/starttimerow.h"

#include "brevant/pages/irrigation/holdrepeat.h"
#include "brevant/pages/irrigation/irrigationstarttime.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmradio.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kRadioWidth = 180;
constexpr int kTimeWidth = 175;
constexpr int kArrowsWidth = 100;
constexpr int kCentred = 0x12;
constexpr int kKinds = 3;

}  // namespace

CStartTimeRow::CStartTimeRow(CQMWindow* parent, const CQMRect& rect, CIrrigationStartTime& startTime)
    : CQMWindow(parent, rect, kKindPlain), m_startTime(startTime) {
    const int font = CTheme::CurrentMetric(7);
    CQMRect area = GetClientRect();
    // Pieces are cut from the right, so the row reads name, kind radio, gap, time and arrows from
    // left to right; the name gets whatever width is left.
    auto* arrows = new CButtonStrip(this, area.BreakOffRight(kArrowsWidth, 0), 2, 0);
    m_pDown = arrows->AddButton(0, 2, kCmdDown, CQMString("MAIN\\96PT\\TRANSPORT\\DOWN"), 0, CQMString(""));
    m_pUp = arrows->AddButton(1, 2, kCmdUp, CQMString("MAIN\\96PT\\TRANSPORT\\UP"), 0, CQMString(""));
    irrigation::SetHoldRepeat(m_pDown);
    irrigation::SetHoldRepeat(m_pUp);
    AddChild(arrows);

    m_pTimeLabel = new CTextLabel(this, area.BreakOffRight(kTimeWidth, 0), m_startTime.FormatOffset(0));
    m_pTimeLabel->SetFontSize(font);
    m_pTimeLabel->SetTextFormat(kCentred);
    AddChild(m_pTimeLabel);
    area.BreakOffRight(CTheme::CurrentMetric(39), 0);

    m_pKindRadio = new CQMRadio(this, area.BreakOffRight(kRadioWidth, 0), kCmdKind, kKinds, 0);
    for (int k = 0; k < kKinds; ++k) m_pKindRadio->SetItemText(k, CScheduleTime::KindName(k));
    m_pKindRadio->FitFonts();
    // A kind outside 0 to 2 selects nothing (-1) instead of indexing past the radio's items.
    m_pKindRadio->SetSelection(m_startTime.GetKind() >= 0 && m_startTime.GetKind() < kKinds ? m_startTime.GetKind() : -1, 0);
    AddChild(m_pKindRadio);

    auto* name = new CTextLabel(this, area, m_startTime.GetName());
    name->SetFontSize(font);
    AddChild(name);

    // Listening starts last because NotifyState uses the radio and the label, which must exist by
    // then.
    m_startTime.AddSink(this);
}

CStartTimeRow::~CStartTimeRow() {
    // The sink goes first, so a notice set off by Commit cannot reach a row that is being
    // destroyed.
    m_startTime.RemoveSink(this);
    if (m_bChanged) m_startTime.Commit();
}

// The radio reports through the row's command passing, the arrows through its handler.
CQMWindow* CStartTimeRow::SendCommand(int id) {
    // Commands the row does not know travel on to its parent.
    if (Handle(id)) return this;
    return CQMWindow::SendCommand(id);
}

int CStartTimeRow::OnCommand(int id, int) { return Handle(id) ? 1 : 0; }

bool CStartTimeRow::Handle(int id) {
    if (id == kCmdUp || id == kCmdDown) {
        m_startTime.Adjust(id == kCmdUp ? kStepMinutes : -kStepMinutes, 1);
    } else if (id == kCmdKind) {
        const int kind = m_pKindRadio->GetSelection();
        // A new kind drops the old time: Sunrise and Sunset begin at offset 0, Clock at
        // kClockDefault. No selection (-1) is passed on as it is, also with the clock default.
        m_startTime.Set(kind, kind == CScheduleTime::kClock || kind < 0 || kind >= kKinds ? kClockDefault : 0);
        m_startTime.Commit();
    } else {
        return false;
    }
    // The qualified call goes straight to the base class, past this row's own override and Handle.
    CQMWindow::SendCommand(kCmdChanged);
    m_pTimeLabel->SetText(m_startTime.FormatOffset(0), 0, IsOnScreen());
    m_bChanged = 1;
    return true;
}

int CStartTimeRow::NotifyState(int item, int flags) {
    // Notices for other items or with other flags are accepted but change nothing here.
    if (item != m_startTime.GetID() || flags != CIrrigationStartTime::kChanged) return 1;
    const int kind = m_startTime.GetKind();
    m_pKindRadio->SetSelection(kind >= 0 && kind < kKinds ? kind : -1, 0);
    m_pTimeLabel->SetText(m_startTime.FormatOffset(0), 0, IsOnScreen());
    if (IsOnScreen()) m_pKindRadio->Invalidate();
    return 1;
}

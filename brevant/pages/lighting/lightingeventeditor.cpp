/*
 * Lets the user change one schedule event and passes the changes on to it. Commands arrive through
 * OnCommand with a repeat count or through SendCommand, and both end in Handle, which acts on the
 * event and refreshes the time label. A changed time is also reported upward with kCmdTimeChanged.
 * The command list follows another path: the event notifies its sinks, and NotifyState then
 * refills the list. The event is borrowed, so the editor adds itself as a sink on showing it and
 * removes itself on destruction.
 */
#include "brevant/pages/lighting/lightingeventeditor.h"

#include <algorithm>

#include "brevant/pages/lighting/lightingcommandlist.h"
#include "brevant/pages/lighting/lightingcommandpicker.h"
#include "brevant/pages/lighting/lightingscheduleevent.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmradio.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/localstring.h"

namespace {

constexpr int kKinds = 3;
constexpr int kArrowSlots = 4;
constexpr int kArrowIconOption = 51;
constexpr int kCentred = 18;
constexpr int kDividerHeight = 3;
constexpr int kFooterSlots = 5;
constexpr int kMaxPad = 4;
// The arrows repeat every 50 ms at first and speed up to every 20 ms.
constexpr int kRepeatFirstMs = 50;
constexpr int kRepeatFastestMs = 20;
constexpr int kSpeedUpDelayMs = 200;
constexpr int kSpeedUpMs = 500;

// The theme's spacing, but no more than 4, so that wide theme spacing cannot eat up the 60 high
// bands.
int Pad() { return std::min(CTheme::CurrentMetric(39), kMaxPad); }

CQM3DButton* FooterButton(CQMWindow* parent, const CQMRect& rect, int command, const char* text, const char* icon) {
    auto* button = new CQM3DButton(parent, rect, command);
    button->SetIcon(CQMString(icon), -1);
    button->SetText(LoadLocalString(text, "Lighting", 1), 0, 0);
    parent->AddChild(button);
    return button;
}

}  // namespace

CLightingEventEditor::CLightingEventEditor(CQMWindow* parent, const CQMRect& rect, CLightingScheduleEvent* event)
    : CQMWindow(parent, rect, kKindPlain), m_pEvent(event) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    CQMRect r = GetClientRect();
    // The bands are cut off one after another and the list gets what is left. Of a client height
    // of 400, two bands of 60 and two dividers of 3 leave 274 before the inset.
    BuildHeader(r.BreakOffTop(kBandHeight, 0));
    AddChild(new CDividerWnd(this, r.BreakOffTop(kDividerHeight, 0), 1));
    BuildFooter(r.BreakOffBottom(kBandHeight, 0));
    AddChild(new CDividerWnd(this, r.BreakOffBottom(kDividerHeight, 0), 1));
    r.Inset(1, 1);
    m_pList = new CLightingCommandList(this, r, kCmdRowSelected);
    AddChild(m_pList);
    // Comes last, since it writes to the label, the radio and the list made above.
    ShowEvent();
}

CLightingEventEditor::~CLightingEventEditor() {
    // The event can outlive this editor, as when another tab is chosen; without this it would go
    // on notifying a deleted sink.
    if (m_pEvent) m_pEvent->RemoveSink(this);
}

void CLightingEventEditor::BuildHeader(CQMRect band) {
    const int pad = Pad();
    // The left half holds the kinds; what remains in the band goes to the arrows and the time.
    CQMRect kinds = band.BreakOffLeft(band.width / 2, 0);
    kinds.Inset(pad, pad);
    band.Inset(pad, pad);
    m_pKind = new CQMRadio(this, kinds, kCmdKind, kKinds, 0);
    m_pKind->SetCornerRadius(CTheme::CurrentMetric(9));
    for (int k = 0; k < kKinds; ++k) m_pKind->SetItemText(k, CScheduleTime::KindName(k));
    m_pKind->FitFonts();
    AddChild(m_pKind);

    auto* arrows = new CButtonStrip(this, band, kArrowSlots, 0);
    m_pEarlier = arrows->AddButton(0, kArrowSlots, kCmdEarlier, CQMString("MAIN\\96PT\\TRANSPORT\\LEFT"),
                                   kArrowIconOption, CQMString(""));
    m_pLater = arrows->AddButton(kArrowSlots - 1, kArrowSlots, kCmdLater, CQMString("MAIN\\96PT\\TRANSPORT\\RIGHT"),
                                 kArrowIconOption, CQMString(""));
    for (CQM3DButton* arrow : {m_pEarlier, m_pLater}) {
        // The steps come here with their count; the release stores the time.
        arrow->SetOwner(this);
        arrow->SetCommands(kNoCommand, kCmdArrowReleased);
        arrow->SetAutoRepeat(1);
        arrow->SetRepeatRate(kRepeatFirstMs, kRepeatFastestMs, kSpeedUpDelayMs, kSpeedUpMs);
    }
    AddChild(arrows);
    CQMRect time = arrows->GetButtonRect(1, kArrowSlots);
    // The label covers the two middle slots between the arrows. With slot 1 starting at 100 and
    // slot 2 ending at 299 it is 200 wide.
    time.width = arrows->GetButtonRect(2, kArrowSlots).Right() - time.x + 1;
    // The slot rectangles are relative to the strip, but the label is a child of the editor, so
    // the strip's position is added.
    time.Translate(arrows->GetLeft(), arrows->GetTop());
    m_pTime = new CTextLabel(this, time);
    m_pTime->SetFontSize(m_pLater->GetFontSize());
    m_pTime->SetTextFormat(kCentred);
    AddChild(m_pTime);
}

void CLightingEventEditor::BuildFooter(CQMRect band) {
    const int pad = Pad();
    // Add and Test take the first two fifths and Remove the last one. In a band 500 wide they
    // start at 0, 100 and 400, and the two fifths between stay empty.
    const int w5 = band.width / kFooterSlots;
    CQMRect add = band.BreakOffLeft(w5, 0);
    CQMRect test = band.BreakOffLeft(w5, 0);
    CQMRect remove = band.BreakOffRight(w5, 0);
    add.Inset(pad, pad);
    test.Inset(pad, pad);
    // Both buttons are inset by the pad, which would put two pads between them; the shift leaves
    // one.
    test.Translate(-pad, 0);
    remove.Inset(pad, pad);
    m_pAdd = FooterButton(this, add, kCmdAdd, "Add", "MAIN\\96PT\\TRANSPORT\\LIST_PLUS");
    m_pTest = FooterButton(this, test, kCmdTest, "Test", "MAIN\\96PT\\TRANSPORT\\PLAY");
    m_pRemove = FooterButton(this, remove, kCmdRemove, "Remove", "MAIN\\96PT\\TRANSPORT\\DELETE");
    m_pRemove->Enable(0, 0);
}

void CLightingEventEditor::ShowEvent() {
    if (!m_pEvent) return;
    m_pTime->SetText(m_pEvent->TimeText(), 0, 0);
    const int kind = m_pEvent->GetKind();
    // A kind outside 0 to 2 selects nothing, and Handle ignores a selection below 0.
    m_pKind->SetSelection(kind >= 0 && kind < kKinds ? kind : -1, 0);
    FillCommands();
    // Done only for an event that is not null, so NotifyState can rely on m_pEvent when it calls
    // FillCommands.
    m_pEvent->AddSink(this);
}

void CLightingEventEditor::FillCommands() {
    // The row that Remove referred to may be gone after the refill, so the button stays off until
    // kCmdRowSelected arrives again.
    m_pRemove->Enable(0, 0);
    m_pList->Fill(m_pEvent->GetCommands());
}

int CLightingEventEditor::OnCommand(int id, int count) { return Handle(id, count) ? 1 : 0; }

CQMWindow* CLightingEventEditor::SendCommand(int id) {
    if (Handle(id, 1)) return this;
    return CQMWindow::SendCommand(id);
}

// The first switch only decides whether the id belongs to the editor. Without an event its own
// commands are thus still taken as handled and not passed on to the base class.
bool CLightingEventEditor::Handle(int id, int count) {
    switch (id) {
        case kCmdLater:
        case kCmdEarlier:
        case kCmdArrowReleased:
        case kCmdKind:
        case kCmdTest:
        case kCmdRemove:
        case kCmdRowSelected:
        case kCmdAdd: break;
        default: return false;
    }
    if (!m_pEvent) return true;
    switch (id) {
        case kCmdLater: MoveTime(count); break;
        // The count carries the repeats: a count of 3 here moves the time by -45 minutes.
        case kCmdEarlier: MoveTime(-count); break;
        // While the arrow is held, MoveTime only adjusts the event; this single save on release
        // stores the final time.
        case kCmdArrowReleased: m_pEvent->SaveIfModified(); break;
        case kCmdKind:
            if (m_pKind->GetSelection() < 0) break;
            m_pEvent->SetKind(m_pKind->GetSelection());
            // An offset a clock time leaves behind must not go out of range.
            m_pEvent->Clamp();
            // Saved after the clamp, so the time that is stored is the one the label then shows.
            m_pEvent->Save();
            m_pTime->SetText(m_pEvent->TimeText(), 0, IsOnScreen());
            CQMWindow::SendCommand(kCmdTimeChanged);
            break;
        case kCmdTest: m_pEvent->Test(); break;
        case kCmdRemove: {
            const int row = m_pList->GetSelectedIndex();
            if (row < 0) break;
            m_pEvent->RemoveCommand(row);
            // The list is not touched here. It changes when the event reports kCommandsChanged to
            // NotifyState.
            m_pEvent->RequestCommands();
            break;
        }
        case kCmdRowSelected: m_pRemove->Enable(1, IsOnScreen()); break;
        case kCmdAdd: OpenPicker(); break;
        default: break;
    }
    return true;
}

void CLightingEventEditor::MoveTime(int steps) {
    m_pEvent->Adjust(kStepMinutes * steps, 0);
    m_pTime->SetText(m_pEvent->TimeText(), 0, IsOnScreen());
    // Calls the base class directly, past the editor's own override. CLightingEventStrip handles
    // the same number as kCmdRedraw and rebuilds its tabs, so their times stay in step.
    CQMWindow::SendCommand(kCmdTimeChanged);
}

void CLightingEventEditor::OpenPicker() {
    if (!g_pMainWnd) return;
    const CQMRect place = g_pMainWnd->GetCenteredRect(CLightingCommandPicker::kWidth, CLightingCommandPicker::kHeight);
    // Handle has already turned away a null event, so the dereference holds for the kCmdAdd path.
    auto* picker = new CLightingCommandPicker(g_pMainWnd, place, *m_pEvent);
    g_pMainWnd->OpenPopup(picker, place, m_pList->GetScreenRect(), 1);
}

int CLightingEventEditor::NotifyState(int, int flags) {
    // Compared for equality, not as a bit: a notification with a further flag set is passed over.
    if (flags != CLightingScheduleEvent::kCommandsChanged) return 1;
    FillCommands();
    if (IsOnScreen()) Invalidate();
    return 1;
}

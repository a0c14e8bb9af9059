#include "brevant/ui/textentrypopup.h"

#include <algorithm>

#include "brevant/ui/entryfieldwnd.h"
#include "brevant/ui/keyboardwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/textlistwnd.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

COLORREF ThemeColour(int i) { return g_pTheme ? g_pTheme->Colour(i) : 0; }
int ThemeMetric(int i) { return g_pTheme ? g_pTheme->Metric(i) : 0; }

constexpr int kCancelHeight = 50;
constexpr COLORREF kCancelTint = 0xFF;
constexpr int kFieldStyle = 0x4;
constexpr int kRenameRowHeight = 80;

}  // namespace

CTextEntryPopup::CTextEntryPopup(CQMWindow* parent, const CQMRect& rect, const CQMString& title,
                                 CListTextItem* target, int commandId, CQMWindow* commandWindow)
    : CPopupWnd(parent, rect, title),
      m_nCommandId(commandId),
      m_pTarget(target),
      m_pCommandWindow(commandWindow),
      m_dwCreated(platform::TickCount()) {
    const int gap = ThemeMetric(39);
    auto* panel = new CRRegionWnd(this, {0, 0, m_width, m_height}, CRRegionWnd::kStyleAll);
    AddChild(panel);
    CQMRect rest = panel->GetOuterRect();
    rest.Inset(0, gap);
    CQMRect keys = rest.BreakOffBottom(kKeyboardHeight, 0);
    keys.Inset(gap, gap);
    CQMRect field = rest.BreakOffRight(kFieldWidth, 0);
    const int cancelWidth = (m_width - m_width / 7) / 12;
    CQMRect cancel = rest.BreakOffLeft(cancelWidth, 0);
    cancel.Translate(gap, 0);
    cancel.CenterDownTo(cancelWidth, kCancelHeight);
    CQM3DButton* cancelButton = panel->AddIconButton(cancel, kCommandCancel, u"MAIN\\96PT\\TRANSPORT\\DELETE", 1);
    cancelButton->SetTint(kCancelTint);
    field.CenterDownTo(kFieldWidth, ThemeMetric(4) * 150 / 100);
    m_pField = new CEntryFieldWnd(panel, field, m_pTarget ? m_pTarget->GetText() : CQMString(u""), kCommandDone,
                                  kNoCommand, -1);
    m_pField->SetTextColor(ThemeColour(3));
    CTextLabel* label = CreateLabelAligned(rest, m_strText, ThemeMetric(4), 1);
    label->SetTextColor(m_pField->GetTextColor());
    m_pField->SetFontSize(label->GetFontSize());
    m_pField->SetStyle(kFieldStyle, 1);
    panel->AddChild(new CKeyboardWnd(panel, keys, m_pField, CQMString("OK", "")));
    panel->AddChild(m_pField);
}

void CTextEntryPopup::BeginEdit() {
    m_pField->Activate();
    m_pField->Invalidate();
}

CQMWindow* CTextEntryPopup::SendCommand(int id) {
    // The field may report its end twice; the first report decides.
    if (id == kCommandDone && m_nResult == kEditing) {
        SetFocusWnd(nullptr);
        if (m_pField->IsCancelled()) {
            m_nResult = kCancelled;
        } else {
            if (m_pTarget) m_pTarget->SetText(m_pField->GetText());
            m_nResult = kAccepted;
        }
    } else if (id == kCommandCancel) {
        SetFocusWnd(nullptr);
        if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
    }
    return this;
}

int CTextEntryPopup::OnIdle(int busy) {
    if (m_dwTimeout && TicksSince(m_dwCreated) > m_dwTimeout) {
        if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
        return -1;
    }
    busy = CQMWindow::OnIdle(busy);
    if (busy == -1 || m_nResult == kEditing) return busy;
    // The close deletes this popup: what the command needs is read first.
    CQMWindow* commandWindow = m_pCommandWindow;
    const int commandId = m_nCommandId;
    const bool accepted = m_nResult == kAccepted;
    if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
    if (accepted && commandWindow) commandWindow->SendCommand(commandId);
    return -1;
}

bool OpenRenamePopup(CListWnd* list, int commandId, CQMWindow* commandWindow) {
    CListItem* item = list ? list->GetSelectedItem() : nullptr;
    if (!item || !g_pMainWnd) return false;
    CQMRect start = list->GetItemRect(item);
    start.Translate(list->ToScreenX(0), list->ToScreenY(0));
    const int grow = ThemeMetric(40);
    CQMRect place{0, start.y, g_pMainWnd->GetWidth(), kRenameRowHeight};
    place.Inset(0, -grow);
    place.height += CTextEntryPopup::kKeyboardHeight;
    const int bottom = g_pMainWnd->GetHeight();
    if (place.y + place.height - 1 > bottom) place.y = bottom - place.height + 1;
    auto* popup = new CTextEntryPopup(g_pMainWnd, place, CQMString("Rename Playlist", "Media"),
                                      dynamic_cast<CListTextItem*>(item), commandId, commandWindow);
    g_pMainWnd->OpenPopup(popup, place, start, 1);
    popup->BeginEdit();
    return true;
}

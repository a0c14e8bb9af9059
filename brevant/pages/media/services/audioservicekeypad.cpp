#include "brevant/pages/media/services/audioservicekeypad.h"

#include <algorithm>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/media/services/audioserviceitem.h"
#include "brevant/ui/entryfieldwnd.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/keyboardwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kInset = 2;
constexpr int kRowGrowth = 10;
constexpr int kCloseHeight = 50;
constexpr COLORREF kCloseTint = 0xFF;
constexpr int kFontMetric = 4;
constexpr int kTextColour = 3;

}  // namespace

CQMRect CAudioServiceKeypad::PlaceFor(int y, int h, int screenWidth, int screenHeight) {
    CQMRect place(0, y - kRowGrowth, screenWidth, h + 2 * kRowGrowth + kKeyboardHeight);
    if (place.y + place.height - 1 >= screenHeight) place.y += screenHeight - place.height - place.y;
    return place;
}

CAudioServiceKeypad::CAudioServiceKeypad(CQMWindow* mainWnd, const CQMRect& rect, const CQMString& title,
                                         CQMWindow* page, CAudioServiceItem* row)
    : CPopupWnd(mainWnd, rect, title), m_pPage(page), m_pRow(row) {
    SetPopupFlags(kFlagFrame);
    const int fontSize = CTheme::CurrentMetric(kFontMetric);
    CQMRect rest = GetClientRect();
    rest.Inset(kInset, kInset);
    const CQMRect keys = rest.BreakOffBottom(kKeyboardHeight, 0);
    const int w = m_width;
    CQMRect close = rest.BreakOffLeft((w - w / 7) / 12, 0);
    close.CenterDownTo(close.width, std::min(kCloseHeight, close.height));
    CQM3DButton* closeButton = AddIconButton(close, kCloseCommand, CQMString("MAIN\\96PT\\TRANSPORT\\DELETE"), 1);
    closeButton->SetFaceColor(BlendColorPercent(closeButton->GetFaceColor(), kCloseTint, 50));

    CQMRect fieldStrip = rest.BreakOffRight(w * 65 / 100, 0);
    fieldStrip.CenterDownTo(std::min(fieldStrip.width, kFieldMaxWidth), fontSize * 150 / 100);
    auto* region = new CRRegionWnd(this, fieldStrip, CRRegionWnd::kStyleAll);
    AddChild(region);
    m_pField = new CEntryFieldWnd(region, region->GetInnerRect(), CQMString(u""), kFieldCommand, kNoCommand, -1);
    m_pField->SetTextColor(CTheme::CurrentColour(kTextColour));
    m_pField->SetMasked(row && (row->GetFlags() & CAudioServiceItem::kMasked));
    region->AddChild(m_pField);

    CQMString label = title;
    label.TrimLeft(u" ");
    label.TrimLeft(u"\t");
    CTextLabel* caption = CreateLabelAligned(rest, label, fontSize, 0);
    caption->SetTextColor(m_pField->GetTextColor());
    CFontFitter fitter(this);
    fitter.AddWindow(caption);
    fitter.Apply(fontSize);
    m_pField->SetFontSize(caption->GetFontSize());
    AddChild(new CKeyboardWnd(this, keys, m_pField, CQMString("Go", "Media")));
}

void CAudioServiceKeypad::BeginEdit() {
    m_pField->Activate();
    m_pField->Invalidate();
}

int CAudioServiceKeypad::OnPenDown(int x, int y, int keyState) {
    // A tap outside closes the popup; the row it was for is no longer current.
    if (!HitTest(x, y) && m_pPage) m_pPage->SendCommand(kClearCommand);
    return CPopupWnd::OnPenDown(x, y, keyState);
}

CQMWindow* CAudioServiceKeypad::SendCommand(int id) {
    switch (id) {
    case kFinishedCommand:
        SetFocusWnd(nullptr);
        if (m_pRow && !m_pField->IsCancelled()) m_pRow->SetSearchText(m_pField->GetText());
        // The page closes this popup: nothing of it is touched after.
        if (m_pPage) m_pPage->SendCommand(kFinishedCommand);
        return nullptr;
    case kFieldCommand:
        m_bEntryFinished = true;
        break;
    case kCloseCommand:
        if (m_pPage) m_pPage->SendCommand(kClearCommand);
        if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
        return nullptr;
    case kIgnoredCommand:
        return this;
    default:
        break;
    }
    if (m_pPage) m_pPage->SendCommand(id);
    return this;
}

int CAudioServiceKeypad::OnIdle(int busy) {
    busy = CPopupWnd::OnIdle(busy);
    if (busy == -1 || !m_bEntryFinished) return busy;
    m_bEntryFinished = false;
    SendCommand(kFinishedCommand);
    return -1;
}

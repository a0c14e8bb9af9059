#include "brevant/ui/messagecountwnd.h"

#include <algorithm>

#include "brevant/ui/fontfitter.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/localstring.h"

namespace {

COLORREF ThemeColour(int i) { return g_pTheme ? g_pTheme->Colour(i) : 0; }

constexpr int kMaxCountSize = 70;
constexpr int kCaptionSize = 20;
constexpr int kCentred = 18;

}  // namespace

CMessageCountWnd::CMessageCountWnd(CQMWindow* parent, const CQMRect& rect, int layout)
    : CQMWindow(parent, rect, kKindPlain) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const CQMString newCaption = LoadLocalString("New", "Messaging", 1);
    const CQMString oldCaption = LoadLocalString("Old", "Messaging", 1);
    CQMRect area = GetClientRect();
    if (layout == kSideBySide) {
        const int u = std::min(m_width / 2, 200);
        const int a = u * 60 / 100;
        m_pFirst = CreateLabelAligned(area.BreakOffLeft(a, 0), u"", kMaxCountSize, 1);
        m_pNew = CreateLabelAligned(area.BreakOffLeft(u - a, 0), newCaption, kCaptionSize, 0);
        m_pSecond = CreateLabelAligned(area.BreakOffLeft(a, 0), u"", kMaxCountSize, 1);
        m_pOld = CreateLabelAligned(area.BreakOffLeft(u - a, 0), oldCaption, kCaptionSize, 0);
    } else {
        area.Inset(0, 1);
        CQMRect band = area.BreakOffBottom(area.height * 30 / 100, 0);
        const int countSize = area.height, captionSize = band.height;
        m_pFirst = CreateLabelAligned(area.BreakOffLeft(area.width / 2, 0), u"", countSize, 1);
        m_pSecond = CreateLabelAligned(area, u"", countSize, 1);
        m_pNew = CreateLabelAligned(band.BreakOffLeft(band.width / 2, 0), newCaption, captionSize, 1);
        m_pOld = CreateLabelAligned(band, oldCaption, captionSize, 1);
        m_pNew->SetTextFormat(kCentred);
        m_pOld->SetTextFormat(kCentred);
    }
    m_pFirst->SetTextColor(ThemeColour(71));
    m_pNew->SetTextColor(ThemeColour(71));
    m_pSecond->SetTextColor(ThemeColour(72));
    m_pOld->SetTextColor(ThemeColour(72));
}

void CMessageCountWnd::SetCounts(CMessageCountListener* listener, int first, int second, int animate) {
    if (!listener) return;
    CQMString a, b;
    a.Format(u"%d", first);
    b.Format(u"%d", second);
    listener->OnCounts(a, b, animate);
}

void CMessageCountWnd::OnCounts(const CQMString& first, const CQMString& second, int animate) {
    if (!IsShown() || (g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))) animate = 0;
    CFontFitter fitter(this);
    fitter.AddText(first, m_pFirst->GetClientRect());
    fitter.AddText(second, m_pSecond->GetClientRect());
    const int size = fitter.FitFont(true, true, std::min(m_pFirst->GetHeight(), kMaxCountSize));
    m_pFirst->SetFontSize(size);
    m_pSecond->SetFontSize(size);
    m_pFirst->SetText(first, 0, animate);
    m_pSecond->SetText(second, 0, animate);
}

CMessageCountBox::CMessageCountBox(CQMWindow* parent, const CQMRect& rect) : CMessageCountWnd(parent, rect, kStacked) {}

void CMessageCountBox::Draw(CQMDC* dc) {
    for (CTextLabel* label : {m_pFirst, m_pSecond, m_pNew, m_pOld}) label->Paint(dc, 0);
}

void CMessageCountBox::OnCounts(const CQMString& first, const CQMString& second, int animate) {
    CMessageCountWnd::OnCounts(first, second, 0);
    if (animate && IsOnScreen() && g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
}

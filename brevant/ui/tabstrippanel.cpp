/*
 * Lays out a tabbed view by breaking the strip, then the gap, off the client rectangle and giving
 * the rest to the content panel. SetTabs later fills the strip with one push button per list
 * entry, and ScaleStrip repeats the layout with another strip size. The strip and the content
 * panel may each be absent, so the methods test for them; the animation calls simply pass on to
 * the content panel.
 */
#include "brevant/ui/tabstrippanel.h"

#include <algorithm>
#include <memory>

#include "brevant/ui/choiceitem.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/theme.h"
#include "common/qmoblist.h"

namespace {

int Metric(int i) { return CTheme::CurrentMetric(i); }

// With metric 24 at 40, metric 2 at 2 and no extra this gives 40 + (2 + 0 + 3) * 2 = 50.
int ThemeStripSize(int extra) { return Metric(24) + (Metric(2) + extra + 3) * 2; }

}  // namespace

CTabStripPanel::CTabStripPanel(CQMWindow* parent, const CQMRect& rect, int radius, int stripSize, int makeStrip,
                               int sideColumnWidth, int extra, std::uint32_t layoutFlags)
    : CQMWindow(parent, rect, kKindPlain) {
    const COLORREF face = parent ? parent->GetFaceColor() : m_faceColor;
    m_faceColor = m_backColor = face;
    m_bOwnBackground = 0;
    m_nCornerRadius = radius < 0 ? Metric(9) : radius;
    if (stripSize <= 0) stripSize = ThemeStripSize(extra);

    const bool left = (layoutFlags & kLeftStrip) != 0;
    CQMRect w = GetClientRect();
    // Each break-off shortens w: a height of 480 with a 50-pixel strip on top leaves 428 for the
    // content after the gap.
    const CQMRect stripRect = left ? w.BreakOffLeft(stripSize, 0) : w.BreakOffTop(stripSize, 0);
    if (left)
        w.BreakOffLeft(kGap, 0);
    else
        w.BreakOffTop(kGap, 0);

    if (makeStrip) {
        // A virtual call from a constructor runs this class's own CreateStrip, even when a derived
        // class overrides it. The corner radius must be set by now, as CreateStrip reads it.
        m_pStrip = CreateStrip(stripRect, kFirstTabCommand, sideColumnWidth);
        AddChild(m_pStrip);
        const std::uint32_t flags = m_pStrip->GetStripFlags();
        m_pStrip->SetStripFlags(left ? flags & ~CScrollStrip::kInnerTopShadow : flags | CScrollStrip::kInnerTopShadow);
        m_pStrip->SetSide(left ? 2 : 0);
    }
    if (w.IsEmpty()) return;
    m_pContent = new CRRegionWnd(this, w, left ? CRRegionWnd::kStyleRight : CRRegionWnd::kStyleBottom);
    m_pContent->SetCornerRadius(m_nCornerRadius);
    m_pContent->SetShadowFlags(m_pContent->GetShadowFlags() & ~CRRegionWnd::kCastsShadow);
    AddChild(m_pContent);
}

CTabStripPanel::~CTabStripPanel() = default;

CScrollStrip* CTabStripPanel::CreateStrip(const CQMRect& rect, int firstCommandId, int sideColumnWidth) {
    auto* strip = new CScrollStrip(this, rect, firstCommandId, CQMString(""), sideColumnWidth, -1);
    strip->SetCornerRadius(m_nCornerRadius);
    return strip;
}

void CTabStripPanel::SetTabs(CQMObList* entries, int selectFirst, int fontSize, const COLORREF* textColour) {
    if (!entries) return;
    // Counted before the loop, because each RemoveHead shortens the list while the sections still
    // need the full number.
    const int n = entries->GetCount();
    CQMRect area;
    if (m_pStrip) m_pStrip->GetButtonArea(&area);
    const bool column = m_pStrip && (m_pStrip->GetSide() == 2 || m_pStrip->GetSide() == 3);
    CQMPushButton* first = nullptr;
    for (int i = 0; !entries->IsEmpty(); ++i) {
        // The pointer deletes the entry at the end of each pass, so the list is emptied even when
        // there is no strip. The cast is unchecked: the list may hold nothing but CChoiceItem
        // objects.
        std::unique_ptr<CChoiceItem> entry(static_cast<CChoiceItem*>(entries->RemoveHead()));
        if (!entry || !m_pStrip) continue;
        CQMRect r = column ? area.CreateYSection(i, n, 0) : area.CreateXSection(i, n, 0);
        // The last tab takes what the rounding left.
        if (i == n - 1) {
            // If three tabs share 100 pixels and start at 0, 33 and 66, the last one becomes 34
            // wide.
            if (column)
                r.height = area.y + area.height - r.y;
            else
                r.width = area.x + area.width - r.x;
        }
        // The entry's value becomes the tab's command, its third number adds button flags, and a
        // first number of 0 or more asks for the icon named by the second text.
        auto* button = new CQMPushButton(m_pStrip, r, entry->m_nValue);
        CScrollStrip::StyleButton(button);
        button->SetFlags(button->GetFlags() | static_cast<std::uint32_t>(entry->m_nThird));
        CQMString text(entry->m_strText);
        text.MakeUpper();
        button->SetText(text, 0, 0);
        if (entry->m_nFirst >= 0) button->SetIcon(entry->m_strSecondText, entry->m_nFirst);
        if (fontSize > 0) button->SetFontSize(fontSize);
        if (textColour) button->SetTextColor(*textColour);
        m_pStrip->AddButton(button);
        if (!first) first = button;
    }
    // A first button exists only when there is a strip, so the strip needs no test here.
    if (selectFirst && first) m_pStrip->SelectButton(first, 0, 0);
}

void CTabStripPanel::ScaleStrip(int percent) {
    CQMRect w = GetClientRect();
    // Starts from the theme's size without extra, not from the size given at construction. At 80
    // percent a size of 50 becomes 40, and the content begins at 42.
    const CQMRect band = w.BreakOffTop(ThemeStripSize(0) * percent / 100, 0);
    w.BreakOffTop(kGap, 0);
    if (m_pStrip) m_pStrip->SetRect(band);
    if (m_pContent) m_pContent->SetRect(w);
}

int CTabStripPanel::StripHeight() { return std::min(GetTopBarHeight(), kMaxStripHeight); }

// The result is still null when the panel was made without a strip and no window is given.
CQMWindow* CTabStripPanel::HookOr(CQMWindow* window) { return window ? window : m_pStrip; }

std::unique_ptr<CDIBDC> CTabStripPanel::SnapshotContent(int mode) {
    return m_pContent ? m_pContent->CreateSnapshot(mode) : nullptr;
}

void CTabStripPanel::AnimateContent(CDIBDC* a, CDIBDC* b, int mode, CQMWindow* window) {
    if (m_pContent) m_pContent->AnimateFlip(a, b, mode, HookOr(window));
}

void CTabStripPanel::AnimateContent(CDIBDC* a, CDIBDC* b, const CQMRect& area, int mode, CQMWindow* window) {
    if (m_pContent) m_pContent->AnimateCrossSlide(a, b, area, mode, HookOr(window));
}

void CTabStripPanel::StepContent(CQMWindow* a, CQMWindow* b, int mode, CQMWindow* window) {
    if (m_pContent) m_pContent->AnimateSlide(a, b, mode, HookOr(window));
}

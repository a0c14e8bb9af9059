#include "brevant/frame/groupstrip.h"

#include <algorithm>

#include "brevant/frame/groupbutton.h"
#include "brevant/frame/maintab.h"
#include "brevant/frame/maintabgroup.h"
#include "brevant/frame/maintabpage.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/theme.h"

namespace {

// Theme metric 27: the strip gets a frame instead of a line along its top.
constexpr int kFramedStrip = 0x8;
constexpr int kMinHighlight = 7;
constexpr int kHighlightBorder = 2;
constexpr std::uint8_t kTintAlpha = 0x60;

CQMRect Union(const CQMRect& a, const CQMRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.Right(), b.Right()) - left + 1, std::max(a.Bottom(), b.Bottom()) - top + 1};
}

}  // namespace

CGroupStrip::CGroupStrip(CMainTabPage* page, const CQMRect& rect, CMainTab* tab, int selectedGroup)
    : CQMWindow(page, rect, kKindPlain), m_pPage(page) {
    const int n = tab->GetGroupCount();
    if (n < 1) return;
    auto isWide = [&](int g) { return tab->GetGroup(g)->count > m_width / n / 20 - 1; };
    int k = n;
    for (int g = 0; g < n; ++g) k += isWide(g) ? 1 : 0;
    const int unit = m_width / k;
    CQMRect rest = GetClientRect();
    for (int g = 0; g < n; ++g) {
        const CQMRect place = g == n - 1 ? rest : rest.BreakOffLeft(isWide(g) ? 2 * unit : unit, 0);
        auto* button = new CGroupButton(this, place, tab, g);
        AddChild(button);
        m_buttons.push_back(button);
    }
    if (CGroupButton* selected = GetButton(selectedGroup)) m_highlight = ColumnOf(selected);
}

CGroupStrip::~CGroupStrip() = default;

CGroupButton* CGroupStrip::GetButton(int index) const {
    if (index < 0 || index >= GetButtonCount()) return nullptr;
    return m_buttons[index];
}

CQMRect CGroupStrip::ColumnOf(const CQMWindow* button) const {
    return {button->GetLeft(), 0, button->GetWidth(), m_height};
}

void CGroupStrip::SelectGroup(int index) {
    CGroupButton* button = GetButton(index);
    if (!button) return;
    m_pMotion = std::make_unique<CNavRectMove>(m_highlight, ColumnOf(button), kGlideMs);
    m_pPage->SelectGroup(index);
}

CDIBDC* CGroupStrip::GetBackground() {
    if (m_pBackground || m_width < 1 || m_height < 1) return m_pBackground.get();
    m_pBackground = std::make_unique<CDIBDC>(m_width, m_height, 0, 0, 0, 0);
    const CQMRect all = GetClientRect();
    m_pBackground->FillGradient(all, CTheme::CurrentColour(33), CTheme::CurrentColour(34), 1, nullptr);
    if (CTheme::CurrentMetric(27) & kFramedStrip)
        m_pBackground->DrawFrame(BlendColorPercent(CTheme::CurrentColour(30), CTheme::CurrentColour(31), 50), all);
    else
        m_pBackground->FillRect(CTheme::CurrentColour(4), 0, 0, m_width, 1);
    return m_pBackground.get();
}

CAlphaDIBDC* CGroupStrip::GetHighlightImage() {
    const int w = m_highlight.width;
    const int h = m_highlight.height;
    if (w < kMinHighlight || h < kMinHighlight) return nullptr;
    if (m_pHighlightImage && m_pHighlightImage->m_width == w && m_pHighlightImage->m_height == h)
        return m_pHighlightImage.get();
    m_pHighlightImage = std::make_unique<CAlphaDIBDC>(w, h, 0, 0, 0);
    m_pHighlightImage->FillGradient({0, 0, w, h}, CTheme::CurrentColour(24), CTheme::CurrentColour(25), 1, nullptr);
    // A lit border, and within it a tint through which the group's name and dots still read.
    m_pHighlightImage->FillAlpha(0xC0);
    m_pHighlightImage->FillAlphaRect({1, 1, w - 2, h - 2}, 0xFF);
    m_pHighlightImage->FillAlphaRect({kHighlightBorder, kHighlightBorder, w - 2 * kHighlightBorder,
                                      h - 2 * kHighlightBorder}, kTintAlpha);
    return m_pHighlightImage.get();
}

void CGroupStrip::Draw(CQMDC* dc) {
    if (CDIBDC* background = GetBackground()) dc->BltFrom(0, 0, background, 0, 0, m_width, m_height, 0);
}

void CGroupStrip::Paint(CQMDC* dc, int erase) {
    CQMWindow::Paint(dc, erase);
    if (!IsShown() || !dc) return;
    if (CAlphaDIBDC* image = GetHighlightImage())
        image->DrawInto(dc, m_highlight.x, m_highlight.y, 0, 0, m_highlight.width, m_highlight.height, 16);
}

void CGroupStrip::PaintOnScreen(const CQMRect& screenRect) {
    if (screenRect.IsEmpty()) return;
    CDIBDC image(screenRect.width, screenRect.height, screenRect.x, screenRect.y, 0, 0);
    Paint(&image, 1);
    CQMDC screen(this);
    CopyImageToScreen(screen, image, screenRect);
}

int CGroupStrip::OnIdle(int busy) {
    int result = CQMWindow::OnIdle(busy);
    if (!m_pMotion) return result;
    const CQMRect before = m_highlight;
    if (m_pMotion->Step(&m_highlight)) {
        CQMRect changed = Union(before, m_highlight);
        changed.Translate(ToScreenX(0), ToScreenY(0));
        PaintOnScreen(changed);
    }
    if (m_pMotion->IsDone()) m_pMotion.reset();
    return 1;
}

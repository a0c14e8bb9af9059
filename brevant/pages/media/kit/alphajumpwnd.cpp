/*
 * Stacks an up, an "A-Z" and a down button beside a divider and turns their commands into paging
 * or the letter popup. m_pPopup links the steps: OpenPopup sets it, the closed command clears it,
 * and the destructor uses it to close a popup that is still showing.
 */
#include "brevant/pages/media/kit/alphajumpwnd.h"

#include <algorithm>

#include "brevant/pages/media/kit/alphajumppopup.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/listwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {
constexpr int kDividerWidth = 3;
constexpr int kDividerStyle = 3;
constexpr std::uint32_t kButtonFlags = 8;
constexpr std::uint32_t kButtonStyle = 2049;
constexpr int kEdgeWidth = 2;
constexpr int kUpSymbol = 7;
constexpr int kDownSymbol = 8;
constexpr int kRadiusMetric = 9;
// The popup is at least this high: the two 40-pixel bands and the letters between.
constexpr int kPopupLeastHeight = 160;

void ShapeButton(CQM3DButton* button, int radius) {
    button->SetFlags(kButtonFlags);
    button->SetStyle(kButtonStyle, 1);
    button->SetShape(radius, kEdgeWidth, 0);
}
}  // namespace

CAlphaJumpWnd::CAlphaJumpWnd(CQMWindow* parent, CListWnd* list, const CQMRect& rect, int data)
    : CLetterIndexWnd(parent, list, rect, data) {
    CQMRect r = GetClientRect();
    auto* divider = new CDividerWnd(this, {r.x, r.y, kDividerWidth, r.height}, 0);
    divider->SetReserved1(kDividerStyle);
    AddChild(divider);
    r.x += kDividerWidth;
    r.width -= kDividerWidth;
    // The third is taken before the 1-pixel trim at top and bottom. From y = 0 and a height of
    // 300, up covers 1 to 101, A-Z 103 to 196 and down 198 to 298, with one free row between
    // neighbours.
    const int h3 = r.height / 3;
    r.y += 1;
    r.height -= 2;
    m_pUp = AddIconButton({r.x, r.y, r.width, h3 + 1}, kCommandUp, CQMString("MAIN\\96PT\\TRANSPORT\\UP"), 1);
    m_pUp->SetSymbol(kUpSymbol);
    ShapeButton(m_pUp, 0);
    m_pDown = AddIconButton({r.x, r.y + r.height - h3 - 1, r.width, h3 + 1}, kCommandDown,
                            CQMString("MAIN\\96PT\\TRANSPORT\\DOWN"), 1);
    m_pDown->SetSymbol(kDownSymbol);
    ShapeButton(m_pDown, std::max(0, CTheme::CurrentMetric(kRadiusMetric) - 1));
    r.y += h3 + 1 + 1;
    r.height -= 2 * (h3 + 1) + 2;
    m_pJump = AddTextButton(r, kCommandOpen, CQMString("A-Z"));
    ShapeButton(m_pJump, 0);
}

CAlphaJumpWnd::~CAlphaJumpWnd() {
    // The popup holds plain pointers to this window's jump button and counts, so it must close
    // while they still exist. The comparison leaves another window's popup alone.
    if (m_pPopup && g_pMainWnd && g_pMainWnd->GetPopupContent() == m_pPopup) g_pMainWnd->ClosePopup(1);
}

CQMWindow* CAlphaJumpWnd::SendCommand(int id) {
    switch (id) {
        case kCommandUp:
            if (m_pList) m_pList->PageUp();
            break;
        case kCommandDown:
            if (m_pList) m_pList->PageDown();
            break;
        case kCommandOpen: OpenPopup(); break;
        // Without this reset, OpenPopup would refuse to open a second time.
        case kCommandPopupClosed: m_pPopup = nullptr; break;
        default: break;
    }
    return nullptr;
}

void CAlphaJumpWnd::OpenPopup() {
    if (!g_pMainWnd || !m_pList || m_pPopup) return;
    // The popup takes pictures of the screen as it opens, so the button is first brought to rest
    // and repainted; otherwise a half-finished animation could be caught in them.
    m_pJump->StopAnimation();
    g_pMainWnd->InvalidateWindow(m_pJump);
    g_pMainWnd->UpdateScreen();
    const CQMRect button = m_pJump->GetScreenRect();
    CQMRect place{0, button.y, g_pMainWnd->GetWidth(), button.height};
    place.CenterUpTo(g_pMainWnd->GetWidth(), kPopupLeastHeight);
    const int first = m_pList->GetFirstVisibleIndex();
    const int last = m_pList->GetLastVisibleIndex();
    // Rows 20 to 29 in view give centre 24 and 10 visible rows, from which the popup lights the
    // span from row 19 to row 29.
    m_pPopup = new CAlphaJumpPopup(this, place, m_pJump, m_pList, m_counts, (first + last) / 2, last - first + 1);
    g_pMainWnd->OpenPopup(m_pPopup, place, button, 1);
}

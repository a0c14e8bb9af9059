// The top bar's drop-down strip of main tabs: made from the tab list and swapped with the bar
// panel (animated by SetBarMode, at once for the item menu and an opened item).
#include <memory>
#include <vector>

#include "brevant/frame/fadingtabstrip.h"
#include "brevant/frame/maintab.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/menupanel.h"
#include "brevant/frame/tabselectorpanel.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/scrollpanel.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kMoveLayer = 1;
constexpr int kFadeLayer = 5;
constexpr int kOpaque = 100;

}  // namespace

// Makes or deletes the strip; repeating a call with the same value does nothing. The strip leaves
// the child list before it is deleted, and the pointer is cleared because other methods test it to
// learn whether a strip exists.
void CTopBar::ShowTabStrip(int on) {
    if (!on) {
        if (!m_pTabStrip) return;
        RemoveChild(m_pTabStrip);
        delete m_pTabStrip;
        m_pTabStrip = nullptr;
        return;
    }
    if (m_pTabStrip) return;
    m_pTabStrip = new CTabSelectorPanel(this, {0, 0, m_width, Height() + StripExtraHeight()}, m_tabs, -1);
    m_pTabStrip->GetFadingStrip()->SelectIndex(0, 0, 0);
}

// Swaps the two windows at the top without animation. Either may be null, and the IsListed test
// keeps a window from being added twice.
void CTopBar::ShowBarChild(int mode) {
    CQMWindow* shown = mode == 1 ? static_cast<CQMWindow*>(m_pTabStrip) : m_pBarPanel;
    CQMWindow* hidden = mode == 1 ? static_cast<CQMWindow*>(m_pBarPanel) : m_pTabStrip;
    if (hidden) RemoveChild(hidden);
    if (shown && !IsListed(shown)) AddChild(shown);
}

void CTopBar::SelectStripTab(const CMainTab* tab, int animate) {
    if (!m_pTabStrip) return;
    CFadingTabStrip* strip = m_pTabStrip->GetFadingStrip();
    // Buttons are found by command, not by position: the tab at index 2 has the command
    // kFirstCommand + 2. A tab without a button leaves the highlight where it is.
    const int button = strip->IndexOfCommand(CTabSelectorPanel::kFirstCommand + IndexOfTab(tab));
    if (button >= 0) strip->SelectIndex(button, 0, animate);
}

CQMWindow* CTopBar::GetStripButtons() const { return m_pTabStrip ? m_pTabStrip->GetFadingStrip() : nullptr; }

bool CTopBar::ThemeHasTabStrip() { return g_pTheme && (g_pTheme->GetFlags() & kThemeTabStrip); }

// Animates the swap of bar and strip together with the window below, then sets the real positions.
// Everything moves as pictures; the windows themselves are placed after the run.
void CTopBar::SetBarMode(int mode) {
    if (mode == m_nBarMode) return;
    auto* main = static_cast<CMainWnd*>(GetParent());
    CQMWindow* lower = main->GetCurrentPage();
    // The later test wins: an open main menu panel moves in preference to the item menu panel, and
    // that in preference to the page.
    if (m_pItemMenuPanel) lower = m_pItemMenuPanel;
    if (m_pMainMenuPanel) lower = m_pMainMenuPanel;
    const int extra = StripExtraHeight();
    const int barHeight = Height();
    const int stripHeight = barHeight + extra;
    CQMRect area = main->GetPageRect();
    CAnimationSet set(GetScreenRect(), nullptr, nullptr, GetScreenRect(), 0);
    // Owns the pictures until the method ends, because the set is given plain pointers that must
    // stay valid through Run.
    std::vector<std::unique_ptr<CDIBDC>> images;
    if (lower) {
        CQMRect from = area;
        // Going back to the bar, the lower window starts where the strip had pushed it: with extra
        // 60 and a page area at y 40 it moves from 100 to 40.
        if (mode == 0) from.Translate(0, extra);
        images.push_back(main->CaptureWindow(lower));
        if (images.back())
            set.AddMoveBy(images.back().get(), {from.x, from.y, from.width, lower->GetHeight()}, 0,
                          mode == 0 ? -extra : extra, kMoveLayer, 0, 0);
    }
    if (m_pTabStrip) {
        // The window going leaves as it is on the screen; the one coming as the tree paints it.
        std::unique_ptr<CDIBDC> leaving = main->CaptureRect({0, 0, m_width, mode == 1 ? barHeight : stripHeight});
        ShowBarChild(mode);
        std::unique_ptr<CDIBDC> arriving = PaintedImage(main, {0, 0, m_width, mode == 1 ? stripHeight : barHeight});
        CAnimation* fade;
        if (mode == 1) {
            // The strip drops in from above the screen while the old bar is pushed down to the
            // strip's lower edge and fades out; the other branch plays the same moves backwards.
            set.AddMove(arriving.get(), {0, -stripHeight, m_width, stripHeight}, {0, 0, m_width, stripHeight},
                        kMoveLayer, 0, 0, kOpaque, kOpaque);
            fade = set.AddMove(leaving.get(), {0, 0, m_width, barHeight}, {0, stripHeight, m_width, barHeight},
                               kFadeLayer, 0, 0, kOpaque, 0);
        } else {
            set.AddMoveBy(leaving.get(), {0, 0, m_width, stripHeight}, 0, -stripHeight, kMoveLayer, 0, 0);
            fade = set.AddMove(arriving.get(), {0, stripHeight, m_width, barHeight}, {0, 0, m_width, barHeight},
                               kFadeLayer, 0, 0, 0, kOpaque);
        }
        fade->m_dwFlags |= CAnimation::kBlendOverLower;
        images.push_back(std::move(leaving));
        images.push_back(std::move(arriving));
    }
    set.Run();
    if (lower) {
        // Leaves the window where its picture stopped: lowered by extra under the strip, at the
        // page area's top under the bar.
        if (mode == 1) area.Translate(0, extra);
        lower->SetRect({area.x, area.y, area.width, lower->GetHeight()});
    }
    m_nBarMode = mode;
    // The set's last frame may fall short of the end by a step: the end is painted from the tree.
    main->InvalidateRect({0, 0, m_width, stripHeight}, 0);
    if (lower) main->InvalidateWindow(lower);
    main->UpdateScreen();
}

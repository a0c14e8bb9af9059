/*
 * Lays out a row of tiles, keeps its horizontal offset and runs its animations from idle time.
 * Tile rectangles, hit tests and visible positions are derived from m_nOffset, so the row moves by
 * changing that one number, at once or through an eased motion. Activation runs ComputeRow before
 * it clamps the offset, because the limits depend on the content width found there. Selection,
 * scroll bar and slide each have a motion slot that OnIdle steps and empties when done. Page
 * preparation and tile updates wait in OnIdle until the row stands still.
 */
#include "brevant/frame/tabviewhz.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/frame/maintab.h"
#include "brevant/frame/maintabgroup.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/topbar.h"
#include "brevant/ui/theme.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

constexpr int kTileHeightLimit = 200;
constexpr int kBottomRoom = 35;
constexpr int kFloorRise = 25;
constexpr int kScrollBarRoom = 48;
constexpr int kThumbMargin = 16;
constexpr std::uint32_t kIntoViewMs = 300;
constexpr std::uint32_t kFadeMs = 250;
constexpr std::uint32_t kViewIdleMs = 20;
constexpr int kPagePrepareMargin = 2;

int Metric(int i) { return CTheme::CurrentMetric(i); }

CMainWnd* MainWnd() { return dynamic_cast<CMainWnd*>(g_pMainWnd); }

}  // namespace

CTabViewHz::CTabViewHz(CQMWindow* parent, const CQMRect& rect, CMainTab* tab, const CMainTabGroup* group)
    : CTabView(parent, rect, tab, kHorizontal), m_nScrollBarLevel(Metric(29)) {
    const int mainHeight = g_pMainWnd ? g_pMainWnd->GetHeight() : 0;
    // A first estimate from the main window, since ComputeRow sets the real height on activation.
    // A 340-row window under a 44-row bar would give (340 - 44 - 36) / 2 = 130.
    m_nTileHeight = std::min(kTileHeightLimit, (mainHeight - CTopBar::Height() - 36) / 2);
    m_nFirstIndex = group ? group->first : 0;
    const int count = group ? group->count : tab->GetItemCount();
    for (int i = 0; i < count; ++i)
        if (CTabItem* item = tab->GetItem(m_nFirstIndex + i)) m_entries.push_back(item);
    // The width share is a percentage of the tile height: a share of 150 at height 200 makes a
    // tile 300 wide.
    for (CTabItem* item : m_entries) item->SetWidth(item->GetWidthShare() * m_nTileHeight / 100);
    // Positions count from the group's first item, so m_nFirstIndex must be set by now: current
    // item 7 in a group starting at 5 becomes position 2.
    SetSelected(tab->GetCurrentItemIndex() - m_nFirstIndex);
}

CTabViewHz::~CTabViewHz() = default;

// The tile may not reach into the bottom 35 rows, and the row's top stays at 1 or more. In a view
// 400 high the room is 365, so a tile of 200 gets the top 182 - 120 = 62.
void CTabViewHz::SetTileHeight(int height) {
    const int room = m_height - kBottomRoom;
    m_nTileHeight = std::min(height, room);
    m_nRowTop = std::max(room / 2 - m_nTileHeight * 60 / 100, 1);
}

int CTabViewHz::GetFloorY() { return m_nRowTop - Metric(37) + m_nTileHeight - kFloorRise; }

int CTabViewHz::GetLabelHeight() { return m_pTab->GetLabelHeight(); }

// The smaller of the tile without its label and the rows left under the tile. With view 400, tile
// 200, top 62 and label 30 that is min(170, 137) = 137.
int CTabViewHz::GetReflectionHeight() {
    return std::min(m_nTileHeight - GetLabelHeight(), m_height - m_nTileHeight - m_nRowTop - 1);
}

// The bar moves up over the reflections when the view is low: with view 400, tile 200 and top 62,
// min(524, 352) puts it at 352.
int CTabViewHz::GetScrollBarTop() const { return std::min(2 * (m_nTileHeight + m_nRowTop), m_height - kScrollBarRoom); }

// Counts the bar's rows only if the item rectangles end above it. Where the bar lies over the
// reflections, or there is none, the gap is 0.
int CTabViewHz::GetScrollBarGap() {
    const int top = GetScrollBarTop();
    return HasScrollBar() && m_nRowTop + 2 * m_nTileHeight + 1 <= top ? m_height - top : 0;
}

// Adds up the tiles before the position, so the cost grows with it. The position must not exceed
// the entry count.
int CTabViewHz::TileX(int position) const {
    int x = m_nOffset;
    for (int p = 0; p < position; ++p) x += EntryItem(p)->GetWidth() + EffectiveGap();
    return x;
}

CQMRect CTabViewHz::GetItemRect(int position) {
    if (position < 0 || position >= GetEntryCount()) return {};
    return {TileX(position), m_nRowTop, EntryItem(position)->GetWidth(),
            std::min(2 * m_nTileHeight + 1, m_height - m_nRowTop)};
}

// Below the view's width both limits are the same centred value, which pins the row. A row of 1000
// in a view of 800 with gap 10 moves between -210 and 10. A row exactly as wide as the view still
// moves by the gap either way, though it has no scroll bar.
int CTabViewHz::MinOffset() {
    if (m_nContentWidth < m_nViewWidth) return m_width / 2 - m_nContentWidth / 2;
    return m_width - m_nGap - m_nContentWidth;
}

int CTabViewHz::MaxOffset() {
    if (m_nContentWidth < m_nViewWidth) return m_width / 2 - m_nContentWidth / 2;
    return m_nGap;
}

// The thumb runs against the offset: the highest offset puts it at the left end. With a view of
// 800, content of 1000, gap 10 and thumb 627 the room is 157, so offset -100 gives p = 79 and x =
// 87. The clamp holds the thumb in its track while the row is stretched past an end, and equal
// limits skip the division.
int CTabViewHz::GetThumbX() {
    const int room = m_width - kThumbMargin - m_nThumbLength;
    const int low = MinOffset();
    const int high = MaxOffset();
    int p = 0;
    if (high != low) p = std::clamp(room - (m_nOffset - low) * room / (high - low), 0, room);
    return 3 + p + 5;
}

// Positions run from left to right, so the first tile whose right edge passes 0 settles it;
// LastVisible tests the left edge from the other end.
int CTabViewHz::FirstVisible() {
    for (int p = 0; p < GetEntryCount(); ++p) {
        const CQMRect r = GetItemRect(p);
        if (r.x + r.width > 0) return p;
    }
    return -1;
}

int CTabViewHz::LastVisible() {
    for (int p = GetEntryCount() - 1; p >= 0; --p)
        if (GetItemRect(p).x < m_width) return p;
    return -1;
}

int CTabViewHz::ItemAt(int x, int y) {
    if (x < 0 || y < 0 || x > m_width || y > m_height) return -1;
    for (int p = 0; p < GetEntryCount(); ++p) {
        CQMRect hit = GetItemRect(p);
        // Cut to the tile itself, so a tap on the band below it or in a gap finds nothing.
        hit.height = m_nTileHeight;
        if (hit.IsPointInside(x, y)) return p;
    }
    return -1;
}

void CTabViewHz::SetSelected(int position) {
    // The cached highlight shows the old selection's tile; choosing the same position again keeps
    // it.
    if (position != m_nSelected) FreeHighlight();
    CTabView::SetSelected(position);
}

void CTabViewHz::FreeImages() {
    m_pScrollStrip.reset();
    m_pExposedStrip.reset();
    FreeHighlight();
}

int CTabViewHz::IsSelfOrDescendant(const CQMWindow* window) const {
    if (CPageWnd::IsSelfOrDescendant(window)) return 1;
    if (!m_nPageMode) return 0;
    for (CTabItem* item : m_entries)
        if (CPageWnd* page = item->GetPage(); page && page->IsSelfOrDescendant(window)) return 1;
    return 0;
}

CQMWindow* CTabViewHz::SendCommand(int id) {
    if (id == kCmdPassUp && m_pParent) return m_pParent->SendCommand(id);
    return CPageWnd::SendCommand(id);
}

CTabItem* CTabViewHz::GetSelectedItem() {
    return m_nSelected >= 0 && m_nSelected < GetEntryCount() ? EntryItem(m_nSelected) : nullptr;
}

// The order matters: widths are percentages of the height that SetTileHeight settles on, the gap
// needs the first width, and the content width needs both.
void CTabViewHz::ComputeRow() {
    const int height = m_nPageMode ? m_pTab->GetLabelHeight() + 300 : m_pTab->GetTileHeight();
    SetTileHeight(height);
    for (CTabItem* item : m_entries) item->SetWidth(item->GetWidthShare() * m_nTileHeight / 100);
    if (!m_nPageMode) {
        m_nGap = kStartGap;
        // A first tile of no width leaves the gap as it is: it would divide by zero.
        const int first = m_entries.empty() ? 0 : m_entries.front()->GetWidth();
        if (first > 0) {
            // The first tile's width stands for all. In a view of 800 with tiles of 180, ten items
            // give n = 4 and a gap of 80 / 5 = 16; three items give 65, cut to 40. A first tile
            // wider than the view makes n = 0, and the divisor is still 1.
            int n = GetEntryCount();
            if (m_width / first <= n) n = m_width / first;
            m_nGap = std::min((m_width - n * first) / (n + 1), kMaxGap);
        }
    }
    m_nScrollBarLevel = Metric(29);
    m_nViewWidth = m_width;
    m_nContentWidth = 0;
    for (CTabItem* item : m_entries) m_nContentWidth += item->GetWidth();
    if (!m_entries.empty()) m_nContentWidth += (GetEntryCount() - 1) * EffectiveGap();
    // The thumb's share of its track equals the view's share of the content: 784 * 800 / 1000 =
    // 627. An empty row gets 0 instead of a division by zero.
    m_nThumbLength = m_nContentWidth > 0 ? (m_width - kThumbMargin) * m_nViewWidth / m_nContentWidth : 0;
}

void CTabViewHz::SetActive(int state) {
    m_bPreparePending = 1;
    CMainWnd* main = MainWnd();
    auto* shown = main ? dynamic_cast<CPageWnd*>(main->GetCurrentPage()) : nullptr;
    // A repeated state leaves layout and offset alone. Repeating 1 only buffers a lone item's
    // page, and repeating 0 frees the images and releases pages again.
    if (state == m_nActive) {
        if (state == 1 && HasSingleItem()) {
            for (CTabItem* item : m_entries)
                if (CPageWnd* page = item->GetPage()) page->SetBuffered(1);
        }
        if (state == 0) {
            FreeImages();
            m_pTab->ReleasePages(shown);
        }
        return;
    }
    m_nActive = state;
    CPageWnd::SetActive(state);
    if (state == 0) {
        FreeImages();
        for (CTabItem* item : m_entries) {
            CPageWnd* page = item->GetPage();
            if (!page) continue;
            // The page that the main window is showing stays visible while the view goes away; it
            // only loses its buffer.
            if (page != shown) page->Show(0, 0);
            page->SetBuffered(0);
        }
        RemoveScrollBar();
        m_pTab->FreeImageCache();
        return;
    }
    ComputeRow();
    // Without a selection the row starts at its left end. A slide still running is dropped next,
    // as its target belongs to the earlier layout.
    m_nOffset = GetSelectedItem() ? ClampOffset(m_nOffset) : MaxOffset();
    m_pSlide.reset();
    ShowSelected();
}

// std::clamp requires low <= high, which the inner min ensures even if an override returns crossed
// limits.
int CTabViewHz::ClampOffset(int offset) { return std::clamp(offset, std::min(MinOffset(), MaxOffset()), MaxOffset()); }

int CTabViewHz::IdlePage(CTabItem* item, int busy) {
    CPageWnd* page = item->GetPage();
    if (!page) return busy;
    return m_nPageMode ? page->OnIdle(busy) : busy;
}

// Advances the tiles' levels but, unlike OnIdle, does not call RenderItem: a drawable item's
// changed regions are discarded.
int CTabViewHz::IdleItems(int busy) {
    for (CTabItem* item : m_entries) {
        busy = IdlePage(item, busy);
        if (item->StepLevel(this)) {
            busy = 1;
            if (CanDrawItem(item)) item->ClearRegions();
        }
    }
    return busy;
}

// The left edge is checked first. In a view of 800, a tile at 700 of width 180 shifts by -79 to
// 621; its last column is then at 800, which the test accepts, so a second call returns 0. An
// invalid position has an empty rectangle and shifts nothing.
int CTabViewHz::ShiftIntoView(int position) {
    const CQMRect r = GetItemRect(position);
    if (r.width <= 0) return 0;
    if (r.x < 0) return -r.x;
    if (r.x + r.width - 1 > m_width) return m_width - r.width - r.x + 1;
    return 0;
}

// An item not in the row keeps position -1 and so moves nothing. The full shift is returned even
// when the animation has yet to cover it. Nothing is clamped or drawn here.
int CTabViewHz::ScrollItemIntoView(CTabItem* item, int animate) {
    int position = -1;
    for (int p = 0; p < GetEntryCount(); ++p)
        if (EntryItem(p) == item) position = p;
    const int shift = ShiftIntoView(position);
    m_pSlide.reset();
    if (!animate)
        m_nOffset += shift;
    else
        Slide(std::make_unique<CNavEased>(m_nOffset, m_nOffset + shift, kIntoViewMs));
    return shift;
}

void CTabViewHz::ShowSelected() {
    m_nOffset = ClampOffset(m_nOffset + ShiftIntoView(m_nSelected));
}

void CTabViewHz::FadeScrollBar(int level, int animate) {
    if (animate) {
        FadeScrollBarTo(level, kFadeMs);
        return;
    }
    m_pScrollBarMotion.reset();
    m_nScrollBarLevel = level;
}

// Starts from the present level, so a fade that replaces a running one goes on without a jump.
void CTabViewHz::FadeScrollBarTo(int level, std::uint32_t durationMs) {
    m_pScrollBarMotion = std::make_unique<CNavLinear>(m_nScrollBarLevel, level, durationMs);
}

void CTabViewHz::FadeSelection(int level, int animate) {
    if (animate) {
        m_pSelectionMotion = std::make_unique<CNavLinear>(m_nSelectionLevel, level, kFadeMs);
        return;
    }
    m_pSelectionMotion.reset();
    // The highlight picture was made for the old level; an animated fade frees it in OnIdle at
    // each step.
    FreeHighlight();
    m_nSelectionLevel = level;
}

bool CTabViewHz::CanDrawItem(CTabItem* item) {
    for (int p = 0; p < GetEntryCount(); ++p) {
        if (EntryItem(p) != item) continue;
        const CQMRect r = GetItemRect(p);
        return r.x + r.width - 1 >= 0 && r.x <= m_width && GetPage() != nullptr;
    }
    return false;
}

void CTabViewHz::Slide(std::unique_ptr<CNavEased> motion) { m_pSlide = std::move(motion); }

void CTabViewHz::SlideTo(int target, std::uint32_t durationMs) {
    Slide(std::make_unique<CNavEased>(m_nOffset, target, durationMs));
}

int CTabViewHz::OnIdle(int busy) {
    if (!IsShown()) return CPageWnd::OnIdle(busy);
    // Counting a selection fade as busy holds back the page preparation below.
    if (m_pSelectionMotion) busy = 1;
    if (!busy && m_nActive && m_bPreparePending && !m_pSlide && !m_bPenDown) {
        // Positions become tab indices: with the group starting at 5, visible positions 1 to 3 are
        // items 6 to 8. Page mode looks two items further each way.
        int first = m_nFirstIndex + FirstVisible();
        int last = m_nFirstIndex + LastVisible();
        if (m_nPageMode) {
            first = std::max(first - kPagePrepareMargin, 0);
            last = std::min(last + kPagePrepareMargin, m_nFirstIndex + GetEntryCount() - 1);
        }
        const int twice = m_nTileHeight - GetLabelHeight();
        // While the tab reports work the flag stays set, so preparation goes on at the next idle
        // call.
        if (m_pTab->PreparePages(this, first, last, twice, twice, m_nPageMode, 1))
            busy = 1;
        else
            m_bPreparePending = 0;
    }
    if (m_pScrollBarMotion) {
        int level = m_nScrollBarLevel;
        if (m_pScrollBarMotion->Step(&level) && level != m_nScrollBarLevel) {
            m_nScrollBarLevel = level;
            if (HasScrollBar() && IsOnScreen()) {
                CQMDC screen(this);
                DrawScrollBarNow(&screen);
                busy = 1;
            }
        }
        // Tested after the step, so the final level is stored before the motion goes.
        if (m_pScrollBarMotion->IsDone()) m_pScrollBarMotion.reset();
    }
    if (m_pSelectionMotion) {
        int level = m_nSelectionLevel;
        if (m_pSelectionMotion->Step(&level)) {
            m_nSelectionLevel = level;
            FreeHighlight();
            if (CTabItem* selected = GetSelectedItem()) RedrawItem(selected);
        }
        if (m_pSelectionMotion->IsDone()) m_pSelectionMotion.reset();
    }
    if (m_pSlide) {
        int offset = m_nOffset;
        if (IsOnScreen() && m_pSlide->Step(&offset)) {
            CQMDC screen(this);
            ScrollTo(&screen, offset);
            busy = 1;
        }
        if (m_pSlide->IsDone()) {
            if (!m_bPenDown) FadeScrollBarTo(Metric(29), 500);
            // Other tiles may have come into view, so pages are prepared again now that the row
            // has stopped.
            m_bPreparePending = 1;
            m_pSlide.reset();
            m_pScrollStrip.reset();
            m_pExposedStrip.reset();
        }
    } else if (!m_pSelectionMotion) {
        for (CTabItem* item : m_entries) {
            const bool blocked = g_pMainWnd && g_pMainWnd->IsWindowBlocked(this);
            // StepLevel comes first so that levels advance even while the window is blocked. If
            // RenderItem fails, the regions are kept for a later pass.
            if (!item->StepLevel(this) || blocked) {
                busy = IdlePage(item, busy);
            } else if (RenderItem(item)) {
                item->ClearRegions();
                busy = 1;
            }
        }
        // Idle calls can come in quick succession; the tab hears of them only when more than 20 ms
        // have passed.
        if (TicksSince(m_dwIdleTick) > kViewIdleMs) {
            m_pTab->OnViewIdle();
            m_dwIdleTick = platform::TickCount();
        }
    }
    return CPageWnd::OnIdle(busy);
}

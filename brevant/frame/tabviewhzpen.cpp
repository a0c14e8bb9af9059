// The horizontal tab view under the finger: taps choose, moves slide the row with rubber-band
// ends, releases fling it, and the scroll bar pages and drags.
#include <algorithm>
#include <cstdlib>

#include "brevant/frame/maintab.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabviewhz.h"
#include "brevant/ui/qmbutton.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"
#include "common/tickdifference.h"
#include "platform/clock.h"
#include "platform/programwindow.h"

namespace {

// Distances from the press decide what a gesture becomes. Up to 1 pixel is ignored, up to 7 leaves
// the row still, beyond 7 it slides but a release can still choose, and beyond 24 it is a drag
// that no longer chooses.
constexpr int kStillPixels = 1;
constexpr int kTapPixels = 7;
constexpr int kDragPixels = 24;
constexpr int kCaughtSpeed = 1500;
// A release chooses an item only if the press lasted longer than this.
constexpr std::uint32_t kTapMs = 10;
constexpr std::uint32_t kBrightenMs = 200;
constexpr std::uint32_t kPageMs = 250;
constexpr std::uint32_t kSettleMs = 500;
constexpr int kFlingStep = 500;
constexpr int kSlowFling = 1000;
constexpr std::uint32_t kFlingMs = 1000;
constexpr int kSnapSpeed = 10000;
constexpr int kPageMargin = 10;
constexpr int kBarInset = 10;


}  // namespace

// Maps a point of the view to the page's real place on screen, as if the tile without its label
// were the page. With the tile at 100 and the page at screen column 400, view column 130 becomes
// 430. The entry must have a page.
CQMPoint CTabViewHz::PagePoint(int position, int x, int y) {
    const CQMRect tile = GetItemRect(position);
    const CPageWnd* page = EntryItem(position)->GetPage();
    return {page->ToScreenX(0) + x - tile.x, page->ToScreenY(0) + y - tile.y - GetLabelHeight()};
}

// Asks the pages in row order and stops at the first that takes the call, without testing whether
// the pen is over its tile. A page can thus follow a gesture that has left its tile; OnPenDown
// does test the tile.
int CTabViewHz::OfferToPages(int x, int y, int keyState, PenCall call) {
    for (int p = 0; p < GetEntryCount(); ++p) {
        CPageWnd* page = EntryItem(p)->GetPage();
        if (!page) continue;
        const CQMPoint at = PagePoint(p, x - ToScreenX(0), y - ToScreenY(0));
        if ((page->*call)(at.x, at.y, keyState)) return 1;
    }
    return 0;
}

// Returns 0 for a press on the thumb, so that OnPenDown goes on to record the start of the drag,
// and 1 for a press beside it, which is finished once the page slide starts.
int CTabViewHz::PressScrollBar(int x) {
    const int thumb = GetThumbX();
    if (x >= thumb && x <= thumb + m_nThumbLength) {
        m_pSlide.reset();
        FadeScrollBarTo(CTheme::CurrentMetric(30), kBrightenMs);
        m_nDragMode = kThumbDrag;
        return 0;
    }
    // A larger offset moves the row right and shows earlier tiles, so a press left of the thumb
    // adds a view's width.
    SlideTo(ClampOffset(x < thumb ? m_nOffset + m_width : m_nOffset - m_width), kPageMs);
    m_pScrollBarMotion.reset();
    m_nScrollBarLevel = 100;
    return 1;
}

// The tab, or in page mode the page under the pen, is asked first; if it takes the press, no press
// state is set here, and later moves and the release find m_bPenDown as it was.
int CTabViewHz::OnPenDown(int x, int y, int keyState) {
    const int vx = x - ToScreenX(0);
    const int vy = y - ToScreenY(0);
    if (!m_nPageMode) {
        const int position = ItemAt(vx, vy);
        if (position >= 0) {
            const CQMRect tile = GetItemRect(position);
            const CQMRect screenTile(tile.x + ToScreenX(0), tile.y + ToScreenY(0), tile.width, m_nTileHeight);
            if (m_pTab->OnTilePenDown(this, EntryItem(position), vx - tile.x, vy - tile.y, screenTile)) return 1;
        }
    } else {
        for (int p = 0; p < GetEntryCount(); ++p) {
            CQMRect hit = GetItemRect(p);
            hit.height = m_nTileHeight;
            CPageWnd* page = EntryItem(p)->GetPage();
            if (!page || !hit.IsPointInside(vx, vy)) continue;
            const CQMPoint at = PagePoint(p, vx, vy);
            if (page->OnPenDown(at.x, at.y, keyState)) return 1;
        }
    }
    if (!IsShown() || vx < 0 || vy < 0 || vx > m_width || vy > m_height) return 0;
    const int limit = HasScrollBar() ? GetScrollBarTop() - 1 : m_height;
    // Being below the limit implies there is a scroll bar, because without one the limit is the
    // view's height, already checked above. A press on the thumb falls through to the code below.
    if (vy > limit && PressScrollBar(vx)) return 1;
    if (!m_nActive) {
        QMAssert("tabview_hz", 433, 1);
        return 1;
    }
    m_nDragMode = vy > limit ? kThumbDrag : kPressed;
    m_nOffsetAtPress = m_nOffset;
    m_bPreparePending = 0;
    m_bPenDown = 1;
    m_nPressX = m_nPressXCopy = vx;
    m_nPressY = vy;
    // A thumb press keeps the bar's motion, since PressScrollBar has just started brightening it.
    if (m_nDragMode != kThumbDrag) m_pScrollBarMotion.reset();
    // Catching a fast row stops it and counts as a drag from the start, so letting go does not
    // choose the tile that happened to be under the pen. A slower slide runs on and the press can
    // still become a tap.
    if (m_pSlide && std::abs(m_pSlide->GetSpeed()) > kCaughtSpeed) {
        m_pSlide.reset();
        m_nDragMode = kDragging;
    }
    m_tracker.Reset();
    m_dwPressTick = platform::TickCount();
    m_dwPressTime = platform::CurrentMessageTime();
    return 1;
}

// Halves whatever goes past an end. With ends at -600 and 0, a target of 100 becomes 50 and -700
// becomes -650; OnPenUp brings the row back.
int CTabViewHz::RubberBand(int target) {
    if (target < MinOffset()) target = (MinOffset() + target) / 2;
    if (target > MaxOffset()) target = (MaxOffset() + target) / 2;
    return target;
}

void CTabViewHz::FollowTo(int target) {
    // Four milliseconds a pixel within 100 to 200: 10 pixels take 100, 40 take 160 and 80 take
    // 200.
    const int duration = std::clamp(4 * std::abs(m_nOffset - target), 100, 200);
    SlideTo(target, static_cast<std::uint32_t>(duration));
}

int CTabViewHz::OnPenMove(int x, int y, int keyState) {
    if (m_nPageMode && OfferToPages(x, y, keyState, &CQMWindow::OnPenMove)) return 1;
    if (!m_bPenDown) return 0;
    // No key held means the pen was lifted, so the move ends the gesture. The flag is cleared here
    // as well because OnPenUp returns before clearing it when a page takes the release.
    if (keyState == 0) {
        OnPenUp(x, y, keyState);
        m_bPenDown = 0;
        return 0;
    }
    const int vx = x - ToScreenX(0);
    if (m_nDragMode == kThumbDrag) {
        // Scales thumb travel to the content and turns it round, as the row runs against the
        // thumb. With content 2000 wide and a view of 810, 40 pixels move the row 100. The lower
        // bound of 1 keeps the divisor above zero.
        const int moved = (vx - m_nPressXCopy) * m_nContentWidth / std::max(m_width - kBarInset, 1);
        FollowTo(RubberBand(m_nOffsetAtPress - moved));
        return 1;
    }
    const int d = m_nPressXCopy - vx;
    // Sampled before the stillness test, so that a pen at rest also counts towards the release
    // speed.
    m_tracker.AddSample(vx - m_nPressXCopy, &m_dwPressTick);
    if (std::abs(m_nPressX - vx) <= kStillPixels) return 0;
    if (std::abs(d) > kDragPixels) {
        if (m_nDragMode != kDragging) FadeScrollBarTo(CTheme::CurrentMetric(30), kBrightenMs);
        m_nDragMode = kDragging;
    }
    if (m_nDragMode != kPressed || std::abs(m_nPressX - vx) > kTapPixels) {
        // Measured from the offset at the press, not the current one, which may still lag behind
        // on its way to the previous target.
        FollowTo(RubberBand(m_nOffsetAtPress + (vx - m_nPressXCopy)));
        m_nPressY = y - ToScreenY(0);
        if (m_nDragMode == kPressed) m_nDragMode = kSliding;
    }
    return 1;
}

int CTabViewHz::OnPenUp(int x, int y, int keyState) {
    if (m_nPageMode && OfferToPages(x, y, keyState, &CQMWindow::OnPenUp)) return 1;
    const int vx = x - ToScreenX(0);
    const int vy = y - ToScreenY(0);
    m_pTab->OnTilePenUp(this, vx);
    if (!m_bPenDown) return 0;
    m_bPenDown = 0;
    // Sliding counts as a tap too, so a slightly unsteady finger still chooses. The slide is
    // stopped before the item is looked up, and the item is the one under the pen at the release.
    if ((m_nDragMode == kPressed || m_nDragMode == kSliding) && platform::CurrentMessageTime() - m_dwPressTime > kTapMs) {
        m_pSlide.reset();
        m_nDragMode = kPressed;
        const int position = ItemAt(vx, vy);
        if (position >= 0 && !m_nPageMode) {
            CQMButton::PlayClickSound();
            SetSelected(position);
            SendCommand(kCmdChosen);
        } else if (position >= 0) {
            // In page mode a tap brings a partly hidden tile into sight instead of choosing it. In
            // a view 800 wide, a tile at 700 and 200 wide ends at 899, so the row shifts by 790 -
            // 899 = -109.
            const CQMRect tile = GetItemRect(position);
            int shift = 0;
            if (tile.x + tile.width - 1 > m_width - kPageMargin)
                shift = (m_width - kPageMargin) - (tile.x + tile.width - 1);
            else if (tile.x < kPageMargin)
                shift = kPageMargin - tile.x;
            if (shift) SlideTo(m_nOffset + shift, kPageMs);
        }
        FadeScrollBarTo(CTheme::CurrentMetric(29), kSettleMs);
        return 1;
    }
    const int v = m_tracker.GetVelocity(vx - m_nPressXCopy, &m_dwPressTick);
    // The room is what is left to the end the row is heading for. It is zero or less when the row
    // is already at or past that end, and then there is no fling.
    const int room = v < 0 ? m_nOffset - MinOffset() : MaxOffset() - m_nOffset;
    if (room > 0 && v != 0) {
        m_pSlide.reset();
        const int speed = std::abs(v);
        // Up to 1000 the row travels half its speed, above that 500 for each whole thousand: 800
        // gives 400, 1500 gives 500 and 2500 gives 1000.
        const int distance = speed <= kSlowFling ? speed / 2 : speed / kSlowFling * kFlingStep;
        const int sign = v < 0 ? -1 : 1;
        // A fling that would pass the end stops on it, in twice the time constant speed would
        // need: 300 pixels at speed 1000 take 600 ms.
        if (room < distance)
            SlideTo(m_nOffset + sign * room, static_cast<std::uint32_t>(room * 2000 / speed));
        else
            SlideTo(ClampOffset(m_nOffset + sign * distance), kFlingMs);
        return 1;
    }
    FadeScrollBarTo(CTheme::CurrentMetric(29), kSettleMs);
    // The slide still following the pen must go first, or it would keep pulling towards its
    // stretched target. A row inside its ends then stays where it is.
    m_pSlide.reset();
    if (m_nOffset > MaxOffset())
        Slide(std::make_unique<CNavAccelMove>(m_nOffset, MaxOffset(), kSnapSpeed, kSnapSpeed, 0));
    else if (m_nOffset < MinOffset())
        Slide(std::make_unique<CNavAccelMove>(m_nOffset, MinOffset(), kSnapSpeed, kSnapSpeed, 0));
    return CPageWnd::OnPenUp(x, y, keyState);
}

// The horizontal tab view's scroll bar: a rounded track under the row with a thumb in it, drawn
// from span shapes at the bar's level, straight into an image or through a work image of its strip.
#include <algorithm>
#include <memory>
#include <vector>

#include "brevant/frame/tabviewhz.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kBarX = 5;
constexpr int kBarHeight = 32;
constexpr int kThumbInset = 3;
constexpr int kThumbHeight = 26;
constexpr int kFullLevel = 100;
constexpr int kAllCorners = 8;

// Height 32 gives 15 and height 26 gives 12.
int BarRadius(int height) { return height / 2 - 1; }

// The outline of a rounded bar: the four arcs in one-pixel-high runs, the straight top and bottom
// edges between them and the left and right edges below the arcs.
std::unique_ptr<CSpanList> RoundBarOutline(int width, int height) {
    auto spans = std::make_unique<CSpanList>();
    const int r = BarRadius(height);
    std::vector<CQMPoint> arc;
    CDIBDC::BuildCornerPoints(arc, r, false, 0);
    int previous = 0;
    for (const CQMPoint& p : arc) {
        // Each run covers the step in x since the previous arc point, which takes x as rising from
        // 0. With r = 15, a step from 5 to 9 draws four pixels from column 6, mirrored on the
        // right from width - 10. The minimum of 1 keeps a pixel where the arc is steep and x does
        // not change.
        const int length = std::max(p.x - previous, 1);
        previous = p.x;
        const int left = r - p.x;
        const int right = width - r + p.x - length;
        const int top = r - p.y;
        const int bottom = height - 1 - top;
        spans->AddSpan(left, top, length);
        spans->AddSpan(right, top, length);
        spans->AddSpan(left, bottom, length);
        spans->AddSpan(right, bottom, length);
    }
    spans->AddSpan(r, 0, width - 2 * r);
    spans->AddSpan(r, height - 1, width - 2 * r);
    // For even heights such as 32 and 26 this range is empty, the arcs' rows being all there is; a
    // height of 27 leaves one row.
    for (int y = r; y < r + height - 2 * r - 2; ++y) {
        spans->AddSpan(0, y, 1);
        spans->AddSpan(width - 1, y, 1);
    }
    return spans;
}

std::unique_ptr<CSpanList> RoundBarFill(int width, int height) {
    auto spans = std::make_unique<CSpanList>();
    spans->AddRoundRect(width, height, 0, BarRadius(height), kAllCorners, 0);
    return spans;
}

// The shape at (x, y) in the colour, laid over what is there at level percent.
void DrawShape(CDIBDC* image, const CSpanList& shape, int x, int y, COLORREF colour, int level) {
    if (level >= kFullLevel) {
        image->FillSpansAt(colour, x, y, shape);
        return;
    }
    const std::uint16_t c = ToRGB565(colour);
    // Level 50 becomes opacity 127 of 255. Each span is blended as a rectangle one row high.
    const int opacity = level * 255 / kFullLevel;
    for (int i = 0; i < shape.count; ++i) image->FillRectAlpha({x + shape.x[i], y + shape.y[i], shape.length[i], 1}, c, opacity);
}

}  // namespace

// Built at the first drawing from the view width and thumb length of that moment, so ComputeRow
// must have run. The track shape alone tells whether all three exist.
void CTabViewHz::BuildScrollBarShapes() {
    if (m_pTrackShape) return;
    m_pTrackShape = RoundBarOutline(m_width - 2 * kBarX, kBarHeight);
    m_pThumbShape = RoundBarFill(m_nThumbLength, kThumbHeight);
    m_pThumbOutlineShape = RoundBarOutline(m_nThumbLength, kThumbHeight);
}

void CTabViewHz::DrawScrollBar(CDIBDC* image) {
    if (!image || !HasScrollBar() || m_nScrollBarLevel <= 0) return;
    BuildScrollBarShapes();
    const int top = GetScrollBarTop();
    const COLORREF line = CTheme::CurrentColour(32);
    const COLORREF fill = BlendColorPercent(line, GetFaceColor(), 25);
    const int thumbX = GetThumbX();
    // The order is back to front: track, thumb body, then the thumb's outline over the edge of its
    // body. The inset of 3 centres the 26-row thumb in the 32-row track, and GetThumbX keeps the
    // same 3 pixels at both ends.
    DrawShape(image, *m_pTrackShape, kBarX, top, line, m_nScrollBarLevel);
    DrawShape(image, *m_pThumbShape, thumbX, top + kThumbInset, fill, m_nScrollBarLevel);
    DrawShape(image, *m_pThumbOutlineShape, thumbX, top + kThumbInset, line, m_nScrollBarLevel);
}

// Returns null for an empty size or when the bitmap has no bits, so callers must check. The origin
// taken from the window lets them draw in view coordinates.
std::unique_ptr<CDIBDC> CTabViewHz::MakeWorkImage(int x, int y, int width, int height) {
    if (width < 1 || height < 1) return nullptr;
    auto image = std::make_unique<CDIBDC>(width, height, ToScreenX(x), ToScreenY(y), 0, 0u);
    if (!image->m_pBits) return nullptr;
    image->SetOriginFromWindow(this);
    return image;
}

void CTabViewHz::DrawScrollBarNow(CQMDC* dc) {
    if (!dc || !HasScrollBar()) return;
    const int top = GetScrollBarTop();
    std::unique_ptr<CDIBDC> work = MakeWorkImage(kBarX, top, m_width - 2 * kBarX, kBarHeight);
    if (!work) return;
    // Face, tiles and bar are put together off screen and copied in one go, so the half-drawn
    // strip does not flicker. A partly faded bar also needs the fresh background, or each step
    // would blend over the last.
    work->FillRect(GetFaceColor(), kBarX, top, work->m_width, kBarHeight);
    DrawTiles(work.get());
    DrawScrollBar(work.get());
    dc->BltFrom(kBarX, top, work.get(), 0, 0, work->m_width, kBarHeight, 0);
}

void CTabViewHz::FillBarStrip(CDIBDC* strip, bool withBar) {
    const CQMPoint origin = strip->GetOrigin();
    // The negated origin is the strip's own top left corner in view coordinates: an origin of -352
    // fills from row 352.
    strip->FillRect(GetFaceColor(), -origin.x, -origin.y, strip->m_width, strip->m_height);
    DrawTiles(strip);
    if (withBar) DrawScrollBar(strip);
}

int CTabViewHz::BarStripRows() {
    const int top = GetScrollBarTop();
    // With view 400, tile 200, row top 62 and bar top 352, the reflections end at 463 and the bar
    // at 384; the view cuts this at 400, leaving 48 rows.
    return std::min(std::max(m_nRowTop + 2 * m_nTileHeight + 1, top + kBarHeight), m_height) - top;
}

void CTabViewHz::HideScrollBar() {
    const int top = GetScrollBarTop();
    // A bar standing clear below the item rectangles is left as it is, with its level and any
    // fade.
    if (!HasScrollBar() || top > m_nRowTop + 2 * m_nTileHeight + 1) return;
    // The fade must go before the level is cleared, or OnIdle would raise the bar again.
    m_pScrollBarMotion.reset();
    m_nScrollBarLevel = 0;
    const int rows = std::min(BarStripRows() + 1, m_height - top);
    std::unique_ptr<CDIBDC> strip = MakeWorkImage(0, top, m_width, rows);
    // The level is already 0 here, so the bar stays hidden at the next paint even if nothing can
    // be drawn now.
    if (!strip || !IsOnScreen()) return;
    FillBarStrip(strip.get(), false);
    CQMDC screen(this);
    screen.SetOriginFromWindow(this);
    screen.BltFrom(0, top, strip.get(), 0, 0, m_width, rows, 0);
}

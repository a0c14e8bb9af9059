// How the horizontal tab view puts its row on screen: the face, the shade band the tiles stand
// on, the tiles and their reflections from the items' cached pictures, the highlighted selected
// tile, one tile at once and an item's changed parts.
#include <algorithm>
#include <memory>

#include "brevant/frame/maintab.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabviewhz.h"
#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kFullOpacity = 100;
constexpr int kHighlightPercent = 50;
constexpr int kReflectionFadeTop = 150;
constexpr std::uint32_t kDitherFlag = 0x800;

// Null when there is no main window or when it is of another class.
CColorMap* ShadePainter() {
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    return main ? main->GetShadePainter() : nullptr;
}

// The colour with each channel scaled by level / 255.
COLORREF ScaledColour(COLORREF colour, int level) {
    // Each product is divided by 255 as an integer, so channels round down: 200 at level 128 gives
    // 100, while level 255 leaves a colour as it was and level 0 makes it black.
    return RGB(GetRValue(colour) * level / 255, GetGValue(colour) * level / 255, GetBValue(colour) * level / 255);
}

}  // namespace

// A band that starts above the target's first row is cut rather than drawn at a negative row. With
// y = -5 it goes to row 0, reads the colour map from row 5 on and is 5 rows shorter; with y at 0
// or more nothing is skipped.
void CTabViewHz::DrawShadeBand(CQMDC* dc, int y) {
    const int skip = y < 0 ? -y : 0;
    dc->DrawColorMap(ShadePainter(), 0, y + skip, 0, skip, m_width, CTheme::CurrentMetric(37) - skip, kFullOpacity);
}

// The order makes the layers: face, shade band, tiles, then the scroll bar, which has to come last
// because it can lie over the reflections. An inactive view sets the origin but draws nothing.
// Without erase the old pixels stay wherever no later layer covers them.
void CTabViewHz::Paint(CQMDC* dc, int erase) {
    if (!dc || !IsShown() || !IsVisibleIn(dc)) return;
    dc->SetOriginFromWindow(this);
    if (!m_nActive) return;
    if (erase) dc->FillRect(GetFaceColor(), 0, 0, m_width, m_height);
    if (!m_nPageMode) DrawShadeBand(dc, GetFloorY());
    DrawTiles(dc);
    if (CDIBDC* image = dc->GetDIB())
        DrawScrollBar(image);
    else
        DrawScrollBarNow(dc);
}

// Works out, in view coordinates, what a draw can reach: the view itself cut by the target image's
// extent, the local clip and the clip rectangle. DrawTiles relies on it to skip tiles, so a small
// work image costs only the tiles it shows.
CQMRect CTabViewHz::VisibleRect(CQMDC* dc) {
    CQMRect visible(0, 0, m_width, m_height);
    if (CDIBDC* image = dc->GetDIB()) {
        // The origin says where the view's corner lies in the image, so the image's own corner in
        // view coordinates is its negative. An origin of -300 with an image 100 wide leaves view
        // columns 300 to 399.
        const CQMPoint origin = image->GetOrigin();
        visible = visible.IntersectWith({-origin.x, -origin.y, image->m_width, image->m_height});
    }
    // The local clip comes as an object that this method must free, hence the unique_ptr; the clip
    // rectangle below is just read. That one is in screen coordinates and is moved into the view's
    // before it is used.
    if (std::unique_ptr<CQMRect> local{dc->GetLocalClip()}) visible = visible.IntersectWith(*local);
    if (const CQMRect* clip = dc->GetClipRect()) {
        CQMRect local(*clip);
        local.Translate(-ToScreenX(0), -ToScreenY(0));
        visible = visible.IntersectWith(local);
    }
    return visible;
}

// Walks the row from the scroll offset, adding widths and gaps, and stops at the first tile that
// starts right of the visible part. Tiles left of it are not drawn but still advance x, or those
// after them would land too far left.
void CTabViewHz::DrawTiles(CQMDC* dc) {
    const CQMRect visible = VisibleRect(dc);
    if (visible.IsEmpty()) return;
    const int end = visible.x + visible.width;
    const int reflectionRows = GetReflectionHeight();
    int x = m_nOffset;
    for (int p = 0; p < GetEntryCount() && x < end; ++p) {
        CTabItem* item = EntryItem(p);
        const int width = item->GetWidth();
        // A selected tile at level 0 is drawn like the others, from the item's own cached picture.
        const int level = p == m_nSelected ? m_nSelectionLevel : 0;
        if (width > 0 && x + width >= visible.x) {
            if (level >= 1) {
                DrawHighlighted(dc, item, x, level);
            } else if (CDIBDC* image = item->GetTileImage(this, width, m_nTileHeight, m_pTab, dc->GetFlags())) {
                dc->BltFrom(x, m_nRowTop, image, 0, 0, image->m_width, image->m_height, 0);
                // The reflection starts one row below the tile and may not pass the view's bottom.
                // In a view 200 high, with the row top at 10 and a picture 100 high, at most 89
                // rows remain.
                const int rows = std::min(reflectionRows, m_height - image->m_height - m_nRowTop - 1);
                if (CDIBDC* reflection = item->GetReflection(this, rows, m_pTab))
                    dc->BltFrom(x, m_nRowTop + image->m_height + 1, reflection, 0, 0, reflection->m_width,
                                reflection->m_height, 0);
            }
        }
        x += width + EffectiveGap();
    }
}

// The highlight pictures are not keyed by item or level: DrawHighlighted reuses them as long as
// they exist. They must be dropped here before a change of selection, level or tile picture can
// show.
void CTabViewHz::FreeHighlight() {
    m_pHighlightImage.reset();
    m_pHighlightReflection.reset();
}

// A lone item gets a plain copy. Otherwise the tab may supply its own picture, and if it gives
// none the highlight is drawn on a copy, because the tile passed in is the item's cached picture
// and must stay unlit.
void CTabViewHz::MakeHighlightImage(CDIBDC* tile, int level) {
    if (HasSingleItem()) {
        m_pHighlightImage = tile->Clone(-1);
        return;
    }
    m_pHighlightImage = m_pTab->MakeHighlightImage(tile, level);
    if (m_pHighlightImage) return;
    m_pHighlightImage = tile->Clone(-1);
    const COLORREF colour = ScaledColour(CTheme::CurrentColour(15), level);
    const CQMRect highlight = m_pTab->GetHighlightRect({0, 0, tile->m_width, tile->m_height});
    m_pHighlightImage->DrawHighlight(highlight, colour, colour, 0, kHighlightPercent, 0, m_pTab->GetHighlightRadius());
}

// Needs m_pHighlightImage, whose height fixes how many rows are left. With no room, or no pixel
// memory for the picture, the member stays null; the tile is then shown without a reflection and
// the next draw tries again.
void CTabViewHz::MakeHighlightReflection(CTabItem* item, const CQMRect& highlight, int radius, int level) {
    const int rows = std::min(GetReflectionHeight(), m_height - m_pHighlightImage->m_height - m_nRowTop - 1);
    if (rows < 1) return;
    if (HasSingleItem()) {
        // The lone item's reflection weakens as the level rises: level 30 leaves an opacity of 70.
        m_pHighlightReflection = MakeReflection(m_pHighlightImage.get(), rows, kFullOpacity - level);
        if (m_pHighlightReflection) m_pTab->DrawReflectionOverlay(m_pHighlightReflection.get(), item);
        return;
    }
    const int width = m_pHighlightImage->m_width;
    auto reflection = std::make_unique<CDIBDC>(width, rows, 0, 0, 0, 0u);
    if (!reflection->m_pBits) return;
    m_pTab->DrawItem(this, reflection.get(), item, CTabItem::kDrawReflection);
    // Mirrors the highlight within the tile's height, so that its distance from the top becomes
    // its distance from the bottom. In a tile 100 high, a highlight at row 10 and 30 high moves to
    // row 60 and ends 10 rows above the bottom.
    const CQMRect mirrored(highlight.x, m_nTileHeight - highlight.y - highlight.height, highlight.width, highlight.height);
    // Blue gets twice the red and green, so level 60 gives (30, 30, 60).
    const COLORREF colour = RGB(level / 2, level / 2, level);
    reflection->DrawHighlight(mirrored, colour, colour, 0, kHighlightPercent, 0, radius);
    reflection->FlipVertical({0, 0, width, rows});
    reflection->SetFlags(reflection->GetFlags() | kDitherFlag);
    FadeReflection(reflection.get(), {0, 0, width, rows}, kReflectionFadeTop, 0, rows);
    m_pHighlightReflection = std::move(reflection);
}

// Builds the two pictures on first use and then just copies them, so level has no effect while
// they exist. The image must come first, since the reflection is measured, and for a lone item
// made, from it.
void CTabViewHz::DrawHighlighted(CQMDC* dc, CTabItem* item, int x, int level) {
    CDIBDC* tile = item->GetTileImage(this, item->GetWidth(), m_nTileHeight, m_pTab, dc->GetFlags());
    if (!tile) return;
    const CQMRect highlight = m_pTab->GetHighlightRect({0, 0, item->GetWidth(), m_nTileHeight});
    if (!m_pHighlightImage) MakeHighlightImage(tile, level);
    if (!m_pHighlightImage || !m_pHighlightImage->m_pBits) return;
    if (!m_pHighlightReflection) MakeHighlightReflection(item, highlight, m_pTab->GetHighlightRadius(), level);
    CDIBDC* image = m_pHighlightImage.get();
    dc->BltFrom(x, m_nRowTop, image, 0, 0, image->m_width, image->m_height, 0);
    if (CDIBDC* reflection = m_pHighlightReflection.get())
        dc->BltFrom(x, m_nRowTop + image->m_height + 1, reflection, 0, 0, reflection->m_width, reflection->m_height, 0);
}

void CTabViewHz::DrawBackground(CDIBDC* image, int yOffset) {
    image->FillRect(GetFaceColor(), 0, 0, image->m_width, image->m_height);
    // Row 0 of the image stands for view row m_nRowTop + yOffset, so the floor is shifted by both.
    // With the floor at 150, the row top at 10 and yOffset 145 the band starts at -5, which
    // DrawShadeBand cuts.
    if (!m_nPageMode) DrawShadeBand(image, GetFloorY() - m_nRowTop - yOffset);
}

// Answers -1 for an item this view does not show; RedrawItem and RenderItem use that to ignore
// items of other views.
int CTabViewHz::PositionOf(const CTabItem* item) const {
    for (int p = 0; p < GetEntryCount(); ++p)
        if (EntryItem(p) == item) return p;
    return -1;
}

// Paints the view into an image the size of the item's visible part and copies that to the screen
// in one go, so the erased background is not seen in between.
void CTabViewHz::RedrawItem(CTabItem* item) {
    const int position = PositionOf(item);
    if (position < 0 || !m_nActive || !IsOnScreen()) return;
    const CQMRect rect = GetItemRect(position).IntersectWith({0, 0, m_width, m_height});
    std::unique_ptr<CDIBDC> work = MakeWorkImage(rect.x, rect.y, rect.width, rect.height);
    if (!work) return;
    Paint(work.get(), 1);
    CQMDC screen(this);
    screen.SetOriginFromWindow(this);
    screen.BltFrom(rect.x, rect.y, work.get(), 0, 0, rect.width, rect.height, 0);
}

// False means the item is not in this view or its tile lies outside it. True does not promise that
// pixels were drawn: it is also the answer when there is no picture or the view is not on screen.
bool CTabViewHz::RenderItem(CTabItem* item) {
    const int position = PositionOf(item);
    const CQMRect tile = GetItemRect(position);
    if (position < 0 || tile.x + tile.width - 1 < 0 || tile.x > m_width) return false;
    CDIBDC* image = item->GetTileImage(this, tile.width, m_nTileHeight, m_pTab, 0);
    if (!image) return true;
    const int rows = std::min(GetReflectionHeight(), m_height - image->m_height - m_nRowTop - 1);
    CDIBDC* reflection = item->GetReflection(this, rows, m_pTab);
    if (!IsOnScreen()) return true;
    CQMDC screen(this);
    screen.SetOriginFromWindow(this);
    const CQMRect view(0, 0, m_width, m_height);
    const int reflectionTop = m_nRowTop + image->m_height + 1;
    // A full mirror image would end at m_nRowTop + 2 * height + 1. With the row top at 10 and a
    // picture 100 high that is 211, so a bar starting at 180 overlaps the reflection.
    const bool underBar = HasScrollBar() && GetScrollBarTop() < m_nRowTop + 2 * image->m_height + 1;
    for (int i = 0; i < item->GetChangedCount(); ++i) {
        const CQMRect part = item->GetChangedRect(i);
        // Changed parts are relative to the tile, and clipping moves the source along with the
        // target. For a tile at -20, a part at 10 and 30 wide covers -10 to 19; columns 0 to 19
        // are shown, read from picture column 20 on.
        const CQMRect shown = CQMRect(tile.x + part.x, m_nRowTop + part.y, part.width, part.height).IntersectWith(view);
        if (!shown.IsEmpty())
            screen.BltFrom(shown.x, shown.y, image, shown.x - tile.x, shown.y - m_nRowTop, shown.width, shown.height, 0);
        if (!reflection) continue;
        // The reflection is refreshed over its whole height for the changed columns, not just for
        // the rows that mirror the part.
        const CQMRect columns =
            CQMRect(tile.x + part.x, reflectionTop, part.width, reflection->m_height).IntersectWith(view);
        if (columns.IsEmpty()) continue;
        const int sx = columns.x - tile.x;
        if (!underBar) {
            screen.BltFrom(columns.x, columns.y, reflection, sx, 0, columns.width, columns.height, 0);
            continue;
        }
        // The bar lies over these rows: they reach the screen with it drawn on them.
        std::unique_ptr<CDIBDC> work = MakeWorkImage(columns.x, columns.y, columns.width, columns.height);
        // Without a work image just this part's reflection is left out; the tile part above it is
        // already on screen.
        if (!work) continue;
        work->BltFrom(columns.x, columns.y, reflection, sx, 0, columns.width, columns.height, 0);
        DrawScrollBar(work.get());
        screen.BltFrom(columns.x, columns.y, work.get(), 0, 0, columns.width, columns.height, 0);
    }
    return true;
}

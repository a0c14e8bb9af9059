// The row's slide on screen: each step moves what stays in view with one screen-to-screen copy
// and draws only the exposed strip (and the scroll bar's strip, whose thumb moves); a jump of
// half the view or more repaints the band below the row top through one image.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "brevant/frame/tabviewhz.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/windowhost.h"

// Paints with erase into an image covering the view from the row top down, so the whole band
// changes on screen in one copy.
void CTabViewHz::RepaintBand(CQMDC* dc) {
    const int rows = m_height - m_nRowTop;
    std::unique_ptr<CDIBDC> band = MakeWorkImage(0, m_nRowTop, m_width, rows);
    if (!band) return;
    Paint(band.get(), 1);
    dc->SetOriginFromWindow(this);
    dc->BltFrom(0, m_nRowTop, band.get(), 0, 0, m_width, rows, 0);
}

void CTabViewHz::ScrollTo(CQMDC* dc, int offset) {
    const int d = offset - m_nOffset;
    if (d == 0) return;
    // Set before any drawing, because the tiles and the scroll bar are laid out from it. Without a
    // device context the new offset reaches the screen through the invalidation.
    m_nOffset = offset;
    if (!dc) {
        if (g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
        return;
    }
    if (!m_nActive || !IsShown()) return;
    dc->SetOriginFromWindow(this);
    const int shift = std::abs(d);
    // This limit also guarantees that the exposed strip fits its image, which is made half the
    // view wide.
    if (shift >= m_width / 2) {
        RepaintBand(dc);
        return;
    }
    const int barTop = GetScrollBarTop();
    // A tile, the row between and a full reflection, cut at the scroll bar or the view's bottom.
    // Tiles 100 high from row 10 give 201 rows, or 170 when the bar starts at 180.
    int band = 2 * m_nTileHeight + 1;
    if (HasScrollBar() && barTop < m_nRowTop + band)
        band = barTop - m_nRowTop;
    else
        band = std::min(band, m_height - m_nRowTop);

    if (HasScrollBar()) {
        const int rows = BarStripRows();
        // The strip image is kept from step to step and made anew when its height no longer fits.
        if (m_pScrollStrip && m_pScrollStrip->m_height != rows) m_pScrollStrip.reset();
        if (!m_pScrollStrip) m_pScrollStrip = MakeWorkImage(0, barTop, m_width, rows);
        if (m_pScrollStrip) FillBarStrip(m_pScrollStrip.get(), true);
    } else {
        m_pScrollStrip.reset();
    }

    if (band > 0 && m_width - shift > 0) {
        // With a width of 800 and d = 30, columns 0 to 769 move to 30 and columns 0 to 29 are
        // exposed; with d = -30, columns 30 to 799 move to 0 and the strip starts at 770.
        const CQMRect kept(ToScreenX(d > 0 ? 0 : shift), ToScreenY(m_nRowTop), m_width - shift, band);
        MoveOnScreen(*dc, kept, ToScreenX(d > 0 ? shift : 0), kept.y);
    }

    const int stripX = d > 0 ? 0 : m_width - shift;
    if (m_pExposedStrip && m_pExposedStrip->m_height != band) m_pExposedStrip.reset();
    if (!m_pExposedStrip && band > 0) m_pExposedStrip = MakeWorkImage(stripX, m_nRowTop, m_width / 2, band);
    CDIBDC* exposed = m_pExposedStrip.get();
    if (exposed) {
        // The kept image may last have stood at the other side, so it is placed again at each
        // step. It is usually wider than the strip, and the clip holds the drawing, and DrawTiles'
        // choice of tiles, to the exposed columns.
        exposed->PlaceAt(ToScreenX(stripX), ToScreenY(m_nRowTop));
        exposed->SetOriginFromWindow(this);
        exposed->PushClip(stripX, m_nRowTop, shift, band);
        exposed->FillRect(GetFaceColor(), stripX, m_nRowTop, shift, band);
        if (!m_nPageMode) DrawShadeBand(exposed, GetFloorY());
        DrawTiles(exposed);
        exposed->PopClip();
    }

    if (m_pScrollStrip) dc->BltFrom(0, barTop, m_pScrollStrip.get(), 0, 0, m_width, m_pScrollStrip->m_height, 0);
    if (exposed) dc->BltFrom(stripX, m_nRowTop, exposed, 0, 0, shift, band, 0);
}

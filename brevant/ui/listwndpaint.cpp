/*
 * Paints the list into images off the screen and copies each finished picture to its place, so
 * that half-drawn layers are not seen. Full redraws, dirty rows and large scroll steps go through
 * PaintThroughImage, which has Draw lay the background, the rows, the fade bands and the title in
 * that order. Smaller steps in ScrollTo move the pixels on the screen and paint the uncovered
 * rows, plus both bands where there is a title band. The transparent style moves no pixels: each
 * step lays the rows over a saved picture of what is behind the list. Geometry and layout must be
 * current before rows are placed, and the scroll position is stored before painting starts.
 */
#include <algorithm>
#include <cstdlib>

#include "brevant/ui/listwnd.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "platform/clock.h"

namespace {
constexpr int kSideStripMetric = 26;
// Centred across and down.
constexpr int kCentredText = 2 | 16;

// The image's picture goes to its place on the screen through dc, whatever dc's origin.
void ToScreen(CQMDC* dc, CDIBDC& image, const CQMRect& place) {
    // The place is already in screen coordinates, so any origin left on dc would shift it a second
    // time. The old origin is put back for the caller's window coordinates.
    const CQMPoint origin = dc->GetScreenOrigin();
    dc->SetScreenOrigin(0, 0);
    CopyImageToScreen(*dc, image, place);
    dc->SetScreenOrigin(origin.x, origin.y);
}

// Window rows top .. top + height - 1 of the list (clipped to it) painted by paint(image, top,
// height) into an image at their screen place, which then goes to the screen through dc.
template <class Paint>
void ThroughBandImage(CListWnd* list, CQMDC* dc, int top, int height, Paint paint) {
    top = std::max(top, 0);
    // Rows past the lower edge are cut off: in a list 200 high, top 190 with height 20 paints 10
    // rows.
    height = std::min(height, list->GetHeight() - top);
    if (height <= 0) return;
    const CQMRect place{list->ToScreenX(0), list->ToScreenY(top), list->GetWidth(), height};
    CDIBDC image(place.width, place.height, place.x, place.y, 0, 0);
    paint(image, top, height);
    ToScreen(dc, image, place);
}
}  // namespace

void CListWnd::Paint(CQMDC* dc, int erase) {
    // An invisible list returns with its dirty flags still set, so the work is done at a later
    // paint.
    if (!IsVisibleIn(dc)) return;
    // Geometry comes before layout because UpdateGeometry, in its basic form, marks the layout
    // dirty; the other way round, the rows would be painted with an outdated layout.
    if (m_bGeometryDirty) {
        UpdateGeometry();
        m_bGeometryDirty = 0;
    }
    if (m_bLayoutDirty) UpdateScrollBar(dc, 0);
    CQMWindow::Paint(dc, erase);
}

void CListWnd::Draw(CQMDC* dc) {
    m_bDrawn = 1;
    // A transparent list draws its rows alone, as PaintThroughImage has already put the background
    // into the image.
    if (TestListStyle(kTransparent)) {
        DrawItems(dc);
        return;
    }
    // Fades blend with the rows beneath them, so once rows reach a band the layers are composed in
    // an image.
    if (m_nTitleBand > 0 && RowsReachBands()) {
        DrawThroughImage(dc);
        return;
    }
    DrawBackground(dc, 0, m_height);
    DrawItems(dc);
    // A top band image already contains the title.
    if (!m_pTopBand) DrawTitle(dc);
}

// Tests the content against the bands, widened by the frame strip and, with kRadiusInBands, the
// radius. For a height of 200, bands of 20, a strip of 4 and radius 8, that means content above 32
// or below 168.
int CListWnd::RowsReachBands() const {
    int m = TestListStyle(kFramed) ? CTheme::CurrentMetric(kSideStripMetric) : 0;
    if (TestListStyle(kRadiusInBands)) m += GetCornerRadius();
    return GetContentTop() < GetEffectiveTitleBand() + m || GetContentBottom() > m_height - m_nTitleBand - m;
}

// DrawBackground goes first also because it limits the band height and makes the masks that
// DrawFadeBands lays over the rows.
void CListWnd::DrawLayers(CQMDC* dc) {
    DrawBackground(dc, 0, m_height);
    DrawItems(dc);
    DrawFadeBands(dc, 0, m_width);
    // The fade bands cover the title of a list without band images: it goes on top again.
    if (!m_pTopBand) DrawTitle(dc);
}

void CListWnd::DrawThroughImage(CQMDC* dc) {
    // A dc with an image of its own is already off the screen, so a second image would gain
    // nothing; the clip keeps the layers within the list.
    if (dc->GetDIB()) {
        dc->PushClip(0, 0, m_width, m_height);
        DrawLayers(dc);
        dc->PopClip();
        return;
    }
    const CQMRect place = GetScreenRect();
    CDIBDC image(m_width, m_height, place.x, place.y, 0, 0);
    image.SetOriginFromWindow(this);
    DrawLayers(&image);
    ToScreen(dc, image, place);
}

void CListWnd::SelectRowFont(CQMDC* dc) {
    dc->SelectFont(GetCount() == 0 ? m_nEmptyFontSize : m_nFontSize);
    dc->SetColor(m_textColor);
}

// Leaves a clip on dc, which the caller must pop after painting the rows.
void CListWnd::PushRowClip(CQMDC* dc) {
    int left = 0;
    int right = 0;
    GetSideMargins(&left, &right);
    const int edge = GetEdgeWidth();
    // With a title band, rows may slide into its fading part but not above it: an effective band
    // of 30 with a fade of 20 puts the top at 11. Otherwise they stop below the header or the
    // edge, whichever is larger.
    int top = TestListStyle(kTitleBand) ? GetEffectiveTitleBand() - m_nTitleBand + 1 : std::max(m_nHeaderHeight, edge);
    int bottom = m_height - edge - 1;
    if (TestListStyle(kFramed)) {
        // Rows stay inside the frame's rim, as a scroll step keeps it.
        const int t = CTheme::CurrentMetric(kSideStripMetric);
        top = std::max(top, t);
        bottom = std::min(bottom, m_height - t - 1);
    }
    dc->PushClipLTRB(std::max(left, edge), top, m_width - std::max(right, edge) - 1, bottom);
}

void CListWnd::DrawItems(CQMDC* dc) {
    if (GetCount() == 0) {
        DrawEmptyText(dc);
        return;
    }
    SelectRowFont(dc);
    PushRowClip(dc);
    for (CQMArrayItem* p = GetItemAt(GetFirstVisibleIndex()); p; p = p->next) {
        auto* item = static_cast<CListItem*>(p);
        const CQMRect r = GetItemRect(item);
        // The walk goes on until a row starts a full item height below the window; the clip hides
        // what sticks out.
        if (r.y >= m_height + m_nItemHeight) break;
        DrawItem(dc, item, r.y, r.y + r.height - 1);
    }
    dc->PopClip();
}

// Draws rows first to last, both included, after limiting them to the existing indexes. It relies
// on the index rising along the linked list.
void CListWnd::DrawItemRange(CQMDC* dc, int first, int last) {
    SelectRowFont(dc);
    first = std::max(first, 0);
    last = std::min(last, GetCount() - 1);
    PushRowClip(dc);
    for (CQMArrayItem* p = GetItemAt(first); p && static_cast<CListItem*>(p)->index <= last; p = p->next) {
        auto* item = static_cast<CListItem*>(p);
        const CQMRect r = GetItemRect(item);
        DrawItem(dc, item, r.y, r.y + r.height - 1);
    }
    dc->PopClip();
}

void CListWnd::DrawEmptyText(CQMDC* dc) {
    if (m_strEmpty.IsEmpty()) return;
    const int edge = GetEdgeWidth();
    dc->SelectFont(m_nEmptyFontSize);
    dc->SetColor(m_textColor);
    dc->DrawText(m_strEmpty,
                 CQMRect(edge, m_nHeaderHeight, m_width - 2 * edge + 1, m_height - edge - m_nHeaderHeight + 1),
                 kCentredText);
}

// Paints newly uncovered rows with the background only, without fades or title. ScrollTo uses it
// only where there is no effective title band.
void CListWnd::PaintStrip(CQMDC* dc, int top, int height) {
    ThroughBandImage(this, dc, top, height, [this](CDIBDC& strip, int y, int rows) {
        strip.SetOriginFromWindow(this);
        // DrawBackground takes an end row that is not included, the calls below one that is: for y
        // = 100 and 20 rows these are 120 and 119.
        DrawBackground(&strip, y, y + rows);
        // A derived list can paint the whole band itself and return nonzero; the row by row way is
        // then skipped.
        if (DrawBandFast(&strip, y, y + rows - 1)) return;
        if (GetCount() == 0) {
            DrawEmptyText(&strip);
            return;
        }
        int first = 0;
        int last = -1;
        GetIndexRangeInBand(y, y + rows - 1, &first, &last);
        if (last >= first) DrawItemRange(&strip, first, last);
    });
}

// A null result means there is no parent, and callers then leave the image as created.
CQMWindow* CListWnd::BackgroundPainter() {
    if (!m_pParent) return nullptr;
    CQMWindow* backdrop = m_pParent->GetBackdrop();
    return backdrop ? backdrop : m_pParent;
}

void CListWnd::PaintThroughImage(CQMDC* dc, int top, int height) {
    ThroughBandImage(this, dc, top, height, [this](CDIBDC& image, int y, int rows) {
        if (TestListStyle(kTransparent)) {
            if (m_pBackground) {
                // This copy uses the image's own coordinates, with y choosing the matching rows of
                // the saved picture. The origin is therefore set to the window only afterwards,
                // for Draw.
                image.BltFrom(0, 0, m_pBackground.get(), 0, y, m_width, rows, 0);
            } else if (CQMWindow* painter = BackgroundPainter()) {
                // While the painter runs, the list counts as hidden, or it would be painted into
                // its own background.
                m_bShown = 0;
                painter->Paint(&image, 1);
                m_bShown = 1;
            }
        }
        image.SetOriginFromWindow(this);
        Draw(&image);
        // An overlay of the backdrop that covers the list lies above the rows, so it is drawn
        // last.
        if (CQMWindow* backdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr)
            if (backdrop->CoversWithOverlay(this)) backdrop->DrawOverlay(&image);
    });
}

// Here bottom is the last row painted: 10 to 19 paints 10 rows.
void CListWnd::RedrawBand(int top, int bottom) {
    top = std::clamp(top, 0, m_height);
    bottom = std::clamp(bottom, 0, m_height - 1);
    if (bottom < top || !IsShown()) return;
    CQMDC dc(this);
    if (m_bLayoutDirty) UpdateScrollBar(&dc, 1);
    PaintThroughImage(&dc, top, bottom - top + 1);
}

void CListWnd::Redraw() {
    if (!TestListStyle(kTransparent) || !g_pMainWnd) {
        RedrawBand(0, m_height - 1);
        return;
    }
    if (!IsShown()) return;
    // The list is composed with whatever lies behind it.
    const CQMRect place = GetScreenRect();
    std::unique_ptr<CDIBDC> image = g_pMainWnd->RenderRectToImage(0, place);
    CQMDC dc(this);
    ToScreen(&dc, *image, place);
}

// Collects rectangles in content coordinates, so a scroll before the repaint does not misplace
// them. Only the first one sets m_dwFirstDirty, which thus tells how long the oldest has waited.
void CListWnd::AddDirtyRect(const CQMRect& rect) {
    if (m_dirtyRows.count == 0) m_dwFirstDirty = platform::TickCount();
    CQMRect r = rect;
    m_dirtyRows.AddRectRef(&r);
    m_dwMotionEnd = platform::TickCount();
}

void CListWnd::RepaintDirtyRows() {
    // Off the screen the rectangles are kept for a later call.
    if (!IsOnScreen()) return;
    CQMDC dc(this);
    if (HasBackgroundImages()) {
        // Scrolling to the current position recomposes a transparent list completely, which covers
        // every dirty row.
        ScrollTo(&dc, m_nScrollPos);
        m_dirtyRows.RemoveAll();
        return;
    }
    m_dirtyRows.MergeAdjacent();
    // Turns content rows into window rows: with a scroll position of 120, an effective band of 20
    // and no header or top band, the offset is -99 and content row 150 lands on window row 51.
    const int offset = m_nHeaderHeight - m_nScrollPos + m_nTopBand + GetEffectiveTitleBand() + 1;
    for (int i = 0; i < m_dirtyRows.count; ++i) {
        const CQMRect r = m_dirtyRows.RectAtIndex(i);
        const int top = std::max(r.y + offset, 0);
        const int bottom = std::min(r.Bottom() + offset, m_height - 1);
        if (bottom >= top) PaintThroughImage(&dc, top, bottom - top + 1);
    }
    m_dirtyRows.RemoveAll();
}

// Transparent style.

void CListWnd::PrepareBackgroundImages() {
    const CQMRect place = GetScreenRect();
    // The picture belongs to one place on the screen; at another vertical position or height it
    // would show the wrong part, so it is made anew.
    if (m_pBackground && (m_pBackground->m_posY != place.y || m_pBackground->m_height != m_height)) FreeBackgroundImages();
    if (!m_pBackground && m_width > 0 && m_height > 0) {
        m_pBackground = std::make_unique<CDIBDC>(m_width, m_height, place.x, place.y, 0, 0);
        if (CQMWindow* painter = BackgroundPainter()) {
            // Hidden meanwhile, so that the picture shows only what lies behind the list.
            m_bShown = 0;
            painter->Paint(m_pBackground.get(), 1);
            m_bShown = 1;
        }
        if (TestListStyle(kBackgroundInVideo)) m_pBackground->MoveToVideoMemory();
    }
    if (!m_pWork && m_width > 0 && m_height > 0)
        m_pWork = std::make_unique<CDIBDC>(m_width, m_height, place.x, place.y, 0, 0);
    m_dwMotionEnd = platform::TickCount();
    m_bReleasePending = 1;
}

void CListWnd::FreeBackgroundImages() {
    m_pBackground.reset();
    m_pWork.reset();
    m_bReleasePending = 0;
}

// Recomposes the whole list at each step, because the background has to stay still while the rows
// move over it. That also settles all dirty rows.
void CListWnd::ScrollTransparent(CQMDC* dc) {
    m_dirtyRows.RemoveAll();
    PrepareBackgroundImages();
    if (!HasBackgroundImages()) return;
    const CQMRect place = GetScreenRect();
    m_pWork->SetScreenOrigin(place.x, place.y);
    m_pWork->BltFrom(0, 0, m_pBackground.get(), 0, 0, m_width, m_height, 0);
    DrawItems(m_pWork.get());
    ToScreen(dc, *m_pWork, place);
}

// Scrolling moves the pixels already on the screen and paints what comes into view.

void CListWnd::ScrollTo(CQMDC* dc, int position) {
    // Rows are released only when the position passes into another item height, not at each pixel;
    // the test above zero guards the divisions.
    if (TestListStyle(kReleaseRows) && m_nItemHeight > 0 && position / m_nItemHeight != m_nScrollPos / m_nItemHeight) {
        // Rows far outside the window give up their cached pictures.
        const bool up = position < m_nScrollPos;
        // Only rows left behind by the movement are dropped. With items of 40 and a height of 200,
        // going down to 1000 keeps rows from 20 on, going up to 1000 keeps them up to 35. Each
        // walk ends at the first row whose ReleaseResources returns 0.
        const int firstKept = (position - (up ? 0 : m_height)) / m_nItemHeight;
        const int lastKept = (position + (up ? 2 : 1) * m_height) / m_nItemHeight;
        if (up) {
            for (CListItem* row = GetItemAt(lastKept + 1); row; row = static_cast<CListItem*>(row->next))
                if (!row->ReleaseResources()) break;
        } else {
            for (CListItem* row = GetItemAt(firstKept - 1); row; row = static_cast<CListItem*>(row->prev))
                if (!row->ReleaseResources()) break;
        }
    }
    const int delta = position - m_nScrollPos;
    m_nScrollPos = position;
    // This comes before the test for a zero step, since RepaintDirtyRows scrolls to the same
    // position just to recompose.
    if (TestListStyle(kTransparent)) {
        ScrollTransparent(dc);
        return;
    }
    if (delta == 0) return;
    const int d = std::abs(delta);
    // So large a step would save hardly any pixels: with a height of 200, items of 40 and an edge
    // of 1, 159 or more repaints everything.
    if (d >= m_height - m_nItemHeight - GetEdgeWidth()) {
        PaintThroughImage(dc, 0, m_height);
        return;
    }
    if (GetEffectiveTitleBand() > 0) {
        ScrollBetweenBands(dc, delta);
        return;
    }
    const int t = TestListStyle(kFramed) ? CTheme::CurrentMetric(kSideStripMetric) : 0;
    int xl = 0;
    int xr = 0;
    if (TestListStyle(kFramed)) {
        xl = TestListStyle(kNoLeftCorners) ? t : GetCornerRadius();
        xr = TestListStyle(kBarInFrame) ? t : GetCornerRadius();
    }
    const int top = std::max(m_nHeaderHeight, t);
    // The moved part and the new strip together fill the row area: for a height of 200, top and t
    // of 4 and d = 10, 182 rows move and, scrolling down, rows 186 to 195 are painted.
    const int moved = m_height - d - top - t;
    const int sx = ToScreenX(xl);
    const CQMPoint origin = dc->GetScreenOrigin();
    dc->SetScreenOrigin(0, 0);
    if (delta < 0) {
        MoveOnScreen(*dc, {sx, ToScreenY(top), m_width - xr - xl, moved}, sx, ToScreenY(top + d));
        PaintStrip(dc, top, d);
    } else {
        MoveOnScreen(*dc, {sx, ToScreenY(top + d), m_width - xr - xl, moved}, sx, ToScreenY(top));
        PaintStrip(dc, m_height - t - d, d);
    }
    dc->SetScreenOrigin(origin.x, origin.y);
}

// The bands must be painted again at every step, as they stay in place while the rows fading
// beneath them change.
void CListWnd::ScrollBetweenBands(CQMDC* dc, int delta) {
    const int d = std::abs(delta);
    // The bands reach as far as their images (or the fade strips of a list without a frame).
    int topBand = GetEffectiveTitleBand();
    int bottomBand = m_nTitleBand;
    if (TestListStyle(kFramed)) {
        const int edges = GetCornerRadius() + CTheme::CurrentMetric(kSideStripMetric);
        topBand += edges;
        bottomBand += edges;
    }
    // With a height of 300, bands of 32 each and d = 10, 226 rows are moved. If none remain, the
    // whole list is painted.
    const int moved = m_height - topBand - bottomBand - d;
    if (moved <= 0) {
        PaintThroughImage(dc, 0, m_height);
        return;
    }
    const int x = ToScreenX(0);
    const CQMPoint origin = dc->GetScreenOrigin();
    dc->SetScreenOrigin(0, 0);
    if (delta > 0)
        MoveOnScreen(*dc, {x, ToScreenY(topBand + d), m_width, moved}, x, ToScreenY(topBand));
    else
        MoveOnScreen(*dc, {x, ToScreenY(topBand), m_width, moved}, x, ToScreenY(topBand + d));
    dc->SetScreenOrigin(origin.x, origin.y);
    // The uncovered rows are joined to the band they border and painted in one image with it. In
    // the example, scrolling down repaints 32 rows at the top and 42 at the bottom.
    const int topRegion = topBand + (delta < 0 ? d : 0);
    const int bottomRegion = bottomBand + (delta > 0 ? d : 0);
    PaintThroughImage(dc, 0, topRegion);
    PaintThroughImage(dc, m_height - bottomRegion, bottomRegion);
}

/*
 * Shows an album's pictures as a grid of thumbnails, fetching them near the view and freeing far
 * ones when memory grows. SetSource builds rows of cells, and SelectIndex and the touch code keep
 * the selected item, row and column in step. The idle pass drives the rest: it paints the dirty
 * rectangles, then sends requests and steps fades, which mark new rectangles for a later pass.
 * Scrolling across a row boundary triggers the memory trim, which measures distance from the row
 * last pressed.
 */
#include "brevant/pages/photos/photolist.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/photos/photoalbum.h"
#include "brevant/pages/photos/photocell.h"
#include "brevant/pages/photos/photoitem.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/ui/qmbutton.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmserver.h"

namespace {
constexpr int kTopInsetMetric = 38;
constexpr int kBackgroundColour = 2;
constexpr int kEmptyFontSize = 60;
constexpr COLORREF kEmptyTextColour = RGB(50, 50, 50);
constexpr int kCentredText = 0x12;
constexpr int kEmptyTextMargin = 15;
constexpr std::uint32_t kTightEmptyText = 0x4;
constexpr std::uint32_t kTapMs = 10;
constexpr int kHighlightFrame = 6;
constexpr int kHighlightOpacity = 175;
}  // namespace

CPhotoList::CPhotoList(CQMWindow* parent, const CQMRect& rect, int commandId, int thumbWidth, int thumbHeight)
    : CTextListWnd(parent, rect, commandId),
      // A list narrower than one thumbnail still shows one column.
      m_nColumns(std::max(1, rect.width / (thumbWidth + kGap))) {
    // The row height includes the gap, as the column count does. That count stays fixed, and
    // SelectIndex relies on it to turn an index into a row and column.
    SetTextHeight(thumbHeight + kGap);
    SetRowHeight(thumbHeight + kGap);
    SetEmptyText(CQMString("No Photos", "Pictures"), kEmptyFontSize);
    SetFaceColor(CTheme::CurrentColour(kBackgroundColour));
    SetBackColor(CTheme::CurrentColour(kBackgroundColour));
    SetListStyle(kListStyle, 1);
    SetHeaderHeight(CTheme::CurrentMetric(kTopInsetMetric));
}

CPhotoList::~CPhotoList() {
    m_pSpinner.reset();
    // Cells detach from their pictures as they are destroyed, so the album shown must still exist
    // here, or have been replaced through SetSource before it went.
    RemoveAll(0);
}

CPhotoRow* CPhotoList::RowAt(int index) const { return static_cast<CPhotoRow*>(GetItemAt(index)); }

// The root is asked because it counts for the whole tree; a sub-album's own count is not raised by
// requests. Without an album the list is not saturated.
bool CPhotoList::IsSaturated() const { return m_pAlbum && m_pAlbum->GetRoot()->GetPendingCount() >= kMaxPending; }

// Sources and selection.

void CPhotoList::SetSource(CPhotoAlbum* album, int shown) {
    // The same pointer changes nothing, so an album refilled in place does not get new rows this
    // way.
    if (album == m_pAlbum) return;
    const bool wasEmpty = GetCount() == 0;
    if (wasEmpty) AddDirty(EmptyTextRect(nullptr));
    if (m_pAlbum) {
        // Freeing also ends the old album's open requests, which returns their slots to its root.
        // The cells' places are marked dirty before RemoveAll, while the rows that give their
        // geometry still exist.
        m_pAlbum->ReleaseImages();
        for (int r = 0; r < GetCount(); ++r)
            for (int c = 0; c < RowAt(r)->GetCellCount(); ++c) AddDirty(GetCellRect(RowAt(r), c));
    }
    RemoveAll(0);
    m_pAlbum = album;
    CPhotoRow* row = nullptr;
    const int count = album ? album->GetItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        // Rows fill from the left: 10 pictures in 4 columns make rows of 4, 4 and 2.
        if (!row || row->GetCellCount() == m_nColumns) {
            row = new CPhotoRow(this, GetCount());
            AddItem(row);
        }
        row->AddCell(new CPhotoCell(album->GetItem(i), row));
    }
    UpdateScrollBar(nullptr, shown);
    for (int r = 0; r < GetCount(); ++r)
        for (int c = 0; c < RowAt(r)->GetCellCount(); ++c) AddDirty(GetCellRect(RowAt(r), c));
    if (GetCount() == 0) AddDirty(EmptyTextRect(nullptr));
    // The old item belongs to the previous album, so the selection is cleared without sending a
    // command.
    m_pSelectedItem = nullptr;
    m_nSelectedRow = -1;
    m_nSelectedColumn = -1;
}

void CPhotoList::SelectIndex(int index, int scroll) {
    if (!m_pAlbum || index < 0 || index >= m_pAlbum->GetItemCount()) return;
    m_pSelectedItem = m_pAlbum->GetItem(index);
    // Matches the order in which SetSource fills the rows: with 4 columns, index 9 is row 2,
    // column 1.
    m_nSelectedRow = index / m_nColumns;
    m_nSelectedColumn = index % m_nColumns;
    if (scroll) EnsureVisible(m_nSelectedRow, 0);
}

int CPhotoList::GetSelectedIndex() const { return m_pSelectedItem ? m_pSelectedItem->GetIndex() : -1; }

CQMRect CPhotoList::GetSelectedCellRect() const {
    const CPhotoRow* row = m_pSelectedItem ? RowAt(m_nSelectedRow) : nullptr;
    if (!row) return {0, 0, 0, 0};
    return GetCellRect(row, m_nSelectedColumn);
}

CQMRect CPhotoList::GetSelectedPictureRect() {
    CQMRect cell = GetSelectedCellRect();
    if (!m_pSelectedItem || cell.width <= 0 || cell.height <= 0) return {0, 0, 0, 0};
    // A decoded thumbnail gives the rectangle by its own size. Otherwise the full picture's
    // proportions are fitted into the cell, or 160 by 120 when neither is decoded.
    if (CDIBDC* thumb = m_pSelectedItem->GetImage(CPhotoItem::kLevelThumb)) {
        cell.CenterDownTo(thumb->m_width, thumb->m_height);
        return cell;
    }
    int pw = 160, ph = 120;
    if (CDIBDC* full = m_pSelectedItem->GetImage(CPhotoItem::kLevelFull)) {
        // At least 1, since both sizes serve as divisors below.
        pw = std::max(1, full->m_width);
        ph = std::max(1, full->m_height);
    }
    int w = cell.width, h = cell.height;
    // Proportions are compared in whole hundredths. A 200 by 100 cell gives 200 and a 160 by 120
    // picture 133, so the height limits and the result is 133 by 100.
    if (cell.width * 100 / cell.height < pw * 100 / ph)
        h = cell.width * ph / pw;
    else
        w = cell.height * pw / ph;
    cell.CenterDownTo(w, h);
    return cell;
}

void CPhotoList::ShowBusySpinner() {
    // The old spinner goes before the new one is made; assignment alone would have both alive for
    // a moment.
    m_pSpinner.reset();
    CQMRect rect = GetSelectedCellRect();
    const int cx = rect.x + rect.width / 2;
    const int cy = rect.y + rect.height / 2;
    m_pSpinner = std::make_unique<CBusySpinner>(
        CQMRect(cx - kSpinnerSize / 2, cy - kSpinnerSize / 2, kSpinnerSize, kSpinnerSize), this, 0);
}

void CPhotoList::HideBusySpinner() { m_pSpinner.reset(); }

std::int64_t CPhotoList::GetMemoryUsage() const {
    std::int64_t usage = 0;
    for (int r = 0; r < GetCount(); ++r) usage += RowAt(r)->GetMemoryUsage();
    return usage;
}

// Geometry.

CQMRect CPhotoList::GetRowRect(const CPhotoRow* row) const { return GetItemRect(row); }

CQMRect CPhotoList::GetCellRect(const CPhotoRow* row, int column) const {
    // Divides by the column count, not the row's cell count, so a short last row keeps its cells
    // aligned with the rows above.
    return GetRowRect(row).CreateXSection(column, m_nColumns, kGap);
}

// The empty text is the list's own: "No Photos" unless its owner set another.
CQMRect CPhotoList::EmptyTextRect(CQMDC*) const {
    const CTextExtent extent =
        g_pFontServer ? g_pFontServer->GetTextExtent(m_nEmptyFontSize, m_strEmpty) : CTextExtent{};
    CQMRect rect((m_width - extent.width) / 2, (m_height - extent.height) / 2, extent.width, extent.height);
    // The negative inset grows the box around the text, which also widens the area marked dirty
    // when the text appears or goes.
    if (!TestListStyle(kTightEmptyText)) rect.Inset(-kEmptyTextMargin, -kEmptyTextMargin);
    return rect;
}

void CPhotoList::AddDirty(CQMRect rect) {
    if (rect.width > 0 && rect.height > 0) m_dirty.AddRectRef(&rect);
}

void CPhotoList::AddDirtyCell(const CPhotoCell* cell) {
    for (int r = 0; r < GetCount(); ++r) {
        const int column = RowAt(r)->ColumnOf(cell);
        if (column >= 0) {
            AddDirty(GetCellRect(RowAt(r), column));
            return;
        }
    }
}

// Touch.

int CPhotoList::OnPenDown(int sx, int sy, int keyState) {
    CListItem* row = ItemAtPoint(sx - ToScreenX(0), sy - ToScreenY(0));
    // Kept after the pen lifts, because TrimMemory measures distance from this row; a press
    // outside the rows makes it -1.
    m_nPressedRow = row ? row->index : -1;
    return CTextListWnd::OnPenDown(sx, sy, keyState);
}

int CPhotoList::OnPenUp(int sx, int sy, int keyState) {
    const int x = sx - ToScreenX(0);
    const int y = sy - ToScreenY(0);
    // A tap needs a tracked press that neither dragged nor left the list flinging and was held for
    // more than 10 ms. Anything else goes to the base class.
    CListItem* hit = m_bTracking && m_nDragMode == 0 && m_nFlingSpeed == 0 &&
                             PressHeldMs() > kTapMs
                         ? ItemAtPoint(x, y)
                         : nullptr;
    if (!hit) return CTextListWnd::OnPenUp(sx, sy, keyState);
    // The base OnPenUp is not called on this path, so tracking and the scroll bar are reset here.
    m_bTracking = 0;
    if (m_pScrollBar) m_pScrollBar->SetReady(0);
    auto* row = static_cast<CPhotoRow*>(hit);
    for (int c = 0; c < row->GetCellCount(); ++c) {
        // A tap in a gap or past the last cell selects nothing, yet still counts as handled.
        if (!GetCellRect(row, c).IsPointInside(x, y)) continue;
        CQMButton::PlayClickSound();
        m_pSelectedItem = row->GetCell(c)->GetItem();
        m_nSelectedRow = row->index;
        m_nSelectedColumn = c;
        // Sent after the three selection fields are set, so a receiver that asks for the selection
        // gets the new one.
        SendListCommand();
        break;
    }
    return 1;
}

void CPhotoList::SetReady(int on) {
    CTextListWnd::SetReady(on);
    if (!m_pSpinner) return;
    if (on) {
        if (g_pMainWnd) g_pMainWnd->SetBarMode(0);
        m_pSpinner->SetActive(this, 0);
    } else {
        // Only a spinner already shown is renewed, which moves it to the cell selected now.
        ShowBusySpinner();
    }
}

CQMScrollBar* CPhotoList::CreateScrollBarWindow(CQMWindow* parent, const CQMRect& rect) {
    CQMScrollBar* bar = CTextListWnd::CreateScrollBarWindow(parent, rect);
    if (bar) bar->SetBackColor(GetFaceColor());
    return bar;
}

// Scrolling and memory.

void CPhotoList::ScrollTo(CQMDC* dc, int position) {
    const int rowHeight = std::max(1, GetItemHeightPlain());
    // Measuring walks all rows, so it is done once per row crossed: with rows of 100, going from
    // 95 to 105 trims and from 105 to 195 does not.
    const bool newRow = m_nScrollPos / rowHeight != position / rowHeight;
    CTextListWnd::ScrollTo(dc, position);
    if (newRow) TrimMemory();
}

// Above the limit one far row goes per row the list scrolls, and rows keep going while far above
// it; the rows farthest from the one last touched go first.
void CPhotoList::TrimMemory() {
    std::int64_t usage = GetMemoryUsage();
    if (usage <= kTrimAbove) return;
    const int reference = m_nPressedRow;
    // Both ends move inwards and keep their place between rounds, so a row is visited at most once
    // per call.
    int low = 0, high = GetCount() - 1;
    do {
        bool freed = false;
        for (int steps = 0; steps < GetCount() && low <= high && !freed; ++steps) {
            // With 20 rows and row 4 pressed, rows 19 down to 8 are tried first, then row 0, then
            // 7. With no row pressed the reference is -1 and rows go from the bottom up.
            const bool takeHigh = std::abs(high - reference) >= std::abs(low - reference);
            // A row that held nothing does not end the search; the walk goes on until one gives
            // something back.
            freed = RowAt(takeHigh ? high-- : low++)->FreeImages() != 0;
        }
        // Both ends have met with nothing more to free, so looping on would not lower the usage.
        if (!freed) return;
        usage = GetMemoryUsage();
    } while (usage > kTrimTo);
}

// The idle pass.

int CPhotoList::OnIdle(int arg) {
    const int onScreen = IsOnScreen();
    if (m_pSpinner && onScreen) m_pSpinner->Step();
    int painted = 0;
    // Painting comes before serving, so cells marked by this pass's fade steps are painted on a
    // later pass.
    if (m_dirty.count > 0 && onScreen) painted = PaintDirty();
    if (m_pAlbum && onScreen) ServeRowsNearView();
    return CTextListWnd::OnIdle(arg | painted);
}

void CPhotoList::ServeRowsNearView() {
    CPhotoAlbum* root = m_pAlbum->GetRoot();
    // Lost requests are given up first, so their slots are free when saturation is tested below.
    root->ExpireRequests();
    int first = 0, last = -1;
    // The band reaches half a height beyond each edge: for a height of 480 it runs from -240 to
    // 720, so pictures are fetched before they scroll into view.
    GetIndexRangeInBand(-m_height / 2, m_height + m_height / 2, &first, &last);
    CQMServer* server = GetServer();
    for (int i = std::max(first, 0); i <= last && i < GetCount(); ++i) {
        CPhotoRow* row = RowAt(i);
        if (server && server->CanSend() && !IsSaturated()) row->RequestThumbnails();
        const CQMRect rect = GetRowRect(row);
        // Rows in the margin only fetch; their fades are stepped once part of the row is in view.
        if (rect.Bottom() > 0 && rect.y < m_height) row->StepFades();
    }
}

bool CPhotoList::PaintDirty() {
    CQMDC screen(this);
    screen.SetScreenOrigin(0, 0);
    bool painted = false;
    const CQMRect client(0, 0, m_width, m_height);
    for (int i = 0; i < m_dirty.count; ++i) {
        // Rectangles were marked in list coordinates and may lie partly or wholly outside the
        // window.
        CQMRect rect = m_dirty.RectAtIndex(i).IntersectWith(client);
        if (rect.width <= 0 || rect.height <= 0) continue;
        const CQMRect place(ToScreenX(rect.x), ToScreenY(rect.y), rect.width, rect.height);
        // Each rectangle is drawn complete in memory and then copied, so half-drawn cells do not
        // reach the screen. Draw runs once per rectangle.
        CDIBDC image(place.width, place.height, place.x, place.y, 0, 0);
        image.SetOriginFromWindow(this);
        Draw(&image);
        CopyImageToScreen(screen, image, place);
        painted = true;
    }
    m_dirty.RemoveAll();
    return painted;
}

// Drawing.

void CPhotoList::DrawEmptyText(CQMDC* dc) {
    if (GetCount() > 0) {
        CTextListWnd::DrawEmptyText(dc);
        return;
    }
    dc->SelectFont(m_nEmptyFontSize);
    dc->SetColor(kEmptyTextColour);
    // Uses the same rectangle that SetSource marks dirty, so the text stays inside the area
    // repainted for it.
    dc->DrawText(m_strEmpty, EmptyTextRect(dc), kCentredText);
}

void CPhotoList::DrawItem(CQMDC* dc, CListItem* item, int, int) {
    auto* row = static_cast<CPhotoRow*>(item);
    for (int c = 0; c < row->GetCellCount(); ++c) DrawCell(dc, row->GetCell(c), GetCellRect(row, c));
}

void CPhotoList::DrawCell(CQMDC* dc, const CPhotoCell* cell, const CQMRect& rect) {
    CPhotoItem* item = cell->GetItem();
    CDIBDC* picture = item->GetImage(CPhotoItem::kLevelThumb);
    // At fade 0 the picture is left out and the background stays; drawing begins with the first
    // fade step.
    if (!picture || cell->GetFade() < 1) return;
    std::unique_ptr<CDIBDC> copy;
    if (item->GetHighlight()) {
        // The decoded picture is kept by the item and drawn again later, so the frame and the fade
        // go onto a copy.
        copy = picture->Clone(0);
        CQMRect frame(0, 0, copy->m_width, copy->m_height);
        const std::uint16_t colour = ToRGB565(item->GetHighlightColour());
        // Each strip is cut from what the one before left, so corners are not blended twice: at
        // 160 by 120, top and bottom are 160 by 6, left and right 6 by 108.
        for (CQMRect strip : {frame.BreakOffTop(kHighlightFrame, 0), frame.BreakOffBottom(kHighlightFrame, 0),
                              frame.BreakOffLeft(kHighlightFrame, 0), frame.BreakOffRight(kHighlightFrame, 0)})
            copy->FillRectAlpha(strip, colour, kHighlightOpacity);
    }
    if (cell->GetFade() < 100) {
        // A highlighted picture already has its copy, so frame and picture fade together.
        if (!copy) copy = picture->Clone(0);
        // The background is laid over the picture and thins as the fade rises: fade 40 gives an
        // opacity of 255 - 102 = 153.
        copy->FillRectAlpha(CQMRect(0, 0, copy->m_width, copy->m_height), ToRGB565(CTheme::CurrentColour(kBackgroundColour)),
                            255 - cell->GetFade() * 255 / 100);
    }
    CDIBDC* shown = copy ? copy.get() : picture;
    CQMRect box = rect;
    box.Inset(2, 2);
    box.CenterDownTo(shown->m_width, shown->m_height);
    dc->BltFrom(box.x, box.y, shown, 0, 0, shown->m_width, shown->m_height, 0);
}

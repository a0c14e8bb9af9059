/*
 * Lays out, draws and scrolls a column of rows. Draw walks down from the top row using the row
 * height, selection and span, and OnPenDown runs the same arithmetic backwards to find the pressed
 * row, so a change to one has to be matched in the other. A press on a new row selects it, while
 * one on the selected row goes to its actions. OnKey pages once and records the direction, from
 * which Tick repeats until OnPenUp clears it.
 */
#include "drivers/korbixdrv/ukolistwnd.h"

#include "drivers/deviceimage/listpaging.h"
#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/rv5resourcefile.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukoqm.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kTrackColour = 0x504B46;
constexpr std::uint32_t kThumbColour = 0xC8C8C8;
constexpr int kFontSet = 1;
constexpr int kLeftMiddle = 17;
constexpr int kCellMargin = 4;
constexpr int kIndicatorWidth = 8;
constexpr int kLeastThumb = 18;
constexpr int kActionGap = 2;
constexpr int kSmallRowUnit = 22, kLargeRowUnit = 32;

}  // namespace

CUKOListWnd::CUKOListWnd(CUKOQM* keypad, const CQMRect& rect, int fontSize)
    : CUKOWindow(keypad, rect), m_nFontSize(fontSize < 0 && keypad ? keypad->TextSize() : fontSize) {}

// Stretches the unit so that whole rows fill the window: 240 high with unit 22 gives 10 rows of
// 24. The inner max covers a window lower than one unit, and the outer one keeps the result fit to
// divide by.
int CUKOListWnd::RowHeight() const {
    const int unit = Keypad() && Keypad()->ScreenClass() == 1 ? kLargeRowUnit : kSmallRowUnit;
    return std::max(1, Rect().height / std::max(1, Rect().height / unit));
}

// Null for -1 too, so Item(Selected()) can be asked with nothing selected.
CUKOListItem* CUKOListWnd::Item(int index) const {
    return index >= 0 && index < Count() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

// Top and selection are indexes into the items and must go with them; the row actions stay.
void CUKOListWnd::Clear() {
    m_items.clear();
    m_nTop = 0;
    m_nSelected = -1;
}

void CUKOListWnd::Select(int index) {
    m_nSelected = index;
    Redraw();
}

void CUKOListWnd::ShowRow(int index) {
    const int rows = VisibleRows();
    // With 10 rows visible, row 23 gives 10 * (23 / 10) = 20 as the wanted top.
    m_nTop = PagedTop(rows * (index / rows), 0, Count(), rows);
}

void CUKOListWnd::SetTop(int top) { m_nTop = std::clamp(top, 0, std::max(Count() - 1, 0)); }

void CUKOListWnd::FlashSelection(std::uint32_t colour) {
    const std::uint32_t own = m_nSelectionColour;
    m_nSelectionColour = colour;
    Redraw();
    m_nSelectionColour = own;
    Redraw();
}

// Asks every item for its text, drawn or not. Without the font all widths are 0, and a column of 0
// tells DrawRow to use the full cell.
void CUKOListWnd::FitTextColumn() {
    const CRV5ResourceFile* fonts = Keypad() ? Keypad()->ResourceFile(kFontSet, false) : nullptr;
    const CFlashChunk* font = fonts ? fonts->FindChunk(NumberText(m_nFontSize)) : nullptr;
    int widest = 0;
    for (const auto& item : m_items) widest = std::max(widest, font ? font->TextWidth(item->Text()) : 0);
    m_nTextColumn = widest < Rect().width ? widest : 0;
}

// An enlarged row rules out centring, because FirstRowTop and OnPenDown measure the block as
// Count() rows of single height.
bool CUKOListWnd::Centred() const {
    const bool spanSelected = m_nSelectedRowSpan > 1 && m_nSelected >= 0;
    return m_nTop == 0 && Count() < VisibleRows() && m_bCentreRows && !spanSelected;
}

int CUKOListWnd::FirstRowTop() const {
    const CQMRect& rect = Rect();
    // Three rows of 24 in a window 240 high start 120 - 36 = 84 below its top.
    return Centred() ? rect.y + rect.height / 2 - RowHeight() * Count() / 2 : rect.y;
}

void CUKOListWnd::Draw(CBroadcastMessageSet& set) {
    const CQMRect& rect = Rect();
    const int h = RowHeight();
    for (int index = m_nTop, top = FirstRowTop(); index < Count() && top + h <= rect.y + rect.height; ++index) {
        const int height = index == m_nSelected ? m_nSelectedRowSpan * h : h;
        DrawRow(set, index, CQMRect(rect.x, top, rect.width, height));
        top += height;
    }
    // The condition also keeps Count() - rows, a divisor in DrawScrollIndicator, above zero.
    if (VisibleRows() < Count()) DrawScrollIndicator(set);
}

void CUKOListWnd::DrawRow(CBroadcastMessageSet& set, int index, const CQMRect& row) {
    CUKOListItem& item = *m_items[static_cast<std::size_t>(index)];
    const bool selected = index == m_nSelected;
    if (selected) set.ShadeRect(m_nSelectionColour, row, 4, 4, 75, 200);
    // One row height even when the row spans more, so picture and text stay in the first part and
    // DrawRowExtra has the rest.
    CQMRect cell(row.x + kCellMargin, row.y, row.width - 2 * kCellMargin, RowHeight());
    const CRV5ResourceFile* pictures = Keypad() && !item.Picture().IsEmpty() ? Keypad()->ResourceFile(item.PictureSet(), false) : nullptr;
    if (const CFlashChunk* picture = pictures ? pictures->FindChunk(item.Picture()) : nullptr) {
        const CQMRect column = cell.BreakOffLeft(picture->Width() + 4, 0);
        set.DrawPicture(column.x + column.width / 2 - picture->Width() / 2, column.y + column.height / 2 - picture->Height() / 2,
                        pictures->ChunkAddress(picture));
    }
    const CRV5ResourceFile* fonts = Keypad() ? Keypad()->ResourceFile(kFontSet, false) : nullptr;
    const CQMString text = CBroadcastMessageSet::FitText(fonts, m_nFontSize, item.Text(), cell.width);
    // Texts stay left aligned within a centred column: a cell of 200 with a column of 120 moves
    // them 40 to the right.
    if (m_nTextColumn > 0 && m_nTextColumn < cell.width) {
        cell.x += (cell.width - m_nTextColumn) / 2;
        cell.width = m_nTextColumn;
    }
    set.DrawTextLines(fonts, text, m_nFontSize, kWhite, cell, kLeftMiddle);
    DrawRowExtra(set, row, index, &item);
    if (selected) set.Gloss(row, 4);
}

void CUKOListWnd::DrawRowExtra(CBroadcastMessageSet& set, const CQMRect& row, int index, CUKOListItem* item) {
    if (index != m_nSelected || m_actions.empty() || !item) return;
    const int h = RowHeight();
    CQMRect area(row.x, row.y + h - 2, row.width, row.height - h);
    area.Inset(2, 0);
    const int n = static_cast<int>(m_actions.size());
    int column = n - 1;
    for (int i = 0; i < n; ++i) {
        if (!(item->ActionMask() & (1 << i))) continue;
        const CUKORowAction& action = m_actions[static_cast<std::size_t>(i)];
        // The button exists just for this painting; OnPenDown finds presses from the coordinates.
        CUKOButton button(Keypad(), area.CreateXSection(column--, n, kActionGap), action.label, nullptr, -1, nullptr);
        button.SetColours(action.colour, kWhite);
        button.Paint(set);
    }
}

void CUKOListWnd::DrawScrollIndicator(CBroadcastMessageSet& set) {
    CQMRect track = Rect().CreateSplitRight(kIndicatorWidth);
    track.Inset(2, 2);
    const int corner = track.width / 2 - 1;
    set.ShadeRect(kTrackColour, track, corner, corner, 255, 255);
    const int rows = VisibleRows();
    // On a track of 236, 10 visible rows of 40 give a thumb of 59. With row 30 on top it is moved
    // by the whole remaining 177 and ends at the bottom.
    const int height = std::max(kLeastThumb, track.height * rows / Count());
    const int top = track.y + (track.height - height) * m_nTop / (Count() - rows);
    set.ShadeRect(kThumbColour, CQMRect(track.x, top, track.width, height), corner, corner, 255, 255);
}

bool CUKOListWnd::OnPenDown(int x, int y) {
    const CQMRect& rect = Rect();
    if (!rect.IsPointInside(x, y)) return false;
    const int h = RowHeight();
    // Takes out the centring offset, so that the division below counts from the first row.
    if (Centred()) y -= (rect.height - Count() * h) / 2;
    int index = m_nTop + (y - rect.y) / h;
    // With a span of 2 and row 3 selected under top row 0, slot 4 is the second half of row 3 and
    // slot 5 is row 4.
    if (m_nSelectedRowSpan > 1 && m_nSelected >= 0 && m_nSelected < index) index -= m_nSelectedRowSpan - 1;
    // A press beside the rows (below the last, above the first centred one) shows no item.
    if (y < rect.y || index < 0 || index >= Count()) return true;
    // Makes room for the enlarged row: with 10 rows visible, a span of 2 and top 0, a press on row
    // 9 needs 11 row heights, so the list moves up by one.
    if (m_nSelectedRowSpan > 1 && rect.height < h * (m_nSelectedRowSpan + index - m_nTop)) ++m_nTop;
    if (index == m_nSelected && !m_actions.empty()) {
        const int n = static_cast<int>(m_actions.size());
        const int width = rect.width / n;
        for (int i = 0; i < n; ++i) {
            const int right = rect.x + rect.width - i * width;
            if ((m_items[static_cast<std::size_t>(index)]->ActionMask() & (1 << i)) && x >= right - width && x < right) {
                OnAction(m_actions[static_cast<std::size_t>(i)]);
                break;
            }
        }
        return true;
    }
    m_rowPressTimer.Restart();
    Select(index);
    return true;
}

bool CUKOListWnd::OnPenUp() {
    m_nDirection = kNone;
    return false;
}

int CUKOListWnd::OnKey(int key) {
    m_pressTimer.Restart();
    if (key == kUp || key == kDown) {
        m_nDirection = key;
        if (Page(key)) Redraw();
    }
    return 1;
}

// False at either end of the list, which spares the callers a redraw.
bool CUKOListWnd::Page(int direction) {
    const int rows = VisibleRows();
    const int top = PagedTop(m_nTop, direction == kDown ? rows : -rows, Count(), rows);
    if (top == m_nTop) return false;
    m_nTop = top;
    return true;
}

void CUKOListWnd::Tick() {
    CUKOWindow::Tick();
    CUKOQM* keypad = Keypad();
    if (m_nDirection == kNone || !keypad || keypad->IsBusy()) return;
    // Two limits: the first repeat waits 250 ms after the key, later ones follow at least 100 ms
    // apart.
    if (m_repeatTimer.Elapsed() < kRepeatMs || m_pressTimer.Elapsed() < kRepeatStartMs) return;
    m_repeatTimer.Restart();
    keypad->KeepScreenOn();
    if (Page(m_nDirection)) Redraw();
}

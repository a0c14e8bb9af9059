/*
 * Maps between the rows of an alphabetical list and heights on a strip of letters, and uses the
 * mapping in both directions. YToRow turns a pen position into a row, to which ScrollListToRow
 * moves the list; RowToY turns the range passed to OnVisibleRange into the highlight. Both rest on
 * the counts from SetCounts and the slice heights from LayOutRows, so the counts must agree with
 * the list's rows. Draw works from two cached pictures of the strip, plain and lit, and the
 * highlight is a piece cut from the lit one.
 */
#include "brevant/pages/media/kit/letterindexwnd.h"

#include <algorithm>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/listwnd.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/theme.h"
#include "platform/clock.h"

namespace {
constexpr int kCentred = 18;
constexpr int kTextColour = 3;
constexpr int kLitTextColour = 4;
constexpr int kFrameColour = 23;
constexpr int kHighlightColour = 48;
constexpr int kRadiusMetric = 9;
}  // namespace

CLetterIndexWnd::CLetterIndexWnd(CQMWindow* parent, CListWnd* list, const CQMRect& rect, int style)
    : CQMWindow(parent, rect, kKindPlain), m_nStyle(style), m_dwTouched(platform::TickCount()), m_pList(list),
      m_nStripHeight(rect.height) {
    LayOutRows();
}

CLetterIndexWnd::~CLetterIndexWnd() = default;

// The total includes group 0. Nothing is repainted here: the highlight follows the new counts at
// the next OnVisibleRange.
void CLetterIndexWnd::SetCounts(const std::int32_t counts[kGroups]) {
    m_nTotal = 0;
    for (int i = 0; i < kGroups; ++i) {
        m_counts[i] = counts[i];
        m_nTotal += counts[i];
    }
}

// RenderStrip cuts its rows with the same CreateYSection call, so the slices used for mapping
// match the letters as drawn.
void CLetterIndexWnd::LayOutRows() {
    for (int i = 0; i < kLetters; ++i) m_heights[i] = GetClientRect().CreateYSection(i, kLetters, 0).height;
}

// Mapping.

int CLetterIndexWnd::YToRow(int y) const {
    if (y < m_nTop) return 0;
    // No rows at all: no letter has a position of its own.
    if (m_nTotal == 0) return -1;
    int start = m_nTop;
    int before = m_counts[0];
    for (int i = 0; i < kLetters; ++i) {
        if (y < start + m_heights[i]) {
            // With 5 rows in group 0, 10 under A and a slice 20 high from the top, y 10 gives 5 +
            // 10 * 10 / 20 = row 10. A letter without rows gives the first row after it, which is
            // one past the last row when no later letter has any.
            const int inside = m_heights[i] ? m_counts[i + 1] * (y - start) / m_heights[i] : 0;
            return before + inside;
        }
        start += m_heights[i];
        before += m_counts[i + 1];
    }
    return m_nTotal - 1;
}

// The inverse of YToRow: in the same example row 10 gives 20 * (10 - 5) / 10 = y 10. Rows of group
// 0 have no slice and sit at the top. A row past the end, such as the last + 1 from
// OnVisibleRange, gives the lower edge of the last letter that has rows.
int CLetterIndexWnd::RowToY(int row) const {
    if (row < m_counts[0]) return m_nTop;
    int first = m_counts[0];
    int y = m_nTop;
    int lastWithRows = -1;
    int yAfterLast = m_nTop;
    for (int k = 1; k <= kLetters; ++k) {
        const int count = m_counts[k];
        if (count > 0 && row < first + count) return y + m_heights[k - 1] * (row - first) / count;
        y += m_heights[k - 1];
        first += count;
        if (count > 0) {
            lastWithRows = k;
            yAfterLast = y;
        }
    }
    return lastWithRows < 0 ? m_nStripHeight - m_nTop : yAfterLast;
}

// Painting.

std::unique_ptr<CDIBDC> CLetterIndexWnd::RenderStrip(bool lit) {
    auto image = std::make_unique<CDIBDC>(m_width, m_height);
    const COLORREF back =
        lit ? BlendColorPercent(CTheme::CurrentColour(kTextColour), CTheme::CurrentColour(kHighlightColour), 50) : m_faceColor;
    image->FillRect(back, 0, 0, m_width, m_height);
    const COLORREF frame = CTheme::CurrentColour(kFrameColour);
    if (m_nStyle == 2) {
        image->FillRect(frame, m_width - 1, 0, 1, m_height);
    } else {
        image->FillRect(frame, 0, 0, m_width, 1);
        image->FillRect(frame, 0, m_height - 1, m_width, 1);
        image->FillRect(frame, 0, 0, 1, m_height);
        image->FillRect(frame, m_width - 1, 0, 1, m_height);
    }
    image->SelectFont(GetLetterFontSize());
    image->SetColor(CTheme::CurrentColour(lit ? kLitTextColour : kTextColour));
    const CQMRect client = GetClientRect();
    for (int i = 0; i < kLetters; ++i) {
        CQMRect row = client.CreateYSection(i, kLetters, 0);
        row.y += m_nTop;
        CQMString letter;
        letter.Format("%c", 'A' + i);
        image->DrawText(letter, row, kCentred);
    }
    return image;
}

void CLetterIndexWnd::Draw(CQMDC* dc) {
    // Both pictures are made again when the window's size differs from theirs, and the slice
    // heights with them, so mapping and picture change together.
    if (!m_pPlain || m_pPlain->m_width != m_width || m_pPlain->m_height != m_height) {
        LayOutRows();
        m_pPlain = RenderStrip(false);
        m_pLit = RenderStrip(true);
    }
    if (m_nOffsetX > 0) dc->FillRect(m_backColor, 0, 0, m_nOffsetX, m_height);
    dc->BltFrom(m_nOffsetX, 0, m_pPlain.get(), 0, 0, m_width - m_nOffsetX, m_height, 0);
    if (m_highlight.height <= 0 || m_highlight.width <= 0) return;
    // The lit strip under the highlight, its corners rounded off, at most by metric 9.
    CDIBDC band(m_highlight.width, m_highlight.height);
    band.BltFrom(0, 0, m_pLit.get(), 0, m_highlight.y, m_highlight.width, m_highlight.height, 0);
    const int radius = std::min(CTheme::CurrentMetric(kRadiusMetric), m_highlight.height / 2);
    // The corners are filled with the face colour, which is also the background of the plain
    // strip, so they blend into it.
    band.FillOutsideCorners(m_faceColor, 0, 0, m_highlight.width, m_highlight.height, radius, 0);
    dc->BltFrom(m_nOffsetX, m_highlight.y, &band, 0, 0, m_highlight.width, m_highlight.height, 0);
}

void CLetterIndexWnd::OnVisibleRange(int first, int last) {
    const int y1 = RowToY(first);
    const int y2 = RowToY(last + 1);
    const CQMRect old = m_highlight;
    if (!m_pList || m_pList->GetCount() == 0) {
        m_highlight = {0, 0, 0, 0};
    } else {
        int top = y1;
        int height = y2 - y1 + 1;
        const int least = 3 * CTheme::CurrentMetric(kRadiusMetric);
        // A long list would leave a highlight too thin to see, so it grows around its middle. With
        // a metric of 10, y1 100 and y2 104, the height of 5 becomes 30 and the top 102 - 15 = 87.
        if (height < least) {
            height = least;
            top = std::max(0, (y1 + y2) / 2 - least / 2);
        }
        top = std::max(top, 0);
        // The end of the strip wins over the least height: a top of 590 on a strip of 600 leaves
        // 10.
        height = std::min(height, m_nStripHeight - top);
        m_highlight = {0, top, m_width, std::max(height, 0)};
    }
    if (old.y == m_highlight.y && old.height == m_highlight.height && old.width == m_highlight.width) return;
    // The new highlight is already stored, so a strip that is off screen or not yet drawn shows it
    // at its next Draw.
    if (!IsOnScreen() || !m_pPlain) return;
    // The union of the old and the new highlight, painted into an image and copied at once.
    const int top = old.height > 0 ? std::min(old.y, m_highlight.y) : m_highlight.y;
    const int bottom = std::max(old.y + old.height, m_highlight.y + m_highlight.height);
    if (bottom <= top) return;
    const CQMRect place{ToScreenX(0), ToScreenY(top), m_width, bottom - top};
    CDIBDC image(place.width, place.height, place.x, place.y, 0, 0);
    image.SetOriginFromWindow(this);
    Draw(&image);
    CQMDC screen(this);
    // The place is in screen coordinates, so the origin is moved from the window to the screen
    // before the copy.
    screen.SetScreenOrigin(0, 0);
    CopyImageToScreen(screen, image, place);
}

// Touch.

void CLetterIndexWnd::ScrollListToRow(int row) {
    if (!m_pList || m_pList->GetCount() == 0) return;
    // The clamp is needed because YToRow can return -1 or one past the last row.
    CListItem* item = m_pList->GetItemAt(std::clamp(row, 0, m_pList->GetCount() - 1));
    // Rows near the end cannot reach the top of the list, so they share the last scroll position.
    const int target = std::clamp(item->top, 0, std::max(0, m_pList->MaxDragPos()));
    if (target == m_pList->GetScrollPos()) return;
    if (m_pList->IsShown()) {
        CQMDC dc(m_pList);
        m_pList->ScrollTo(&dc, target);
    } else {
        m_pList->SetScrollPos(target);
    }
    if (CQMScrollBar* bar = m_pList->GetScrollBar()) bar->SetPosition(target, 1);
}

int CLetterIndexWnd::OnPenDown(int x, int y, int) {
    if (!IsShown() || !HitTest(x, y)) return 0;
    m_bDragging = 1;
    if (m_listMetrics[1] == 0 && m_pList) {
        m_listMetrics[0] = m_pList->GetWidth();
        m_listMetrics[1] = m_pList->GetItemHeightPlain();
    }
    m_dwTouched = platform::TickCount();
    ScrollListToRow(YToRow(y - ToScreenY(0)));
    return 1;
}

int CLetterIndexWnd::OnPenMove(int x, int y, int keyState) {
    if (!m_bDragging) return 0;
    // A move with bit 0 of keyState clear ends the drag without scrolling, so a pen-up that never
    // arrived does not leave the strip dragging.
    if (keyState & 1)
        ScrollListToRow(YToRow(y - ToScreenY(0)));
    else
        OnPenUp(x, y, keyState);
    return 1;
}

int CLetterIndexWnd::OnPenUp(int, int, int) {
    m_bDragging = 0;
    return 0;
}

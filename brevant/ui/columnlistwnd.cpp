#include "brevant/ui/columnlistwnd.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/theme.h"

namespace {
constexpr int kTitleBandMetric = 38;
constexpr int kCornerMetric = 9;
constexpr int kFirstColumnMetric = 39;
constexpr std::uint32_t kColumnListStyle =
    CListWnd::kBarInFrame | CListWnd::kTitleBand | CListWnd::kSkinBar | CListWnd::kFramed | CListWnd::kCentred;
constexpr int kCellMargin = 5;
// Left, centred down.
constexpr int kCellFormat = 0x11;

int TextWidth(int fontSize, const CQMString& text) {
    return g_pFontServer ? g_pFontServer->GetTextExtent(fontSize, text).width : 0;
}
}  // namespace

// Rows.

CColumnListRow::CColumnListRow(int index, int columns)
    : CListItem(index), m_cells(static_cast<std::size_t>(std::max(columns, 0))), m_display(m_cells.size()) {}

void CColumnListRow::SetCell(int column, const CQMString& text) {
    if (column < 0 || column >= static_cast<int>(m_cells.size())) return;
    m_cells[static_cast<std::size_t>(column)] = text;
    m_bDirty = 1;
}

CQMString CColumnListRow::GetCell(int column) const {
    if (column < 0 || column >= static_cast<int>(m_cells.size())) return {};
    return m_cells[static_cast<std::size_t>(column)];
}

CQMString CColumnListRow::GetDisplayCell(int column) const {
    if (column < 0 || column >= static_cast<int>(m_display.size())) return {};
    return m_display[static_cast<std::size_t>(column)];
}

CQMString CColumnListRow::FitTextWithEllipsis(int fontSize, const CQMString& text, int maximum, int ellipsisWidth) {
    if (text.IsEmpty() || TextWidth(fontSize, text) < maximum) return text;
    CQMString cut = text;
    int n = cut.GetLength();
    while (n > 0 && TextWidth(fontSize, cut) > maximum - ellipsisWidth) cut = text.Left(--n);
    cut += "...";
    return cut;
}

void CColumnListRow::RefreshDisplayCells(int fontSize, const std::vector<int>& widths) {
    const int ellipsis = TextWidth(fontSize, CQMString("..."));
    for (std::size_t i = 0; i < m_cells.size() && i < widths.size(); ++i)
        m_display[i] = FitTextWithEllipsis(fontSize, m_cells[i], widths[i] - kCellMargin, ellipsis);
    m_bDirty = 0;
}

// The list.

CColumnListWnd::CColumnListWnd(CQMWindow* parent, const CQMRect& rect, int columns, int commandId)
    : CListWnd(parent, rect, commandId, 1) {
    const auto n = static_cast<std::size_t>(std::max(columns, 0));
    m_widths.assign(n, columns > 0 ? m_width / columns : 0);
    m_xs.assign(n, 0);
    m_titles.assign(n, CQMString("-"));
    m_colours.assign(n, m_textColor);
    m_nTitleBand = CTheme::CurrentMetric(kTitleBandMetric);
    m_nCornerRadius = CTheme::CurrentMetric(kCornerMetric);
    m_dwListStyle = kColumnListStyle;
    m_bLayoutDirty = 1;
    m_bGeometryDirty = 1;
}

int CColumnListWnd::GetColumnWidth(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_widths[static_cast<std::size_t>(column)] : 0;
}

int CColumnListWnd::GetColumnX(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_xs[static_cast<std::size_t>(column)] : 0;
}

void CColumnListWnd::SetColumnTitle(int column, const CQMString& text) {
    if (column >= 0 && column < GetColumnCount()) m_titles[static_cast<std::size_t>(column)] = text;
}

void CColumnListWnd::SetColumnColour(int column, COLORREF colour) {
    if (column >= 0 && column < GetColumnCount()) m_colours[static_cast<std::size_t>(column)] = colour;
}

void CColumnListWnd::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= GetColumnCount()) return;
    m_widths[static_cast<std::size_t>(column)] = width;
    m_bGeometryDirty = 1;
}

CColumnListRow* CColumnListWnd::AddRow() {
    auto* row = new CColumnListRow(GetCount(), GetColumnCount());
    AddItem(row);
    return row;
}

int CColumnListWnd::SumOfWidths(int first, int last) const {
    int sum = 0;
    for (int i = std::max(first, 0); i <= last && i < GetColumnCount(); ++i) sum += m_widths[static_cast<std::size_t>(i)];
    return sum;
}

int CColumnListWnd::AvailableWidth() const {
    int left = 0;
    int right = 0;
    GetSideMargins(&left, &right);
    return m_width - m_nLeftIndent - CTheme::CurrentMetric(kFirstColumnMetric) - (left + right) -
           m_nRowButtonWidth * static_cast<int>(m_rowButtons.size());
}

void CColumnListWnd::ScaleColumnsToFit() {
    const int n = GetColumnCount();
    if (n < 1) return;
    const int total = SumOfWidths(0, n - 1);
    // Widths that are all 0 have no proportions to keep.
    if (total == 0) return;
    const int available = AvailableWidth();
    const double factor = static_cast<double>(available) / total;
    for (int i = 0; i < n - 1; ++i)
        m_widths[static_cast<std::size_t>(i)] = static_cast<int>(m_widths[static_cast<std::size_t>(i)] * factor + 0.5);
    m_widths.back() = available - SumOfWidths(0, n - 2);
}

void CColumnListWnd::UpdateGeometry() {
    ScaleColumnsToFit();
    int x = 1;
    for (int i = 0; i < GetColumnCount(); ++i) {
        m_xs[static_cast<std::size_t>(i)] = x;
        x += m_widths[static_cast<std::size_t>(i)];
    }
    for (CQMArrayItem* p = m_items.Head(); p; p = p->next) static_cast<CColumnListRow*>(p)->MarkDirty();
    // The header lives in the top band's image: it is made again with the new columns.
    ReleaseBandImages();
    m_bGeometryDirty = 0;
}

void CColumnListWnd::FitColumns() {
    ReleaseBandImages();
    for (int i = 0; i < GetColumnCount(); ++i) {
        int widest = TextWidth(m_nFontSize, m_titles[static_cast<std::size_t>(i)]);
        for (CQMArrayItem* p = m_items.Head(); p; p = p->next)
            widest = std::max(widest, TextWidth(m_nFontSize, static_cast<CColumnListRow*>(p)->GetCell(i)));
        m_widths[static_cast<std::size_t>(i)] = widest;
    }
    m_bGeometryDirty = 1;
    ScaleColumnsToFit();
    UpdateGeometry();
}

void CColumnListWnd::FitFontToTitles() {
    ScaleColumnsToFit();
    CFontFitter fitter(this);
    for (int i = 0; i < GetColumnCount(); ++i)
        fitter.AddText(m_titles[static_cast<std::size_t>(i)], {0, 0, m_widths[static_cast<std::size_t>(i)], m_nHeaderHeight});
    // A header without room gives no size: the font stays.
    if (const int size = fitter.FitFont(true, true, m_nFontSize); size > 0) m_nFontSize = size;
}

void CColumnListWnd::RedrawSelectedRow() {
    auto* row = static_cast<CColumnListRow*>(m_pSelected);
    if (!row) return;
    row->MarkDirty();
    const CQMRect r = GetItemRect(row);
    RedrawBand(r.y, r.y + r.height - 1);
}

void CColumnListWnd::RemoveAll(int redraw) {
    CListWnd::RemoveAll(redraw);
    ScaleColumnsToFit();
    if (!redraw) return;
    CQMDC dc(this);
    Paint(&dc, 1);
}

void CColumnListWnd::SetRect(const CQMRect& rect) {
    RemoveScrollBar();
    CQMWindow::SetRect(rect);
    m_bLayoutDirty = 1;
    m_bGeometryDirty = 1;
}

// Painting.

void CColumnListWnd::DrawTitle(CQMDC* dc) {
    int left = 0;
    int right = 0;
    GetSideMargins(&left, &right);
    dc->SelectFont(m_nFontSize);
    dc->SetColor(m_textColor);
    CQMRect r(0, 0, m_width, m_nFontSize);
    r.BreakOffLeft(m_nLeftIndent + left + CTheme::CurrentMetric(kFirstColumnMetric), 0);
    r.width -= right;
    for (int i = 0; i < GetColumnCount(); ++i)
        dc->DrawText(m_titles[static_cast<std::size_t>(i)], r.BreakOffLeft(m_widths[static_cast<std::size_t>(i)], 0),
                     kCellFormat);
}

void CColumnListWnd::DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) {
    auto* row = static_cast<CColumnListRow*>(item);
    if (row->IsDirty()) row->RefreshDisplayCells(m_nFontSize, m_widths);
    int left = 0;
    int right = 0;
    GetSideMargins(&left, &right);
    CQMRect r(left, top, m_width - left - right, bottom - top + 1);
    const bool selected = IsSelected(item);
    if (selected)
        if (CDIBDC* backdrop = GetItemBackdrop(r.width, r.height - 1, m_nHighlightRadius))
            dc->BltFrom(r.x, top, backdrop, 0, 0, r.width, r.height - 1, 0);
    SelectRowFont(dc);
    CQMRect cells = r;
    cells.BreakOffLeft(CTheme::CurrentMetric(kFirstColumnMetric), 0);
    for (int i = 0; i < GetColumnCount(); ++i) {
        dc->SetColor(m_colours[static_cast<std::size_t>(i)]);
        dc->DrawText(row->GetDisplayCell(i), cells.BreakOffLeft(m_widths[static_cast<std::size_t>(i)], 0), kCellFormat);
    }
    if (!selected) return;
    if (item->rowButtonsShown) {
        DrawRowButtons(dc, item, GetItemRect(item), 0);
        SelectRowFont(dc);
    }
    if (CAlphaDIBDC* shadow = GetSelectionShadow(r.width, r.height - 1, m_nHighlightRadius, 0, -1))
        shadow->DrawInto(dc, r.x, top, 0, 0, r.width, r.height - 1, 16);
}

// Resizing the columns in the header.

int CColumnListWnd::HeaderColumnAt(int x) const {
    int left = 0;
    int right = 0;
    GetSideMargins(&left, &right);
    int start = m_nLeftIndent + left + CTheme::CurrentMetric(kFirstColumnMetric);
    for (int i = 0; i < GetColumnCount(); ++i) {
        const int w = m_widths[static_cast<std::size_t>(i)];
        if (x >= start && x < start + w) return i;
        start += w;
    }
    return -1;
}

int CColumnListWnd::OnPenDown(int sx, int sy, int keyState) {
    if (!IsShown() || !HitTest(sx, sy)) return 0;
    const int x = sx - ToScreenX(0);
    const int y = sy - ToScreenY(0);
    if (y > m_nHeaderHeight && CListWnd::OnPenDown(sx, sy, keyState)) return 1;
    const int hit = y >= 0 && y <= m_nHeaderHeight ? HeaderColumnAt(x) : -1;
    if (hit < 1) {
        m_bTracking = 1;
        m_nPenY = y;
        return 1;
    }
    m_nResizing = hit - 1;
    m_nResizeX = x;
    m_nResizeWidth = m_widths[static_cast<std::size_t>(m_nResizing)];
    return 1;
}

int CColumnListWnd::OnPenMove(int sx, int sy, int keyState) {
    if (CListWnd::OnPenMove(sx, sy, keyState)) return 1;
    const int x = sx - ToScreenX(0);
    if (m_nResizing < 0 || !HitTest(sx, sy) || x <= 0 || x >= m_width) return 0;
    const int width = std::clamp(m_nResizeWidth + (x - m_nResizeX), kMinColumnWidth,
                                 std::max(kMinColumnWidth, m_width - SumOfWidths(0, m_nResizing - 1)));
    int& current = m_widths[static_cast<std::size_t>(m_nResizing)];
    if (width == current) return 1;
    current = width;
    m_widths.back() = std::max(0, m_width - SumOfWidths(0, GetColumnCount() - 2));
    return 1;
}

int CColumnListWnd::OnPenUp(int sx, int sy, int keyState) {
    CListWnd::OnPenUp(sx, sy, keyState);
    if (m_nResizing < 0) return 0;
    // The columns never reach beyond the window: the last ones give way first.
    for (int i = GetColumnCount() - 1; i >= 0 && SumOfWidths(0, GetColumnCount() - 1) > m_width; --i) {
        int& w = m_widths[static_cast<std::size_t>(i)];
        const int excess = SumOfWidths(0, GetColumnCount() - 1) - m_width;
        w = std::max(kMinColumnWidth, w - excess);
    }
    UpdateGeometry();
    CQMDC dc(this);
    Draw(&dc);
    m_nResizing = -1;
    return 1;
}

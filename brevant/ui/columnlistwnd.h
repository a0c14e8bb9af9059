#pragma once
#include <vector>

#include "brevant/ui/listwnd.h"

// A table row: one text per column, and the texts as fitted to their columns (refitted when the
// row is marked dirty).
class CColumnListRow : public CListItem {
public:
    CColumnListRow(int index, int columns);

    // A column outside the row is ignored (or answers the empty text).
    void SetCell(int column, const CQMString& text);
    CQMString GetCell(int column) const;
    CQMString GetDisplayCell(int column) const;
    void MarkDirty() { m_bDirty = 1; }
    int IsDirty() const { return m_bDirty; }
    void RefreshDisplayCells(int fontSize, const std::vector<int>& widths);
    // The text, or as much of it as fits with "..." after it.
    static CQMString FitTextWithEllipsis(int fontSize, const CQMString& text, int maximum, int ellipsisWidth);

private:
    std::vector<CQMString> m_cells;
    std::vector<CQMString> m_display;
    int m_bDirty = 1;
};

// A framed list of table rows under a header of column titles in the title band. Widths can be
// set, fitted to the texts, scaled to the list and dragged in the header.
class CColumnListWnd : public CListWnd {
public:
    static constexpr int kMinColumnWidth = 10;

    CColumnListWnd(CQMWindow* parent, const CQMRect& rect, int columns, int commandId);

    int GetColumnCount() const { return static_cast<int>(m_widths.size()); }
    int GetColumnWidth(int column) const;
    int GetColumnX(int column) const;
    void SetColumnTitle(int column, const CQMString& text);
    void SetColumnColour(int column, COLORREF colour);
    void SetColumnWidth(int column, int width);
    void SetLeftIndent(int indent) { m_nLeftIndent = indent; }
    CColumnListRow* AddRow();
    CColumnListRow* GetRow(int index) const { return static_cast<CColumnListRow*>(GetItemAt(index)); }
    void FitColumns();
    void ScaleColumnsToFit();
    void FitFontToTitles();
    void RedrawSelectedRow();
    // The width the columns share.
    int AvailableWidth() const;

    void SetRect(const CQMRect& rect) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    // The header, in the place of the title.
    void DrawTitle(CQMDC* dc) override;
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;
    void RemoveAll(int redraw) override;
    void UpdateGeometry() override;

private:
    int SumOfWidths(int first, int last) const;
    // The header column at a window x, or -1.
    int HeaderColumnAt(int x) const;

    int m_nLeftIndent = 0;
    std::vector<int> m_widths;
    std::vector<int> m_xs;
    std::vector<CQMString> m_titles;
    std::vector<COLORREF> m_colours;
    int m_nResizing = -1;
    int m_nResizeX = 0;
    int m_nResizeWidth = 0;
};

#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"

class CDIBDC;
class CListWnd;

// The strip of the letters A to Z beside a long alphabetical list. Each letter owns an equal slice
// of the strip; touching or dragging along it scrolls the list to the rows of the letter under the
// pen, in proportion within that letter's rows; a highlight marks the part of the strip that
// matches the rows the list shows.
class CLetterIndexWnd : public CQMWindow {
public:
    static constexpr int kLetters = 26;
    // Rows not beginning with a letter, then A..Z.
    static constexpr int kGroups = 27;

    CLetterIndexWnd(CQMWindow* parent, CListWnd* list, const CQMRect& rect, int style);
    ~CLetterIndexWnd() override;

    void SetCounts(const std::int32_t counts[kGroups]);
    const std::int32_t* GetCounts() const { return m_counts; }
    int GetTotal() const { return m_nTotal; }
    CListWnd* GetList() const { return m_pList; }
    int RowToY(int row) const;
    int YToRow(int y) const;
    const CQMRect& GetHighlight() const { return m_highlight; }
    int GetLetterHeight(int letter) const { return m_heights[letter]; }
    int GetLetterFontSize() const { return m_height / 22; }

    void Draw(CQMDC* dc) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int OnIdle(int arg) override { return arg; }
    // The list tells which rows it shows.
    virtual void OnVisibleRange(int first, int last);

protected:
    // The rows of the letters laid out over the strip's height.
    void LayOutRows();
    void ScrollListToRow(int row);
    std::unique_ptr<CDIBDC> RenderStrip(bool lit);

    int m_nStyle;
    std::uint32_t m_dwTouched;
    int m_bDragging = 0;
    int m_nTop = 0;
    int m_heights[kLetters] = {};
    std::int32_t m_counts[kGroups] = {};
    int m_nTotal = 0;
    CListWnd* m_pList;
    CQMRect m_highlight{0, 0, 0, 0};
    int m_nStripHeight;
    int m_listMetrics[2] = {};
    std::unique_ptr<CDIBDC> m_pPlain;
    std::unique_ptr<CDIBDC> m_pLit;
    int m_nOffsetX = 0;
};

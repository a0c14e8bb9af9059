#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "drivers/deviceimage/drawnlistitem.h"
#include "drivers/pk7drv/pk7window.h"
#include "varkel/runtime/qmtimer.h"

class CPK7ResourceFile;

// One row of a remote's list, which may draw more of itself on the stream.
class CPK7ListItem : public CDrawnListItem {
public:
    using CDrawnListItem::CDrawnListItem;

    virtual void DrawExtra(CPK7Stream&, const CQMRect&) {}
    // False: the list draws the text itself.
    virtual bool DrawCustom(CPK7Stream&, const CQMRect&, int, CPK7Device*) { return false; }
};

// What a page offers on a selected row (1000 "Play", ...); the base list keeps them only.
struct CPK7RowAction {
    int id = 0;
    CQMString text;
    int value = 0;
};

// A scrolling list of rows about 48 pixels high, with a scroll bar (a thumb or an A to Z index)
// when they do not all fit. Scrolling and selection only mark the list; it draws on its tick
// while the remote keeps up and not within 50 ms of the last input.
class CPK7ListWnd : public CPK7Window {
public:
    enum Direction { kNone = -1, kUp = 0, kDown = 1 };
    static constexpr int kRowHeight = 48;
    static constexpr int kBarWidth = 50;

    CPK7ListWnd(CPK7BaseWindow* owner, const CQMRect& rect, int fontSize, int rowStyle, CPK7Window* listener);

    void Tick() override;
    void Draw(CPK7Stream& stream) override;
    bool OnPenDown(int x, int y) override;
    bool OnPenUp() override;
    bool OnPenMove(int x, int y) override;
    // Lays out the selected row's actions in derived lists.
    virtual void DrawRowExtra(CPK7Stream&, const CQMRect&, int, CPK7ListItem*) {}
    virtual void Select(int index);
    // The letter of the top row: 0 for "-", 1 to 26 for A to Z.
    virtual int Letter() { return 0; }
    virtual void GoToLetter(int) {}

    static int RowsFor(int height) { return std::max(1, height / kRowHeight); }

    void AddItem(std::unique_ptr<CPK7ListItem> item) { m_items.push_back(std::move(item)); }
    void Clear();
    void SetSelection(int index, bool redraw);
    void SelectAndDraw(int index, CPK7Stream* stream);
    CPK7ListItem* SelectedItem() const;
    CPK7ListItem* Item(int index) const { return index >= 0 && index < Count() ? m_items[static_cast<std::size_t>(index)].get() : nullptr; }
    void ScrollBy(int rows);
    int EnsureVisible(int index);
    void JumpLetter(int step);
    // The selected row in that colour and back, that many times.
    void FlashSelection(std::uint32_t color, int times = 2);
    void ClearTextColumn() { m_nTextColumn = 0; }
    void SetTextColumn(int width) { m_nTextColumn = width; }
    void SetCentreRows(bool on) { m_bCentreRows = on; }
    void SetIndexMode(bool on) { m_bIndexMode = on; }
    void SetWrapTexts(bool on) { m_bWrapTexts = on; }
    void SetRowStyle(int style) {
        m_nRowStyle = style;
        m_bNeedsRedraw = true;
    }
    int RowStyle() const { return m_nRowStyle; }
    void AddRowAction(const CPK7RowAction& action) { m_actions.push_back(action); }

    int Top() const { return m_nTop; }
    int Selected() const { return m_nSelected; }
    int Count() const { return static_cast<int>(m_items.size()); }
    int RowHeight() const { return Rect().height / RowsFor(Rect().height); }
    int VisibleRows() const { return Rect().height / RowHeight(); }
    bool NeedsRedraw() const { return m_bNeedsRedraw; }
    // A row's state changed: the list draws again on its tick.
    void MarkForRedraw() { m_bNeedsRedraw = true; }
    bool PopupShown() const { return m_bPopupShown; }
    int Held() const { return m_nDirection; }
    bool IsDragging() const { return m_bDragging; }

protected:
    CQMTimer& RowPressTimer() { return m_rowPressTimer; }

private:
    bool HasBar() const { return VisibleRows() < Count(); }
    int FirstRowTop() const;
    void MeasurePictures();
    void DrawRow(CPK7Stream& stream, int index, const CQMRect& row);
    void DrawScrollBar(CPK7Stream& stream);
    void DrawPopup(CPK7Stream& stream);
    CQMRect PopupBox() const;
    // The thumb's top and height on the track between the arrows.
    std::pair<int, int> Thumb() const;
    const CPK7ResourceFile* File(int set) const;

    CPK7Window* m_pListener;
    int m_nFontSize;
    int m_nTop = 0;
    int m_nSelected = -1;
    std::vector<std::unique_ptr<CPK7ListItem>> m_items;
    int m_nDirection = kNone;
    CQMTimer m_pressTimer;
    CQMTimer m_rowPressTimer;
    CQMTimer m_repeatTimer;
    std::vector<CPK7RowAction> m_actions;
    std::uint32_t m_nSelectionColor = 0x640000;
    int m_nTextColumn = 0;
    bool m_bCentreRows = true;
    int m_nPictureColumn = 0;
    bool m_bPicturesMeasured = false;
    bool m_bNeedsRedraw = false;
    bool m_bDragging = false;
    int m_nDragStartY = 0;
    int m_nDragThumbOffset = 0;
    int m_nDragTop = 0;
    int m_nLastDragY = 0;
    bool m_bIndexMode = false;
    bool m_bPopupShown = false;
    CQMTimer m_popupTimer;
    int m_nRowStyle;
    bool m_bWrapTexts = false;
};

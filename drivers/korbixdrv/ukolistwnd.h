#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "drivers/deviceimage/drawnlistitem.h"
#include "drivers/korbixdrv/ukowindow.h"
#include "varkel/runtime/qmtimer.h"

// One row of a keypad list.
class CUKOListItem : public CDrawnListItem {
public:
    explicit CUKOListItem(const CQMString& text, int pictureSet = 0, const CQMString& picture = CQMString())
        : CDrawnListItem(text, pictureSet, picture) {}
};

// What a page offers as buttons on a selected row; the list hands the pressed one to OnAction.
struct CUKORowAction {
    int id = 0;
    CQMString label;
    std::uint32_t colour = 0;
};

// A list of rows 22 (small screens) or 32 units high: a selected row may take several row
// heights and show the row's actions as buttons in them. The up and down keys page it by a
// screenful, repeating while held; the list takes every key.
class CUKOListWnd : public CUKOWindow {
public:
    enum Direction { kNone = -1, kUp = 0, kDown = 1 };
    static constexpr std::uint32_t kRepeatMs = 100;
    static constexpr std::uint32_t kRepeatStartMs = 250;

    // A negative font size is the keypad's text size.
    CUKOListWnd(CUKOQM* keypad, const CQMRect& rect, int fontSize);

    void Tick() override;
    void Draw(CBroadcastMessageSet& set) override;
    bool OnPenDown(int x, int y) override;
    bool OnPenUp() override;
    int OnKey(int key) override;
    // The selected row's action buttons in the base.
    virtual void DrawRowExtra(CBroadcastMessageSet& set, const CQMRect& row, int index, CUKOListItem* item);
    // Selects and redraws.
    virtual void Select(int index);
    virtual void OnAction(const CUKORowAction&) {}

    void AddItem(std::unique_ptr<CUKOListItem> item) { m_items.push_back(std::move(item)); }
    void AddRowAction(const CUKORowAction& action) { m_actions.push_back(action); }
    void Clear();
    // The screenful that holds the row comes to the top.
    void ShowRow(int index);
    // The top row, one of the rows.
    void SetTop(int top);
    // No row selected, nothing drawn.
    void Deselect() { m_nSelected = -1; }
    // The selected row shown once in the colour, then in its own again.
    void FlashSelection(std::uint32_t colour);
    // The text column becomes as wide as the widest text, unless that fills the list.
    void FitTextColumn();
    void SetSelectedRowSpan(int span) { m_nSelectedRowSpan = std::max(1, span); }
    void SetSelectionColour(std::uint32_t colour) { m_nSelectionColour = colour; }
    void SetCentreRows(bool on) { m_bCentreRows = on; }

    int Count() const { return static_cast<int>(m_items.size()); }
    int Top() const { return m_nTop; }
    int Selected() const { return m_nSelected; }
    CUKOListItem* Item(int index) const;
    int RowHeight() const;
    int VisibleRows() const { return Rect().height / RowHeight(); }
    int TextColumn() const { return m_nTextColumn; }
    int Held() const { return m_nDirection; }
    void SetHeld(int direction) { m_nDirection = direction; }
    // Since the last scroll key.
    std::uint32_t KeyHeldMs() const { return m_pressTimer.Elapsed(); }
    std::uint32_t SelectionColour() const { return m_nSelectionColour; }
    int SelectedRowSpan() const { return m_nSelectedRowSpan; }
    const std::vector<CUKORowAction>& RowActions() const { return m_actions; }

private:
    bool Centred() const;
    int FirstRowTop() const;
    void DrawRow(CBroadcastMessageSet& set, int index, const CQMRect& row);
    void DrawScrollIndicator(CBroadcastMessageSet& set);
    // A screenful up or down; true when the top moved.
    bool Page(int direction);

    int m_nFontSize;
    int m_nTop = 0;
    int m_nSelected = -1;
    std::vector<std::unique_ptr<CUKOListItem>> m_items;
    CQMTimer m_pressTimer;
    CQMTimer m_rowPressTimer;
    CQMTimer m_repeatTimer;
    std::vector<CUKORowAction> m_actions;
    int m_nSelectedRowSpan = 1;
    int m_nDirection = kNone;
    std::uint32_t m_nSelectionColour = 0x640000;
    int m_nTextColumn = 0;
    bool m_bCentreRows = true;
};

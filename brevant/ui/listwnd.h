#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/core/qmarray.h"
#include "brevant/ui/listitem.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/qmwindow.h"

class CThemeSound;

// The scrolling list of the panel: rows of variable height, one selection, taps reported to the
// owner as commands, row buttons, drag and fling with the finger and eased scroll animations.
// Scrolling moves the pixels already on the screen and paints only the strip that comes into
// view. Derived lists paint the rows (DrawItem). Touch, scrolls and the idle pass are in
// listwndtouch.cpp, painting in listwndpaint.cpp.
class CListWnd : public CQMWindow {
public:
    static constexpr std::uint32_t kNoLongPress = 0x1;
    static constexpr std::uint32_t kCentred = 0x2;
    static constexpr std::uint32_t kFramed = 0x4;
    static constexpr std::uint32_t kChooseOnRelease = 0x8;
    static constexpr std::uint32_t kSkinBar = 0x10;
    static constexpr std::uint32_t kTitleBand = 0x200;
    static constexpr std::uint32_t kBarInFrame = 0x400;
    static constexpr std::uint32_t kNoLeftCorners = 0x800;
    static constexpr std::uint32_t kLongPress = 0x2000;
    static constexpr std::uint32_t kNoScrollBar = 0x10000;
    static constexpr std::uint32_t kRadiusInBands = 0x40000;
    static constexpr std::uint32_t kFadeBar = 0x300000;
    static constexpr std::uint32_t kReleaseRows = 0x800000;
    static constexpr std::uint32_t kSkinBarOption = 0x1000000;
    static constexpr int kEditDoneCommand = 600;

    CListWnd(CQMWindow* parent, const CQMRect& rect, int commandId, int mode);
    ~CListWnd() override;

    // Items and selection.
    CQMArray& Items() { return m_items; }
    // Appends an item at the end and marks the layout dirty.
    void AddItem(CListItem* item);
    virtual int GetCount() const { return m_items.GetCount(); }
    CListItem* GetItemAt(int index) const;
    void* GetItemData(int index) const;
    int IsSelected(const CListItem* item) const { return item == m_pSelected; }
    virtual int GetSelectedIndex() const { return m_pSelected ? m_pSelected->index : -1; }
    virtual void* GetSelectedData() const { return m_pSelected ? m_pSelected->data : nullptr; }
    CListItem* GetSelectedItem() const { return m_pSelected; }
    virtual void SelectItem(CListItem* item, int redraw);
    void SelectIndex(int index, int redraw) { SelectItem(GetItemAt(index), redraw); }
    virtual void RemoveItem(CListItem* item);
    void RemoveItemAt(int index);
    virtual void RemoveAll(int redraw);
    void SwapItems(int i, int j);
    virtual int IsItemSelectable(CListItem*) { return 1; }
    virtual int IsItemHittable(CListItem*) { return 1; }
    virtual void OnReselect() {}
    void AnimateItemState(CListItem* item, int wanted, std::uint32_t duration);
    void SetEmptyText(const CQMString& text, int fontSize);
    void SetTextHeight(int h);
    void SetRowHeight(int h);
    void SetExpandedRowMode(int on);
    CListRowButton* AddRowButton(const CQMString& iconName, int iconOption, const CQMString& text, int commandId,
                                 int repeat, int layout, int position, int cornerFlags);
    void SetSecondTapCommand(int id) { m_nSecondTapCommand = id; }
    void SetListStyle(std::uint32_t bits, int on);
    int TestListStyle(std::uint32_t bits) const { return (m_dwListStyle & bits) != 0; }
    void SetRowButtonWidth(int w) { m_nRowButtonWidth = w; }
    void SetRowButtonMargin(int m) { m_nRowButtonMargin = m; }
    void SetTitleBandHeight(int h) { m_nTitleBand = h; }
    void SetHeaderHeight(int h) { m_nHeaderHeight = h; }
    void SetTopBandHeight(int h) { m_nTopBand = h; }

    // Geometry.
    virtual int GetContentWidth() const { return m_width; }
    virtual int GetItemHeight(int top, CListItem* item) const;
    virtual void GetSideMargins(int* left, int* right) const;
    virtual int GetRowButtonInset(CListItem*) { return 0; }
    int GetItemHeightPlain() const { return m_nItemHeight; }
    int GetSelectedItemHeight() const { return m_nSelectedHeight; }
    int GetTextOffset() const { return m_nTextOffset; }
    int GetContentHeight() const { return m_nContentHeight; }
    int GetEffectiveTitleBand() const;
    int GetTitleBandHeight() const { return m_nTitleBand; }
    virtual int GetFirstVisibleIndex() const;
    virtual int GetLastVisibleIndex() const;
    virtual void GetIndexRangeInBand(int top, int bottom, int* first, int* last) const;
    virtual int GetContentTop() const;
    virtual int GetContentBottom() const;
    virtual CQMRect GetItemRect(const CListItem* item) const;
    virtual CQMRect GetItemRectAt(int index) const;
    virtual int Layout();
    virtual CListItem* ItemAtPoint(int x, int y);
    int IsItemVisible(const CListItem* item) const;
    // A row button placed on a row rectangle; hidden buttons before it give it their width.
    CQMRect PlaceRowButton(int i, const CQMRect& row, std::uint32_t mask) const;
    CQMRect GetRowButtonsBounds() const;
    virtual void UpdateGeometry() { m_bLayoutDirty = 1; }

    // Window operations.
    CQMWindow* GetBackdrop() override { return nullptr; }
    void SetRect(const CQMRect& rect) override;
    void NotifyChildren() override { StopDrag(); }
    void StopDrag();
    void Paint(CQMDC* dc, int erase) override;
    void Draw(CQMDC* dc) override;
    int OnPenMove(int x, int y, int keyState) override;
    CQMWindow* FindWindowAt(int x, int y) override { return HitTest(x, y) ? this : nullptr; }
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    void StopFling() override { m_nFlingSpeed = 0; }
    void SetReady(int on) override;
    void ScrollTo(CQMDC* dc, int position) override;
    int OnIdle(int arg) override;
    CQMWindow* SendCommand(int id) override;
    void OnTimer() override;
    void OnKeyUp(int key) override;
    void OnDeactivate() override { OnShow(0, 0); }
    CQMScrollBar* CreateScrollBarWindow(CQMWindow* parent, const CQMRect& rect) override;

    // Scrolling.
    void SetScrollPos(int position);
    int GetScrollPos() const { return m_nScrollPos; }
    int EnsureVisible(int index, int animated);
    virtual void ScrollToItemCentred(int index);
    virtual void ScrollToItemAndWait(int index);
    virtual void PageUp();
    virtual void PageDown();
    virtual int IsAnimating() const { return m_nFlingSpeed != 0 || m_pScrollAnim != nullptr; }
    virtual int CanScroll() const;
    int IsTracking() const { return m_bTracking || m_pHeldButton; }
    int GetDragMode() const { return m_nDragMode; }
    int GetFlingSpeed() const { return m_nFlingSpeed; }
    virtual void UpdateScrollBar(CQMDC* dc, int redraw);
    // Row area height, and the highest positions a drag and a fling may reach.
    int RowAreaHeight() const;
    int MaxDragPos() const;
    int MaxFlingPos() const;

    // Painting (listwndpaint.cpp).
    virtual void RedrawBand(int top, int bottom);
    virtual void Redraw();
    virtual void DrawBackground(CQMDC* dc, int top, int bottom);
    virtual void DrawItems(CQMDC* dc);
    virtual void DrawItem(CQMDC*, CListItem*, int /*top*/, int /*bottom*/) {}
    virtual int DrawBandFast(CQMDC*, int, int) { return 0; }
    virtual void DrawItemRange(CQMDC* dc, int first, int last);
    virtual void DrawRowButtons(CQMDC* dc, CListItem* item, const CQMRect& row, int pressedOnly);
    void DrawEmptyText(CQMDC* dc);

protected:
    // The choosing rules of a tap on a row (none: on no row).
    int ChooseRow(CListItem* row, int keyState);
    void SendListCommand() { SendCommand(m_nCommandId); }
    void ReplaceScrollAnim(int target, std::uint32_t duration);
    void StepFling();
    void StepItemAnims(int ready);
    void RepaintDirtyRows();
    void PressRowButton(CListRowButton* button, const CQMRect& place);
    int ReleaseRowButtons(int x, int y);
    void ClampBand(int* top, int* bottom) const;
    void MarginsFor(int* left, int* right, bool bandMargins) const;
    // Paints content band top..bottom (window coordinates) into an image and onto dc.
    void PaintStrip(CQMDC* dc, int top, int height);

    int m_nMode;
    std::uint32_t m_dwListStyle = 0;
    int m_nCommandId;
    int m_bChoosePending = 0;
    CQMArray m_items;
    int m_nContentHeight = 0;
    int m_nTopBand = 0;
    int m_nHeaderHeight = 0;
    int m_nItemHeight;
    int m_nSelectedHeight;
    int m_nHighlightRadius;
    int m_nTitleBand = 0;
    int m_nTextOffset;
    int m_nScrollPos = 0;
    int m_bLayoutDirty = 1;
    int m_bGeometryDirty = 1;
    CListItem* m_pSelected = nullptr;
    std::vector<std::unique_ptr<CListRowButton>> m_rowButtons;
    int m_nRowButtonWidth = 60;
    CThemeSound* m_pRowButtonSound = nullptr;
    CListRowButton* m_pHeldButton = nullptr;
    std::uint32_t m_dwHeldTick = 0;
    int m_nRowButtonMargin = 0;
    int m_nItemFontSize;
    int m_bTracking = 0;
    int m_nPenX = 0;
    int m_nPenY = 0;
    int m_nAxisStart = 0;
    int m_nDragMode = 0;
    CNavVelocityTracker m_velocity;
    std::uint32_t m_dwPenDownTick = 0;
    int m_nFlingSpeed = 0;
    std::uint32_t m_dwFlingStart = 0;
    int m_nFlingStartPos = 0;
    int m_nEmptyFontSize;
    CQMString m_strEmpty;
    int m_bExpandedRows = 0;
    int m_nSecondTapCommand = 0;
    std::uint32_t m_dwLastTap = 0;
    int m_bTapArmed = 0;
    std::unique_ptr<CNavEased> m_pScrollAnim;
    std::vector<std::unique_ptr<CListItemAnim>> m_anims;
    CRectList m_dirtyRows;
    std::uint32_t m_dwFirstDirty = 0;
    int m_bReleasePending = 0;
    std::uint32_t m_dwMotionEnd = 0;
};

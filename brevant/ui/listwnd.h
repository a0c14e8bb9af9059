#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/core/qmarray.h"
#include "brevant/ui/listitem.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/qmwindow.h"

class CAlphaDIBDC;
class CRoundRect;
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
    static constexpr std::uint32_t kNoRightCorners = 0x1000;
    static constexpr std::uint32_t kLongPress = 0x2000;
    static constexpr std::uint32_t kSoftTopBand = 0x4000;
    static constexpr std::uint32_t kSoftBottomBand = 0x8000;
    static constexpr std::uint32_t kNoScrollBar = 0x10000;
    static constexpr std::uint32_t kRadiusInBands = 0x40000;
    static constexpr std::uint32_t kTransparent = 0x80000;
    static constexpr std::uint32_t kFadeBar = 0x300000;
    static constexpr std::uint32_t kBackgroundInVideo = 0x400000;
    static constexpr std::uint32_t kReleaseRows = 0x800000;
    static constexpr std::uint32_t kSkinBarOption = 0x1000000;
    static constexpr int kEditDoneCommand = 600;
    // At most this many selection shadows are kept.
    static constexpr int kMaxShadows = 10;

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
    // An edit child the owner attaches; the list commits it (commit command, then deletes it).
    void SetInlineEdit(CQMWindow* edit, int commitCommand);
    CQMWindow* GetInlineEdit() const { return m_pInlineEdit; }
    const CQMString& GetCommittedText() const { return m_strCommitted; }
    int CommitInlineEdit();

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
    void OnShow(int show, int force) override;
    int AnyChild(CRectList* region) override;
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
    virtual void DrawTitle(CQMDC* dc);
    // Rows sliding under the bands fade into them; left and right bound the span.
    virtual void DrawFadeBands(CQMDC* dc, int left, int right);
    virtual void DrawItems(CQMDC* dc);
    virtual void DrawItem(CQMDC*, CListItem*, int /*top*/, int /*bottom*/) {}
    // The colour, weighed by alpha / 255, added to the rounded rectangle's pixels.
    virtual void FillAlpha(CQMDC* dc, const CQMRect& rect, int radius, COLORREF colour, int alpha);
    virtual int DrawBandFast(CQMDC*, int, int) { return 0; }
    virtual void DrawItemRange(CQMDC* dc, int first, int last);
    // The row's parts and row buttons in the row rectangle; pressedOnly paints only the pressed
    // buttons (the press itself).
    virtual void DrawRowButtons(CQMDC* dc, CListItem* item, const CQMRect& row, int pressedOnly);
    virtual void DrawEmptyText(CQMDC* dc);
    void SelectRowFont(CQMDC* dc);
    // The selected row's gradient backdrop; width 0 or less is the window width. Cached for one
    // row, size, radius, top colour and row-button inset.
    CDIBDC* GetItemBackdrop(int width, int height, int radius, COLORREF topColour = 0, COLORREF bottomColour = 0,
                            CListItem* item = nullptr);
    // The selected row's drop shadow, or none without a shadow size; radius below 0 is the
    // highlight radius. The newest ten are kept.
    CAlphaDIBDC* GetSelectionShadow(int width, int height, int radius, int cornerMask, int border);
    int GetShadowCount() const { return static_cast<int>(m_shadows.size()); }
    void AddDirtyRect(const CQMRect& rect);
    // Transparent style: the picture of what lies behind the list, and the image it is composed in.
    void PrepareBackgroundImages();
    int HasBackgroundImages() const { return m_pBackground && m_pWork; }
    CAlphaDIBDC* GetTopBandAlpha() const { return m_pTopAlpha.get(); }
    CAlphaDIBDC* GetBottomBandAlpha() const { return m_pBottomAlpha.get(); }

protected:
    // The choosing rules of a tap on a row (none: on no row).
    int ChooseRow(CListItem* row, int keyState);
    void SendListCommand() { SendCommand(m_nCommandId); }
    // How long the finger has held the row it pressed, by the finger's own times.
    std::uint32_t PressHeldMs() const;
    // Where the row buttons' commands go: the owner, unless a list takes them itself.
    virtual void SendRowButtonCommand(int id) {
        if (m_pParent) m_pParent->SendCommand(id);
    }
    void ReplaceScrollAnim(int target, std::uint32_t duration);
    void StepFling();
    void StepItemAnims(int ready);
    void RepaintDirtyRows();
    void PressRowButton(CListRowButton* button);
    int ReleaseRowButtons(int x, int y);
    void ClampBand(int* top, int* bottom) const;
    void MarginsFor(int* left, int* right, bool bandMargins) const;
    // Paints content band top..bottom (window coordinates) into an image and onto dc.
    void PaintStrip(CQMDC* dc, int top, int height);
    // The frame (listwndframe.cpp): the outline shape, the band images and their fade masks.
    CRoundRect* GetFrameShape();
    void MakeBands(int bt, int bb);
    // A part of the frame at its place: the parent's background, the face inside the rounded
    // outline, the outline, and the title when asked.
    std::unique_ptr<CDIBDC> RenderBand(int x, int y, int width, int height, bool title);
    void MakeBandMask(CAlphaDIBDC* image, bool top);
    std::unique_ptr<CDIBDC> MakeSideStrip(int x, int top, int height);
    void ReleaseBandImages();
    void FreeBackgroundImages();
    // The rows between the bands moved on the screen, both bands painted again.
    void ScrollBetweenBands(CQMDC* dc, int delta);
    void ScrollTransparent(CQMDC* dc);
    // Draws through an image of the window when the rows reach into the bands.
    int RowsReachBands() const;
    void DrawThroughImage(CQMDC* dc);
    void DrawLayers(CQMDC* dc);
    // The rows' part of the window: inside the margins, the frame's rim and the bands.
    void PushRowClip(CQMDC* dc);
    // The list's picture of window rows top .. top + height - 1, made in an image and drawn to
    // the screen through dc.
    void PaintThroughImage(CQMDC* dc, int top, int height);
    // The window that paints what lies behind a transparent list.
    CQMWindow* BackgroundPainter();
    // Runs paint on dc's own image, or on a copy of the rectangle's screen part drawn back after.
    template <class Paint>
    static void WithImage(CQMDC* dc, const CQMRect& rect, Paint paint) {
        if (CDIBDC* image = dc->GetDIB()) {
            paint(image, rect);
            return;
        }
        if (rect.width < 1 || rect.height < 1) return;
        CDIBDC area(rect.width, rect.height);
        dc->CopyAreaToImage(&area, rect.x, rect.y, 0, 0, rect.width, rect.height);
        paint(&area, CQMRect(0, 0, rect.width, rect.height));
        dc->BltFrom(rect.x, rect.y, &area, 0, 0, rect.width, rect.height, 0);
    }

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
    std::uint32_t m_dwPenDownTime = 0;  // when the finger pressed: a tap is told by the finger's times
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
    // The selected row's backdrop and drop shadows.
    std::unique_ptr<CDIBDC> m_pItemBackdrop;
    const CListItem* m_pBackdropItem = nullptr;
    std::uint32_t m_dwBackdropKey = 0;
    struct Shadow {
        std::uint32_t key;
        std::unique_ptr<CAlphaDIBDC> image;
    };
    std::vector<Shadow> m_shadows;
    // The frame and the band images (made on demand, width-keyed).
    std::unique_ptr<CRoundRect> m_pFrameShape;
    std::uint32_t m_frameKey[6] = {};
    std::unique_ptr<CDIBDC> m_pTopBand;
    std::unique_ptr<CDIBDC> m_pBottomBand;
    std::unique_ptr<CAlphaDIBDC> m_pTopAlpha;
    std::unique_ptr<CAlphaDIBDC> m_pBottomAlpha;
    std::unique_ptr<CDIBDC> m_pLeftStrip;
    std::unique_ptr<CDIBDC> m_pRightStrip;
    int m_nBandWidth = 0;
    // Transparent style.
    std::unique_ptr<CDIBDC> m_pBackground;
    std::unique_ptr<CDIBDC> m_pWork;
    // The inline edit child.
    CQMWindow* m_pInlineEdit = nullptr;
    int m_bEditDone = 0;
    int m_nCommitCommand = 0;
    CQMString m_strCommitted;
};

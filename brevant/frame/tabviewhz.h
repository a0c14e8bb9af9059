#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/frame/tabview.h"
#include "brevant/graphics/spanlist.h"
#include "brevant/ui/navgeo.h"

struct CMainTabGroup;

// The row of a tab's tiles (of one group, or all of them) standing on a floor line: it slides
// under the finger with flings and rubber-band ends, a scroll bar under it when it is wider than
// the view, and a tap chooses an item (command 9750). In page mode it shows the items' live pages
// side by side instead of tiles.
class CTabViewHz : public CTabView {
public:
    static constexpr int kCmdChosen = 9750;
    // Goes to the parent's own SendCommand, past its OnCommand.
    static constexpr int kCmdPassUp = 5012;
    static constexpr int kStartGap = 6;
    static constexpr int kPageModeGap = 16;
    static constexpr int kMaxGap = 40;
    // drag modes
    static constexpr int kPressed = 0;
    static constexpr int kSliding = 1;
    static constexpr int kDragging = 2;
    static constexpr int kThumbDrag = 4;

    CTabViewHz(CQMWindow* parent, const CQMRect& rect, CMainTab* tab, const CMainTabGroup* group);
    ~CTabViewHz() override;

    // Geometry, in view coordinates.
    void SetTileHeight(int height) override;
    int GetTileHeight() override { return m_nTileHeight; }
    int GetRowTop() const { return m_nRowTop; }
    int GetFloorY() override;
    int GetReflectionHeight() override;
    int GetLabelHeight() override;
    int GetScrollBarGap() override;
    // The scroll bar's top; it is there only for a row wider than the view.
    int GetScrollBarTop() const;
    bool HasScrollBar() const { return m_nContentWidth > m_nViewWidth; }
    // The tile and the band under it; empty beyond the last position.
    CQMRect GetItemRect(int position) override;
    int GetGap() const { return m_nGap; }
    int GetContentWidth() const { return m_nContentWidth; }
    int GetOffset() const { return m_nOffset; }
    int GetThumbLength() const { return m_nThumbLength; }
    // The thumb's x in the view.
    int GetThumbX();
    // The offset's limits: a row narrower than the view is centred and cannot move.
    virtual int MinOffset();
    virtual int MaxOffset();
    // The positions whose tiles show, -1 for none.
    virtual int FirstVisible();
    virtual int LastVisible();
    // The position whose hit area (the tile's upper tile height rows) holds the point, else -1.
    virtual int ItemAt(int x, int y);
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    int GetDragMode() const { return m_nDragMode; }
    int GetSelectionLevel() const { return m_nSelectionLevel; }
    int GetScrollBarLevel() const { return m_nScrollBarLevel; }
    // The running slide of the offset, or null.
    const CNavEased* GetSlide() const { return m_pSlide.get(); }

    // The tab-view operations.
    void SetSelected(int position) override;
    CTabItem* GetSelectedItem() override;
    void SetActive(int state) override;
    int IdleItems(int busy) override;
    int ScrollItemIntoView(CTabItem* item, int animate) override;
    void ShowSelected() override;
    void FadeScrollBar(int level, int animate) override;
    void FadeSelection(int level, int animate) override;
    bool CanDrawItem(CTabItem* item) override;
    void FreeImages() override;
    bool IsSliding() override { return m_pSlide != nullptr; }
    bool HasSingleItem() override { return GetEntryCount() < 2; }

    // Touch (tabviewhzpen.cpp).
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int OnIdle(int busy) override;
    // The window itself, or one of the items' pages (page mode) holds the window.
    int IsSelfOrDescendant(const CQMWindow* window) const override;
    CQMWindow* SendCommand(int id) override;

    // Moves the row to the offset and draws it there at once (tabviewhzscroll.cpp): what stays in
    // view is moved on screen and only the exposed strip is drawn; a jump of half the view or
    // more repaints the band. Without a context only the offset changes and the view is
    // invalidated.
    void ScrollTo(CQMDC* dc, int offset) override;

    // Drawing (tabviewhzdraw.cpp).
    void Paint(CQMDC* dc, int erase) override;
    // Every tile and reflection from the items' cached pictures.
    virtual void DrawTiles(CQMDC* dc);
    // Track and thumb at the scroll bar's level: none at 0, blended below 100 (tabviewhzbar.cpp).
    void DrawScrollBar(CDIBDC* image);
    // The scroll bar's strip through a work image: face, the reflections behind it, the bar.
    void DrawScrollBarNow(CQMDC* dc);
    // The strip under the row drawn again without the bar, whose level becomes 0.
    void HideScrollBar() override;
    void DrawBackground(CDIBDC* image, int yOffset) override;
    void RedrawItem(CTabItem* item) override;
    // The item's changed rectangles from its picture and reflection to the screen.
    bool RenderItem(CTabItem* item) override;

private:
    // The selected tile at a selection level of 1 or more, from the cached highlight pair.
    void DrawHighlighted(CQMDC* dc, CTabItem* item, int x, int level);
    void MakeHighlightImage(CDIBDC* tile, int level);
    void MakeHighlightReflection(CTabItem* item, const CQMRect& highlight, int radius, int level);
    void FreeHighlight();
    // The part of the view (0, 0, W, H) that the context draws.
    CQMRect VisibleRect(CQMDC* dc);
    // A work image of the strip under the row: the face, the tiles' reflections in it, and the
    // bar when withBar is set.
    void FillBarStrip(CDIBDC* strip, bool withBar);
    // The rows of the scroll bar's strip: from its top down to the end of the reflections or of
    // the bar, whichever is lower.
    int BarStripRows();
    // The band under the row top repainted through one image.
    void RepaintBand(CQMDC* dc);
    // The view's part at (x, y) of that size, placed where it is on the screen.
    std::unique_ptr<CDIBDC> MakeWorkImage(int x, int y, int width, int height);
    void BuildScrollBarShapes();
    int PositionOf(const CTabItem* item) const;
    CTabItem* EntryItem(int position) const { return m_entries[static_cast<std::size_t>(position)]; }
    int TileX(int position) const;
    int EffectiveGap() const { return m_nPageMode ? kPageModeGap : m_nGap; }
    // The shift that brings the position's tile into view.
    int ShiftIntoView(int position);
    void Slide(std::unique_ptr<CNavEased> motion);
    void SlideTo(int target, std::uint32_t durationMs);
    void FadeScrollBarTo(int level, std::uint32_t durationMs);
    int ClampOffset(int offset);
    // A stretch beyond an end counts half.
    int RubberBand(int target);
    // Follows the finger: an eased move to the target over 100..200 ms.
    void FollowTo(int target);
    int PressScrollBar(int x);
    // Page mode: the screen point on the position's page under the view point (x, y) of its tile.
    CQMPoint PagePoint(int position, int x, int y);
    // A move or release offered to every item's page in entry order; 1 when one took it.
    using PenCall = int (CQMWindow::*)(int, int, int);
    int OfferToPages(int x, int y, int keyState, PenCall call);
    void ComputeRow();
    // The page's idle step of an item, busy or not.
    int IdlePage(CTabItem* item, int busy);
    // The main window's shade band across the view at y, its rows above the view left out.
    void DrawShadeBand(CQMDC* dc, int y);

    std::vector<CTabItem*> m_entries;  // the items shown, by position; the tab's
    CNavVelocityTracker m_tracker;
    std::unique_ptr<CNavLinear> m_pSelectionMotion;
    std::unique_ptr<CNavLinear> m_pScrollBarMotion;
    std::unique_ptr<CNavEased> m_pSlide;
    std::unique_ptr<CDIBDC> m_pScrollStrip;
    std::unique_ptr<CDIBDC> m_pExposedStrip;
    std::unique_ptr<CDIBDC> m_pHighlightImage;
    std::unique_ptr<CDIBDC> m_pHighlightReflection;
    std::unique_ptr<CSpanList> m_pTrackShape;
    std::unique_ptr<CSpanList> m_pThumbShape;
    std::unique_ptr<CSpanList> m_pThumbOutlineShape;
    int m_nActive = 0;
    int m_nGap = kStartGap;
    int m_nSelectionLevel = 0;
    int m_nScrollBarLevel;
    int m_nOffsetAtPress = 0;
    std::uint32_t m_dwIdleTick = 0;
    int m_nRowTop = 0;
    int m_nTileHeight;
    int m_nContentWidth = 0;
    int m_nViewWidth = 0;
    int m_nThumbLength = 0;
    int m_bPenDown = 0;
    int m_nDragMode = kPressed;
    std::uint32_t m_dwPressTick = 0;
    std::uint32_t m_dwPressTime = 0;  // when the finger pressed: a tap is told by the finger's times
    int m_nPressX = 0;
    int m_nPressY = 0;
    int m_nPressXCopy = 0;
    int m_nOffset = 0;
    int m_nFirstIndex = 0;
};

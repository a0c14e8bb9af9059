#pragma once
#include <cstdint>
#include <memory>

#include "common/qmoblist.h"
#include "common/qmrect.h"
#include "common/qmstring.h"

class CAlphaDIBDC;
class CColorMap;
class CDIBDC;
class CIcon;
class CQMDC;
class CTabView;
class CPageWnd;
class CQMWindow;
class CTabItem;
struct CMainTabGroup;

// One area of the panel's top-level navigation (home, security, climate ...): not a window but
// the owner of its items and of the pages it makes for them. Tab types are 5000 + the kind of
// the controller's tab list.
class CMainTab {
public:
    static constexpr int kTypeBase = 5000;
    static constexpr int kTypeHome = 5000;
    static constexpr int kTypeMainMenu = 0x7FFF;
    // flags
    static constexpr unsigned kShowGroupStrip = 0x1;
    static constexpr unsigned kHighlightCurrent = 0x2;
    static constexpr unsigned kVerticalView = 0x10;
    static constexpr int kNoKey = 0x7FFF;

    explicit CMainTab(int type);
    virtual ~CMainTab();
    CMainTab(const CMainTab&) = delete;
    CMainTab& operator=(const CMainTab&) = delete;

    int GetType() const { return m_nType; }
    const CQMString& GetName() const { return m_strName; }
    void SetName(const CQMString& name) { m_strName = name; }
    int GetCurrentItemIndex() const { return m_nCurrentItemIndex; }
    void SetCurrentItemIndex(int index) { m_nCurrentItemIndex = index; }

    // Appends an item whose index is the count so far.
    CTabItem* AddItem(const CQMString& name, int widthShare);
    int GetItemCount() const { return m_items.GetCount(); }
    // Null outside 0..count-1.
    CTabItem* GetItem(int index) const;
    // The item's page, made on first use over the page rectangle, or at the tile's size when
    // tileSized is set; null for an index without an item or a tab that makes no pages. -1 is
    // the tab's own page of its tiles, above the strip of main tabs when the theme drops one.
    CPageWnd* GetPage(int index, int tileSized);
    // The tab's 128-point system icon; empty for types without one.
    CQMString GetIconName() const;
    // (0, 0, (label band + 300) x share / 100, 300): the item's tile.
    CQMRect GetItemSize(const CTabItem* item) const;
    // The label band over a tile: twice the theme's font size.
    int GetTileIconInset() const;

    // Every item's page but keep goes, and the tab's own page unless it is keep; the pages a
    // tab keeps for good survive.
    virtual void ReleasePages(CPageWnd* keep);
    // Called when no item keeps a page.
    virtual void OnPagesReleased() {}
    // The tab's own page (deactivated) or every item's page that is page.
    void ReleasePage(CPageWnd* page);
    // The tab's own page goes unless the main window shows it.
    void ReleaseOwnPage();
    // Every item frees its picture and reflection.
    void ReleaseItemImages();
    bool NoItemHasPage() const;
    // The page is the tab's own or one of its items'.
    bool HoldsPage(const CPageWnd* page) const;
    // The item whose key is the current key, else -1: what a tab shows when it is entered.
    int GetDefaultIndex() const { return GetCurrentIndex(); }
    // While free memory is short, items outside first..last give up their pages and pictures,
    // from the side with more of them; then the first item of the range without a page gets one.
    // 1 when a page was made: one call makes at most one.
    virtual int PreparePages(CTabView* view, int first, int last, int, int, int tileSized, int bind);
    static constexpr std::uint64_t kLowMemory = 8000000;
    unsigned GetFlags() const { return m_dwFlags; }
    void SetFlags(unsigned flags) { m_dwFlags = flags; }
    int GetCurrentKey() const { return m_nCurrentKey; }
    void SetCurrentKey(int key) { m_nCurrentKey = key; }
    // The first item with the current key, else -1.
    virtual int GetCurrentIndex() const;
    // 0 for a tab of one item; -1 unless the tab highlights its current item; else that item.
    virtual int GetHighlightIndex() const;

    // Named groups of items, in order; the tab owns them.
    void AddGroup(const CQMString& name, int first, int count);
    void AddGroup(const CMainTabGroup& group);
    int GetGroupCount() const { return m_groups.GetCount(); }
    // Null outside the range.
    const CMainTabGroup* GetGroup(int index) const;
    // Only a tab with named groups that asks for it shows a group strip.
    bool HasGroupStrip() const { return !m_groups.IsEmpty() && (m_dwFlags & kShowGroupStrip); }
    // The localised "All ..." text of the tab's type ("All Security"); empty for other types.
    CQMString GetAllItemsName() const;
    // The view that shows the tab's tiles (of one group, or all of them) on its page: the
    // horizontal row unless the group (or, without one, the tab) asks for the vertical column of
    // item windows.
    virtual CPageWnd* CreateTabView(CQMWindow* parent, const CQMRect& rect, const CMainTabGroup* group);
    // The group strip's dot of item index: lit for the highlighted item.
    virtual void DrawItemDot(CDIBDC* image, int index, const CQMRect& rect);

    // Derived tabs make their item pages here; the base makes none.
    virtual CPageWnd* CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect);
    // Activation notice (0 when the tab is left); the base does nothing.
    virtual void OnActivate(int) {}

    // What the tab views ask of the tab; the base answers as a tab without drawing of its own.
    // The level's part of the item's picture drawn again into image; false redraws it whole.
    virtual bool OnLevelChanged(CTabView*, int, CTabItem*, CDIBDC*, CQMRect*) { return false; }
    virtual void OnLevelDone(CTabItem*) {}
    // The part of the tile that a body change redraws; 0 for the part under the label band.
    virtual int GetItemPreviewRect(const CQMRect&, CQMRect*) { return 0; }

    // Tile drawing (maintabtiles.cpp). The flag CTabItem::kDrawReflection asks for the flat
    // tile with its label band at the bottom, as the reflection under a tile shows it.
    // The icon at full opacity once its image is there.
    static void DrawIcon(CQMDC* dc, CIcon* icon, const CQMRect& rect);
    static COLORREF TileShadeColor();
    static COLORREF DimTextColor();
    // The tile (the item's width, the view's tile height) less its label band.
    CQMRect GetItemLabelRect(CTabView* view, const CTabItem* item, int flags) const;
    // The square of side min(width / 2, 64) at the top left, and what lies below its height.
    static CQMRect GetIconRect(const CQMRect& rect);
    static CQMRect GetItemBodyRect(const CQMRect& rect);
    // The icon of an item drawn on every tile, centred; none when empty.
    void SetTileIconName(const CQMString& name) { m_strTileIcon = name; }
    // The icon cache's icon, at most 32 x 32 about the rectangle's centre.
    virtual void DrawTabIcon(CQMDC* dc, const CQMString& iconName, const CQMRect& rect);
    // The tile's background and the tab's tile icon; the item's page is made first.
    virtual int DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags);
    // The item's name, wrapped to two lines in the label band at the top of the rectangle, in
    // the label font or, when it does not show whole there, the largest size at which it does.
    virtual void DrawItemLabel(CQMDC* dc, CTabItem* item, const CQMRect& rect);
    virtual CQMRect GetItemContentRect(const CQMRect& rect);
    virtual int GetTileCornerRadius();
    // The tile backgrounds and the shadow go.
    virtual void FreeImageCache();
    // The drop shadow of the size and colour, kept until another is asked for.
    virtual CAlphaDIBDC* GetShadowImage(int width, int height, COLORREF colour);
    // What is blended under a selected tile; the base has none.
    virtual CAlphaDIBDC* GetSelectedShadow(int, int, int) { return nullptr; }
    virtual void BuildColorMap();
    CColorMap* GetColorMap() const { return m_pColorMap.get(); }
    // The glossy tile: a gradient with a white sheen over its upper half, on what the context
    // holds under it; a selected tile is 8 pixels larger about the same centre.
    virtual void DrawTileBackground(CQMDC* dc, const CQMRect& rect, int selected);
    // The gradient tile on the face colour, no sheen.
    virtual void DrawFlatTileBackground(CQMDC* dc, const CQMRect& rect, int selected);
    virtual void DrawTileFrame(CTabView* view, CQMDC* dc, const CQMRect& rect, int selected, int flags);
    virtual int GetTileHeight() { return 200; }
    // The label band's height, as the views ask for it.
    int GetLabelHeight() const { return GetTileIconInset(); }
    // The selected tile's highlight (maintabhighlight.cpp): the part of the tile (0, 0, width,
    // height) it covers, the body under the label band; its corner radius; a picture of its own
    // for the level, none in the base; what the tab draws over a finished reflection, nothing.
    virtual CQMRect GetHighlightRect(const CQMRect& tile);
    virtual int GetHighlightRadius();
    virtual std::unique_ptr<CDIBDC> MakeHighlightImage(CDIBDC* tile, int level);
    virtual void DrawReflectionOverlay(CDIBDC*, CTabItem*) {}
    // The vertical view's item windows (maintabitemwindow.cpp): their height, 100 in the base,
    // and the window made in the view's column over the rectangle, a pass-through item window
    // in the base.
    virtual int GetItemWindowHeight(CTabItem* item);
    virtual CQMWindow* CreateItemWindow(CTabItem* item, CTabView* view, CQMWindow* column, const CQMRect& rect);
    // A press on a tile (point relative to the tile, tile on the screen); 1 takes it.
    virtual int OnTilePenDown(CTabView*, CTabItem*, int, int, const CQMRect&) { return 0; }
    // Every release over a horizontal view.
    virtual void OnTilePenUp(CTabView*, int) {}
    // The view's idle pass, at most every 20 ms.
    virtual void OnViewIdle() {}
    // Every idle pass of the frame, whichever tab is shown: for work that outlives the tab's view.
    virtual void OnFrameIdle() {}
    virtual void OnViewDeactivated() {}
    virtual void OnViewRefreshed() {}

protected:
    // The view's background and the tile's, inset by 4; the frame rectangle.
    CQMRect DrawItemFrame(CTabView* view, CQMDC* dc, CTabItem* item, int flags);
    // The label band at the top of the rectangle, and the item's name drawn in it.
    CQMRect LabelBand(const CQMRect& rect) const;
    void DrawLabelText(CQMDC* dc, CTabItem* item, const CQMRect& rect, int fontSize, int format);
    // A tile's text broken into the lines of its labels, so that none is wider than the tile.
    static CQMString WrapLabel(int fontSize, const CQMString& text, int width);
    // The largest size up to fontSize at which WrapLabel shows the text whole in the rectangle.
    static int FitLabel(int fontSize, const CQMString& text, const CQMRect& rect);

private:
    void DrawGradient(CDIBDC* image, const CQMRect& rect, int selected);
    void DeleteGroups();
    CPageWnd* GetOwnPage();
    // The item's page over the page rectangle, or at its tile's size.
    void MakeItemPage(CTabItem* item, int tileSized);

    CPageWnd* m_pPage = nullptr;  // the tab's own page, made on demand
    // Cached tile backgrounds, each at the size last drawn.
    std::unique_ptr<CDIBDC> m_pTileImage;
    std::unique_ptr<CDIBDC> m_pSelectedTileImage;
    std::unique_ptr<CDIBDC> m_pFlatTileImage;
    std::unique_ptr<CDIBDC> m_pFlatSelectedTileImage;
    std::unique_ptr<CAlphaDIBDC> m_pShadowImage;
    COLORREF m_shadowColour = 0;
    std::unique_ptr<CColorMap> m_pColorMap;
    CQMString m_strTileIcon;

    int m_nType;
    CQMString m_strName;
    mutable CQMObList m_items;  // owned CTabItem; the list walks without const
    mutable CQMObList m_groups;  // owned CMainTabGroup
    unsigned m_dwFlags = 0;
    int m_nCurrentKey = kNoKey;
    int m_nCurrentItemIndex = 0;
};

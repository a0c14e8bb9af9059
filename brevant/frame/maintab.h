#pragma once
#include <cstdint>

#include "common/qmoblist.h"
#include "common/qmrect.h"
#include "common/qmstring.h"

class CDIBDC;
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
    int GetGroupCount() const { return m_groups.GetCount(); }
    // Null outside the range.
    const CMainTabGroup* GetGroup(int index) const;
    // Only a tab with named groups that asks for it shows a group strip.
    bool HasGroupStrip() const { return !m_groups.IsEmpty() && (m_dwFlags & kShowGroupStrip); }
    // The localised "All ..." text of the tab's type ("All Security"); empty for other types.
    CQMString GetAllItemsName() const;
    // The view that shows the tab's tiles (of one group, or all of them) on its page; the tab
    // views are not built yet, so the base makes none.
    virtual CPageWnd* CreateTabView(CQMWindow* parent, const CQMRect& rect, const CMainTabGroup* group);
    // The group strip's dot of item index: lit for the highlighted item.
    virtual void DrawItemDot(CDIBDC* image, int index, const CQMRect& rect);

    // Derived tabs make their item pages here; the base makes none.
    virtual CPageWnd* CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect);
    // Activation notice (0 when the tab is left); the base does nothing.
    virtual void OnActivate(int) {}
    // The idle hook of the tab; the base has nothing to do.
    virtual void OnIdle() {}

    // What the tab views ask of the tab; the base answers as a tab without drawing of its own.
    // The level's part of the item's picture drawn again into image; false redraws it whole.
    virtual bool OnLevelChanged(CTabView*, int, CTabItem*, CDIBDC*, CQMRect*) { return false; }
    virtual void OnLevelDone(CTabItem*) {}
    // The part of the tile that a body change redraws; 0 for the part under the label band.
    virtual int GetItemPreviewRect(const CQMRect&, CQMRect*) { return 0; }
    // Draws the item's tile into the context; the base draws nothing.
    virtual int DrawItem(CTabView*, CQMDC*, CTabItem*, int) { return 0; }
    virtual int GetTileHeight() { return 200; }
    virtual void OnViewDeactivated() {}
    virtual void OnViewRefreshed() {}

private:
    void DeleteGroups();
    CPageWnd* GetOwnPage();
    // The item's page over the page rectangle, or at its tile's size.
    void MakeItemPage(CTabItem* item, int tileSized);

    CPageWnd* m_pPage = nullptr;  // the tab's own page, made on demand

    int m_nType;
    CQMString m_strName;
    mutable CQMObList m_items;  // owned CTabItem; the list walks without const
    mutable CQMObList m_groups;  // owned CMainTabGroup
    unsigned m_dwFlags = 0;
    int m_nCurrentKey = kNoKey;
    int m_nCurrentItemIndex = 0;
};

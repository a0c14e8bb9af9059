#pragma once
#include "common/qmoblist.h"
#include "common/qmrect.h"
#include "common/qmstring.h"

class CDIBDC;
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
    // tileSized is set; null for an index without an item or a tab that makes no pages.
    CPageWnd* GetPage(int index, int tileSized);
    // The tab's 128-point system icon; empty for types without one.
    CQMString GetIconName() const;
    // (0, 0, (label band + 300) x share / 100, 300): the item's tile.
    CQMRect GetItemSize(const CTabItem* item) const;
    // The label band over a tile: twice the theme's font size.
    int GetTileIconInset() const;

    // Every item's page but keep goes; the pages a tab keeps for good survive.
    virtual void ReleasePages(CPageWnd* keep);
    unsigned GetFlags() const { return m_dwFlags; }
    void SetFlags(unsigned flags) { m_dwFlags = flags; }
    int GetCurrentKey() const { return m_nCurrentKey; }
    void SetCurrentKey(int key) { m_nCurrentKey = key; }
    // The first item with the current key, else -1.
    virtual int GetCurrentIndex() const;
    // 0 for a tab of one item; -1 unless the tab highlights its current item; else that item.
    int GetHighlightIndex() const;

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
    // Activation notice; the base does nothing.
    virtual void Activate(int) {}

private:
    void DeleteGroups();

    int m_nType;
    CQMString m_strName;
    mutable CQMObList m_items;  // owned CTabItem; the list walks without const
    mutable CQMObList m_groups;  // owned CMainTabGroup
    unsigned m_dwFlags = 0;
    int m_nCurrentKey = kNoKey;
    int m_nCurrentItemIndex = 0;
};

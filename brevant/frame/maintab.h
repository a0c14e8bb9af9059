#pragma once
#include "common/qmoblist.h"
#include "common/qmrect.h"
#include "common/qmstring.h"

class CPageWnd;
class CQMWindow;
class CTabItem;

// One area of the panel's top-level navigation (home, security, climate ...): not a window but
// the owner of its items and of the pages it makes for them. Tab types are 5000 + the kind of
// the controller's tab list.
class CMainTab {
public:
    static constexpr int kTypeBase = 5000;
    static constexpr int kTypeHome = 5000;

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
    // Derived tabs make their item pages here; the base makes none.
    virtual CPageWnd* CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect);
    // Activation notice; the base does nothing.
    virtual void Activate(int) {}

private:
    int m_nType;
    CQMString m_strName;
    mutable CQMObList m_items;  // owned CTabItem; the list walks without const
    int m_nCurrentItemIndex = 0;
};

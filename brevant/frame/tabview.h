#pragma once
#include <cstdint>

#include "brevant/ui/pagewnd.h"

class CDIBDC;
class CMainTab;
class CTabItem;

// What both tab views rest on: the tab shown, the selected position (relative to the view's
// first item), the activation state and the operations that the tab, the tab page and the menu
// panel call. The base answers as a view that shows nothing; the views fill them in. It is the
// page-type window that the tab page activates right after making it.
class CTabView : public CPageWnd {
public:
    static constexpr int kHorizontal = 1;
    static constexpr int kVertical = 2;

    CTabView(CQMWindow* parent, const CQMRect& rect, CMainTab* tab, int kind);

    CMainTab* GetTab() const { return m_pTab; }
    int GetKind() const { return m_nKind; }
    int IsPreparePending() const { return m_bPreparePending; }
    int GetPageMode() const { return m_nPageMode; }
    void SetPageMode(int mode) { m_nPageMode = mode; }
    std::uint32_t GetCreationTick() const { return m_dwCreationTick; }

    void OnDeactivate() override;
    void Refresh() override;

    virtual void SetSelected(int position) { m_nSelected = position; }
    virtual int GetSelected() const { return m_nSelected; }
    virtual CTabItem* GetSelectedItem() { return nullptr; }
    virtual int IdleItems(int) { return 0; }
    virtual CQMRect GetItemRect(int) { return {}; }
    virtual int ScrollItemIntoView(CTabItem*, int) { return 0; }
    virtual void ShowSelected() {}
    virtual void FadeScrollBar(int, int) {}
    virtual void FadeSelection(int, int) {}
    // The page base's activation; the views give it their meaning.
    void SetActive(int state) override { CPageWnd::SetActive(state); }
    // Only the vertical view zooms pages open: the others report it and free the page.
    virtual void OpenItemPage(CQMWindow* page, const CQMRect& rect);
    virtual void CloseItemPage();
    virtual void OnItemWindowPressed(CQMWindow*) {}
    virtual void RedrawItem(CTabItem*) {}
    virtual bool RenderItem(CTabItem*) { return true; }
    virtual bool CanDrawItem(CTabItem*) { return true; }
    virtual void DrawBackground(CDIBDC*, int) {}
    virtual void FreeImages() {}
    virtual bool IsSliding() { return false; }
    virtual bool HasSingleItem() { return false; }
    virtual int GetFloorY() { return 0; }
    virtual void SetTileHeight(int) {}
    virtual int GetTileHeight() { return 0; }
    virtual int GetReflectionHeight() { return 0; }
    virtual int GetLabelHeight() { return 0; }
    virtual void HideScrollBar() {}
    virtual int GetScrollBarGap() { return 0; }
    // The selected tile on the screen (its upper tile-height rows; a vertical view's whole item
    // window), where the menus and the zooms start and end; a 2 x 2 square at the screen's centre
    // without a selection.
    CQMRect GetSelectedTileRect();

protected:
    std::uint32_t m_dwCreationTick;
    CMainTab* m_pTab;
    int m_bPreparePending = 0;
    int m_nPageMode = 0;
    int m_nSelected = -1;
    int m_nKind;
};

#pragma once
#include <memory>
#include <vector>

#include "brevant/frame/tabview.h"

class CFlatListWnd;
struct CMainTabGroup;

// A tab's items (of one group, or all of them) as a scrollable column of item windows that the
// tab makes, centred when they all fit. It zooms an item's page open over itself out of the
// item's rectangle and shut again into it.
class CTabViewVt : public CTabView {
public:
    static constexpr int kCmdChosen = 9750;
    static constexpr int kSpacing = 4;
    static constexpr int kInset = 2;
    // What the windows leave beside the column's scroll bar when they do not all fit.
    static constexpr int kBarRoom = 20;
    static constexpr std::uint32_t kColumnStyle = 0x18;

    CTabViewVt(CQMWindow* parent, const CQMRect& rect, CMainTab* tab, const CMainTabGroup* group);
    ~CTabViewVt() override;

    CFlatListWnd* GetColumn() const { return m_pColumn; }
    int GetItemWindowCount() const { return static_cast<int>(m_itemWindows.size()); }
    CQMWindow* GetItemWindow(int position) const;
    CQMWindow* GetOpenPage() const { return m_pOpenPage.get(); }

    CTabItem* GetSelectedItem() override;
    CQMRect GetItemRect(int position) override;
    void OnItemWindowPressed(CQMWindow* window) override;
    // Zooms the page open from the rectangle (screen coordinates) in place of the column.
    void OpenItemPage(CQMWindow* page, const CQMRect& rect) override;
    // Zooms the open page shut into the rectangle it came from, the column back.
    void CloseItemPage() override;
    // A press inside the view is always taken.
    int OnPenDown(int x, int y, int keyState) override;

private:
    void LayOutItems(int first, int count);
    void ScrollSelectedIntoSight();
    // The column back among the view's children, or out of them, with its scroll bar.
    void AttachColumn(bool attach);

    CFlatListWnd* m_pColumn = nullptr;  // a child, or held while a page is open
    std::vector<CQMWindow*> m_itemWindows;  // the column's children, by position
    std::unique_ptr<CQMWindow> m_pOpenPage;
    CQMRect m_zoomRect;
    bool m_bColumnDetached = false;
};

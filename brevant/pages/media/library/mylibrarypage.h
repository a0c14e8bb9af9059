#pragma once
#include <memory>

#include "brevant/pages/media/kit/librarypage.h"

class CMenuListWnd;

// "My Library": the library views the current source offers, as a menu under the header's root
// level. A chosen view's page is stacked inside, under the shared header, and slides in; Back to
// the root (also a tap on the menu's entry) slides the menu back with the short header.
class CMyLibraryPage : public CLibraryPage {
public:
    static constexpr int kMenuCommand = 1000;
    static constexpr int kRowHeight = 48;
    static constexpr std::uint32_t kListStyle = 0x80002;

    CMyLibraryPage(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone);
    ~CMyLibraryPage() override;

    CQMWindow* SendCommand(int id) override;
    void Layout() override;

    CMenuListWnd* GetMenuList() const { return m_pMenu.get(); }
    CLibraryPage* GetViewPage() const { return m_pViewPage; }

protected:
    // The page of a library view (its menu value), stacked inside this one; none for a view
    // without a page.
    virtual CLibraryPage* CreateViewPage(int view);

private:
    void ShowView(int view);
    void ShowMenu();

    std::unique_ptr<CMenuListWnd> m_pMenu;  // a child while no view page is shown
    CLibraryPage* m_pViewPage = nullptr;    // a child, or none
    bool m_bForwarding = false;
};

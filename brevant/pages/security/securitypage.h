#pragma once
#include <memory>

#include "brevant/ui/pagewnd.h"

class CSecurityPartition;
class CSideBar;
class CTimeZoom;

// The page of one partition: its Status, Zones or History view beside a side bar that chooses
// among them. The history's time window is the page's, so it survives changes of view.
class CSecurityPage : public CPageWnd {
public:
    static constexpr int kPageId = 5001;
    static constexpr int kCmdSideBar = 1100;
    static constexpr int kSideBarWidth = 200;
    static constexpr int kHistoryTop = 10;
    enum View { kStatus = 0, kZones = 1, kHistory = 2 };

    // Without a partition the page has no side bar.
    CSecurityPage(CQMWindow* parent, const CQMRect& rect, CPageHost* host, CSecurityPartition* partition);
    ~CSecurityPage() override;

    // The view of the index replaces the shown one, sliding in from the right when its index is
    // higher and from the left when lower; the shown view again does nothing.
    void ShowView(int index);
    // Side-bar command 1100: an open popup closes first. Commands stop at the page.
    CQMWindow* SendCommand(int id) override;
    CQMRect AdjustRect(CQMWindow* frame, const CQMRect& rect) override;
    void DetachBar(CQMWindow*) override { m_pSideBar = nullptr; }
    CQMWindow* GetThumbnailWindow() override { return m_pView ? m_pView : this; }

    CSecurityPartition* GetPartition() const { return m_pPartition; }
    CTimeZoom* GetZoom() const { return m_pZoom.get(); }
    CSideBar* GetSideBar() const { return m_pSideBar; }
    CQMWindow* GetView() const { return m_pView; }
    int GetViewIndex() const { return m_nViewIndex; }

private:
    CQMWindow* CreateView(int index);

    CSecurityPartition* m_pPartition;
    std::unique_ptr<CTimeZoom> m_pZoom;
    CSideBar* m_pSideBar = nullptr;
    CQMWindow* m_pView = nullptr;
    int m_nViewIndex = kStatus;
};

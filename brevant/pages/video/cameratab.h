#pragma once
#include <memory>
#include <vector>

#include "brevant/frame/maintab.h"
#include "brevant/pages/video/cameratabitem.h"

class CCameraPage;
class CQMMSG;
class CQMQuery;

// The cameras' main tab: one tile per camera of the controller's list, each showing the
// camera's live thumbnail (or "Connecting to Video Source..." until one is there) and opening
// the camera's page. Entries that are layout pages are plain tiles.
class CCameraTab : public CMainTab {
public:
    static constexpr int kType = 5009;
    static constexpr int kKind = 9;
    static constexpr int kPictureMargin = 4;

    // Reads the camera list from the reply to the tab's first query (6008).
    explicit CCameraTab(CQMQuery* list);
    ~CCameraTab() override;

    int GetTilesPerRow() const { return m_nTilesPerRow; }
    int GetTileWidth() const { return m_nTileWidth; }
    int GetCameraCount() const { return static_cast<int>(m_entries.size()); }
    CCameraTabItem* GetEntry(int index) const;
    // The camera page of the item; null when it has none (yet).
    static CCameraPage* GetCameraPage(const CTabItem* item);
    // The tile less its label band and a 4-pixel bottom margin, then its bottom part 4:3.
    CQMRect GetPictureRect(const CQMRect& tile) const;

    int GetTileHeight() override;
    int DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) override;
    int PreparePages(CTabView* view, int first, int last, int a, int b, int tileSized, int bind) override;
    void OnViewDeactivated() override;
    void OnViewRefreshed() override;
    CPageWnd* CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override;

private:
    void ReadList(CQMMSG& reply);
    void EnableThumbnails(int on);

    std::vector<std::unique_ptr<CCameraTabItem>> m_entries;
    int m_nTilesPerRow = 3;
    int m_nTileWidth = 0;
};

// Makes tab kind 9 a camera tab.
void RegisterCameraTab();

#pragma once
#include <memory>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/frame/maintab.h"

class CQMMSG;
class CQMQuery;
class CSecurityPartition;

// The security tab of the overview: one tile per partition of the controller's security
// systems, showing the partition's state in two lines, each tile opening that partition's page.
class CSecurityTile : public CMainTab, public CObjectSink {
public:
    static constexpr int kType = kTypeBase + 1;
    static constexpr int kTileShareBase = 17000;

    // The tab list's request 1005, whose reply 1006 is waited for; without one the tab has no
    // items.
    explicit CSecurityTile(CQMQuery* query);
    ~CSecurityTile() override;

    // The partitions of a 1006 reply at its read position, up to the last whole definition.
    void ReadPartitions(CQMMSG& reply);
    int GetPartitionCount() const { return static_cast<int>(m_partitions.size()); }
    // Null outside the list.
    CSecurityPartition* GetPartition(int index) const;

    // The partition's state in the upper and lower half of the tile's body, under its icon.
    int DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) override;
    // The two lines of a partition's tile.
    static CQMString FirstLine(const CSecurityPartition& partition);
    static CQMString SecondLine(const CSecurityPartition& partition);
    CPageWnd* CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override;

    // A partition changed: the tiles of the partitions with that id are drawn again.
    void OnSinkNotify(int id);
    int NotifyState(int item, int flags, void*) override { return NotifyState(item, flags); }
    int NotifyState(int item, int) override {
        OnSinkNotify(item);
        return 1;
    }

private:
    std::vector<std::unique_ptr<CSecurityPartition>> m_partitions;  // in item order
};

// Tab kind 1 becomes the security tab.
void RegisterSecurityTab();

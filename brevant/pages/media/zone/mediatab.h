#pragma once
#include <memory>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/frame/maintab.h"
#include "brevant/frame/maintabgroup.h"
#include "common/messagesink.h"

class CAudioZoneData;
class CQMMSG;
class CQMQuery;
class CZoneKeyBinding;
class CZoneLevelWnd;

// The media tab of the overview: one zone model and one tile item per audio zone of the house,
// in the controller's named groups. A tile shows the zone's source and two held volume buttons;
// the panel's own zone is bound to the front-panel keys. Media pages hold the controller's media
// status push through the tab while they exist.
class CMediaTab : public CMainTab, public CObjectSink, public CMessageSink {
public:
    static constexpr int kKind = 6;
    static constexpr int kType = kTypeBase + kKind;
    static constexpr int kZoneEntry = 0;
    static constexpr int kGroupEntry = 0x400000;
    static constexpr std::int16_t kMsgStatusStart = 4010;
    static constexpr std::int16_t kMsgStatusStop = 4012;
    static constexpr std::int16_t kMsgAllZonesOff = 4147;

    // The replies of the tab list's requests: the library description (4460) and the zone list
    // (4070).
    CMediaTab(CQMQuery* libraryQuery, CQMQuery* zoneQuery);
    ~CMediaTab() override;

    // 4461: sets the panel-wide library view mask.
    static void ReadLibraryInfo(CQMMSG& reply);
    // 4071: zones, their items and the named groups, up to the last whole entry.
    void ReadZones(CQMMSG& reply);

    void Subscribe();
    void Unsubscribe();
    int GetSubscriberCount() const { return m_nSubscribers; }
    // The zone's position in the list; an assertion report and 0 for a zone the tab lacks.
    int GetZoneIndex(int zoneId) const;
    int GetZoneCount() const { return static_cast<int>(m_zones.size()); }
    CAudioZoneData* GetZone(int index) const;
    // The item's zone; null for an item that has none.
    static CAudioZoneData* ZoneOf(const CTabItem* item);
    CZoneKeyBinding* GetKeyBinding() const { return m_pKeyBinding.get(); }
    CZoneLevelWnd* GetLevelWindow() const { return m_pLevelWnd; }
    // The window went with its parent (the main window going first at exit): the tab forgets it.
    void ForgetLevelWindow(const CZoneLevelWnd* window) {
        if (m_pLevelWnd == window) m_pLevelWnd = nullptr;
    }
    void CloseKeyPopup();

    // The zone's tile: its source's icon and name (or "Off") and, with a source, the volume
    // buttons and a shaded border (mediatabtiles.cpp).
    int DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) override;
    // A press on a tile's volume buttons starts a held ramp with a level window over the tile.
    int OnTilePenDown(CTabView* view, CTabItem* item, int x, int y, const CQMRect& tile) override;
    void OnTilePenUp(CTabView* view, int x) override;
    // The level window and the front-panel keys, whichever page is shown.
    void OnFrameIdle() override;
    int GetItemWindowHeight(CTabItem* item) override;
    CQMWindow* CreateItemWindow(CTabItem* item, CTabView* view, CQMWindow* column, const CQMRect& rect) override;
    // The zone's media page.
    CPageWnd* CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override;

    int NotifyState(int, int, void*) override { return 1; }
    // A zone's source or volume changed: its tiles are drawn again unless a level window is up.
    int NotifyState(int zoneId, int bits) override;
    void OnConnectionChanged(int connected) override;

private:
    // One zone description; false (and no zone) when it ends before its source groups.
    bool ReadZone(CQMMSG& reply, int zoneId);
    // Groups reach no further than the items there are; groups left empty go.
    void AddGroups(std::vector<CMainTabGroup>& groups);
    void StopLevelWindow();

    std::vector<std::unique_ptr<CAudioZoneData>> m_zones;  // in item order
    int m_nSubscribers = 0;
    CZoneLevelWnd* m_pLevelWnd = nullptr;  // a child of the main window while it exists
    std::unique_ptr<CZoneKeyBinding> m_pKeyBinding;
};

// The one media tab, or null.
CMediaTab* GetMediaTab();

// Tab kind 6 becomes the media tab.
void RegisterMediaTab();

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/frame/maintab.h"
#include "brevant/pages/lighting/lightingarea.h"
#include "common/messagesink.h"

class CIcon;
class CQMQuery;

// The lighting tab: one tile per area of the house with the area's average light level, kept up
// to date by the controller's level summaries, and a tile for the schedules.
class CLightingTile : public CMainTab, public CMessageSink {
public:
    static constexpr int kType = 5005;
    static constexpr std::int16_t kMsgAreas = 3011;
    static constexpr std::int16_t kMsgAreasChanged = 3004;
    static constexpr std::int16_t kMsgSubscribeArea = 3054;
    static constexpr std::int16_t kMsgAreaLevel = 3055;
    static constexpr std::int16_t kMsgScheduleRequest = 3250;
    static constexpr std::int16_t kMsgSchedule = 3251;
    static constexpr std::uint32_t kScheduleRefreshMs = 60000;
    static constexpr int kLevelRampMs = 250;
    static constexpr int kOpenSelected = 0x2;  // option: pages open with the selected area
    static constexpr std::int32_t kNoArea = 0x7fff;

    // Built from the tab list's request, whose reply is waited for; without one the tab stays
    // empty and subscribes nothing.
    explicit CLightingTile(CQMQuery* query);
    // The group's sub-areas as a tab of their own.
    explicit CLightingTile(const CLightingArea& group);
    ~CLightingTile() override;

    int GetOptions() const { return m_nOptions; }
    std::int32_t GetSelectedAreaId() const { return m_nSelectedArea; }
    bool HasGroups() const { return m_bHasGroups; }
    int GetAreaCount() const { return static_cast<int>(m_areas.size()); }
    // Null outside 0..count-1.
    const CLightingArea* GetArea(int index) const;
    const CQMString& GetScheduleText(int index) const { return m_scheduleTexts[index]; }

    // The selected area's item, else the first group holding it, else -1.
    int GetHighlightIndex() const override;
    // The area's page, framed and buffered when made at the tile's size; it opens with the
    // selected area when the options say so.
    CPageWnd* CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override;
    // Sends the schedule request again once a minute.
    void OnViewIdle() override;
    // The tile, lit while the area's level is above 0, with its icon, the level strip and
    // percentage, and the schedule entry's two text rows.
    int DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) override;
    // The level strip (joined with the text band) drawn again into the tile's picture; a level
    // that makes the bar appear or go, or the tile light or go dark, redraws the whole tile.
    bool OnLevelChanged(CTabView* view, int oldLevel, CTabItem* item, CDIBDC* image, CQMRect* out) override;
    // The tile under the item's label band, inset by 4.
    CQMRect TileRect(const CTabItem* item, CTabView* view = nullptr, int flags = 0) const;
    // Within the tile rectangle.
    CQMRect LevelStripRect(const CQMRect& tile) const;
    CQMRect LevelTextRect(const CQMRect& tile) const;

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;

private:
    void AddAreaItem(const CLightingArea& area, int share);
    void Start();
    void SubscribeAreas();
    void RequestSchedule();
    void OnAreaLevel(CQMMSG* record);
    void OnSchedule(CQMMSG* record);
    void DrawLevel(CQMDC* dc, int level, const CQMRect& tile);
    void DrawScheduleTexts(CQMDC* dc, const CQMRect& tile);

    int m_nOptions = 0;
    std::int32_t m_nSelectedArea = 0;
    bool m_bHasGroups = false;
    std::vector<std::unique_ptr<CLightingArea>> m_areas;
    CIcon* m_pLightingIcon = nullptr;
    CIcon* m_pScheduleIcon = nullptr;
    std::uint32_t m_nLastScheduleRequest = 0;
    CQMString m_scheduleTexts[4];
};

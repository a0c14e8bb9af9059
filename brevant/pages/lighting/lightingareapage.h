#pragma once
#include <cstdint>

#include "brevant/ui/pagewnd.h"

class CLightingArea;
class CLightingGroupWnd;
class CLightingScheduleContent;
class CRRegionWnd;

// The page of one lighting tile: the area's keypad, the controller's layout of the area, the
// schedules, or the row of a group's sub-areas, framed when asked (never the schedules).
class CLightingAreaPage : public CPageWnd {
public:
    static constexpr int kPageId = 5005;
    static constexpr int kLayoutId = 1;
    static constexpr int kFramedLayoutType = 6;

    // The area record stays the tab's.
    CLightingAreaPage(CQMWindow* parent, const CQMRect& rect, CPageHost* host, const CLightingArea& area, int framed,
                      std::int32_t selectedAreaId);

    CRRegionWnd* GetFrame() const { return m_pFrame; }
    CQMWindow* GetContent() const { return m_pContent; }
    CLightingGroupWnd* GetGroupWnd() const { return m_pGroup; }
    CLightingScheduleContent* GetScheduleContent() const { return m_pSchedule; }

    // The group's sub-area pages that its row shows count as the page's.
    int IsSelfOrDescendant(const CQMWindow* window) const override;
    // The schedules' side bar, when they have one.
    CQMRect AdjustRect(CQMWindow* bar, const CQMRect& rect) override;
    void DetachBar(CQMWindow*) override;

private:
    CQMWindow* MakeContent(CQMWindow* parent, const CQMRect& rect, const CLightingArea& area, int framed,
                           std::int32_t selectedAreaId);

    CRRegionWnd* m_pFrame = nullptr;  // children
    CQMWindow* m_pContent = nullptr;
    CLightingGroupWnd* m_pGroup = nullptr;
    CLightingScheduleContent* m_pSchedule = nullptr;
};

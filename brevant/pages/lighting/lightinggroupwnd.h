#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"

class CLightingArea;
class CLightingTile;
class CTabViewHz;

// The page of a group area: the group's sub-areas as a second row of lighting tiles, each showing
// its area's live page, in a horizontal tab view of a tab of their own.
class CLightingGroupWnd : public CQMWindow {
public:
    static constexpr int kTileRoom = 300;

    // The view starts on the selected area when the group holds it, else at its first position
    // with no tile chosen.
    CLightingGroupWnd(CQMWindow* parent, const CQMRect& rect, const CLightingArea& group, std::int32_t selectedAreaId);
    ~CLightingGroupWnd() override;

    CLightingTile* GetTab() const { return m_pTab.get(); }
    CTabViewHz* GetView() const { return m_pView; }

private:
    std::unique_ptr<CLightingTile> m_pTab;
    CTabViewHz* m_pView = nullptr;  // a child
};

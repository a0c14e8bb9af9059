#pragma once
#include <vector>

#include "brevant/pages/control/pool/poolviewwnd.h"

class CFlatListWnd;
class CPoolLevelWnd;

// The light circuits as a scrolling grid of cells: those listed before the lights, then the
// lights.
class CPoolLightListWnd : public CPoolViewWnd {
public:
    static constexpr int kCellWidth = 200;
    static constexpr int kCellHeight = 60;
    static constexpr int kInset = 20;
    static constexpr int kBarGap = 4;
    static constexpr std::uint32_t kRowStyle = 0x28000A;
    static constexpr int kGroupBeforeLights = 4;
    static constexpr int kGroupLights = 3;

    CPoolLightListWnd(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

    void OnPoolStatus() override;

    CFlatListWnd* GetList() const { return m_pList; }
    const std::vector<CPoolLevelWnd*>& GetCells() const { return m_cells; }

private:
    CFlatListWnd* m_pList;               // a child
    std::vector<CPoolLevelWnd*> m_cells;  // the list's children
};

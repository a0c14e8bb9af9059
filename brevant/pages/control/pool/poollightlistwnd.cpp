#include "brevant/pages/control/pool/poollightlistwnd.h"

#include <algorithm>

#include "brevant/pages/control/pool/poollevelwnd.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/flatlistwnd.h"
#include "brevant/ui/gridlayout.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kRadiusMetric = 9;
constexpr int kScrollBarMetric = 10;

}  // namespace

CPoolLightListWnd::CPoolLightListWnd(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolViewWnd(parent, rect, model) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    m_pList = new CFlatListWnd(this, {0, 1, m_width, std::max(0, m_height - 1)});
    m_pList->SetCornerRadius(CTheme::CurrentMetric(kRadiusMetric));
    m_pList->SetListStyle(kRowStyle, 1);
    AddChild(m_pList);

    PoolCircuitList circuits;
    model->CollectGroup(circuits, kGroupBeforeLights);
    model->CollectGroup(circuits, kGroupLights);
    const int n = static_cast<int>(circuits.size());
    if (n == 0) return;

    CQMRect area = m_pList->GetClientRect();
    area.Inset(kInset, 0);
    const int rowsAtWidth = n / std::max(1, area.width / kCellWidth);
    int columns = 1;
    int rows = 1;
    ComputeGridLayout(area.width, std::max(area.height, rowsAtWidth * kCellHeight), kCellWidth, kCellHeight, n,
                      &columns, &rows);
    if (rows * kCellHeight > area.height) area.width -= CTheme::CurrentMetric(kScrollBarMetric) + kBarGap;
    const int left = area.x + (area.width - columns * kCellWidth) / 2;
    const int top = area.y + std::max(0, (area.height - rows * kCellHeight) / 2);
    for (int i = 0; i < n; ++i) {
        const CQMRect cell{left + i % columns * kCellWidth, top + i / columns * kCellHeight, kCellWidth, kCellHeight};
        auto* level = new CPoolLevelWnd(m_pList, cell, model, circuits[static_cast<std::size_t>(i)]);
        m_pList->AddChild(level);
        m_cells.push_back(level);
    }
}

void CPoolLightListWnd::OnPoolStatus() {
    for (CPoolLevelWnd* cell : m_cells) cell->Refresh(1);
}

#include "brevant/pages/control/pool/poolfeaturespage.h"

#include <algorithm>

#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kGapMetric = 39;

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Shapes the controller's own screens use for these counts.
bool FixedShape(int n, int& columns, int& rows) {
    switch (n) {
        case 8: columns = 2, rows = 4; return true;
        case 10: columns = 2, rows = 5; return true;
        case 15: columns = 3, rows = 5; return true;
        case 20: columns = 4, rows = 5; return true;
        default: return false;
    }
}

}  // namespace

void CPoolFeaturesPage::GridShape(int n, int height, int& columns, int& rows) {
    const int fitting = height / kRowPitch;
    columns = 1;
    rows = std::max(n, 1);
    if (n <= fitting || FixedShape(n, columns, rows)) return;
    if (n < kManyFeatures) {
        // An area lower than one row still gets a grid: one row's worth.
        columns = CeilDiv(n, std::max(fitting, 1));
        rows = CeilDiv(n, columns);
        return;
    }
    const int target = std::min(height / CeilDiv(n, kFeaturesPerRowTarget), kRowPitch);
    rows = n;
    while (height / rows < target && rows > 1) --rows;
    columns = CeilDiv(n, rows);
}

CPoolFeaturesPage::CPoolFeaturesPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolViewWnd(parent, rect, model) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    model->CollectGroup(m_features, kGroupFeatures);
    const int n = static_cast<int>(m_features.size());
    if (n == 0) return;
    CQMRect area = GetClientRect();
    const int inset = CTheme::CurrentMetric(kGapMetric);
    area.Inset(inset, inset);
    int columns = 1;
    int rows = 1;
    GridShape(n, area.height, columns, rows);
    const int cellHeight = std::min(area.height / rows, kMaxCellHeight);
    const int cellWidth = std::min(area.width / columns, kMaxCellWidth);
    const int left = area.x + (area.width - cellWidth * columns) / 2;
    const int top = area.y + (area.height - cellHeight * rows) / 2;
    constexpr int before = kCellGap / 2;
    for (int i = 0; i < n; ++i) {
        CPoolCircuitEntry* circuit = m_features[static_cast<std::size_t>(i)];
        const CQMRect cell{left + i / rows * cellWidth + before, top + i % rows * cellHeight + before,
                           cellWidth - kCellGap, cellHeight - kCellGap};
        CQMPushButton* button = AddPushButton(cell, circuit->m_strName, kCmdFirstFeature + i);
        button->SetSelected(circuit->m_nState != 0, 0, 0);
        circuit->m_pViewLink = button;
        m_buttons.push_back(button);
    }
}

CPoolFeaturesPage::~CPoolFeaturesPage() {
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_features[i]->m_pViewLink == m_buttons[i]) m_features[i]->m_pViewLink = nullptr;
}

CQMPushButton* CPoolFeaturesPage::GetButton(int i) const {
    if (i < 0 || i >= static_cast<int>(m_buttons.size())) return nullptr;
    return m_buttons[static_cast<std::size_t>(i)];
}

CQMWindow* CPoolFeaturesPage::SendCommand(int id) {
    const int index = id - kCmdFirstFeature;
    if (index < 0 || index >= static_cast<int>(m_features.size())) return CPoolViewWnd::SendCommand(id);
    CPoolCircuitEntry* circuit = m_features[static_cast<std::size_t>(index)];
    m_pModel->SetCircuitOn(circuit, circuit->m_nState == 0);
    return this;
}

void CPoolFeaturesPage::OnPoolStatus() {
    const int animate = IsOnScreen();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->SetSelected(m_features[i]->m_nState != 0, 0, animate);
}

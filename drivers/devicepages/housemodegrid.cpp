#include "drivers/devicepages/housemodegrid.h"

#include <algorithm>

#include "varkel/house/housemodes.h"
#include "varkel/runtime/traceproducer.h"
#include "varkel/system/system.h"

namespace {

constexpr int kGap = 10;

}  // namespace

CHouseModeGrid::CHouseModeGrid(CTraceProducer* trace) {
    const std::vector<CHouseMode> modes = CHouseModes::Modes();
    m_nModes = static_cast<int>(modes.size());
    if (m_nModes > kMaxModes && trace)
        trace->Trace("House modes %d to %d have no buttons: the page holds %d", kMaxModes, m_nModes - 1, kMaxModes);
    for (int k = 0; k < Buttons(); ++k) m_names.emplace_back(modes[static_cast<std::size_t>(k)].name.c_str());
}

int CHouseModeGrid::Buttons() const { return std::min(m_nModes, kMaxModes); }

std::vector<CQMRect> CHouseModeGrid::Cells(CQMRect rect, int rowPitch) const {
    const int n = Buttons();
    std::vector<CQMRect> cells;
    if (n == 0) return cells;
    rect.Inset(0, 10);
    const int columns = n < 5 ? 1 : 2;
    rect.Inset(columns == 1 ? 40 : 10, 0);
    const int rows = (n + columns - 1) / columns;
    if (rowPitch > 0) rect.CenterDownTo(rect.width, rows * rowPitch);
    for (int k = 0; k < n; ++k) cells.push_back(rect.CreateXSection(k / rows, columns, kGap).CreateYSection(k % rows, rows, kGap));
    return cells;
}

bool CHouseModeGrid::Select(int command) const {
    const int k = command - kFirstCommand;
    if (k < 0 || k >= Buttons()) return false;
    if (CSystem* system = CSystem::Instance()) system->SetMode(k, nullptr);
    return true;
}

int CHouseModeGrid::Current() {
    CSystem* system = CSystem::Instance();
    return system ? system->Mode() : -1;
}

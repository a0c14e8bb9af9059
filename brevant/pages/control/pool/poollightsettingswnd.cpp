/*
 * Lists the colour lights in position order, one CPoolLightRow each, and keeps the stage
 * selectors' start offsets in step with the delays stored in the model's circuits. A row's command
 * comes to OnCommand, which recomputes the offsets; loading the defaults first rewrites and sends
 * every light's delay. The rows hang on a scrolling list when they are too tall for the window,
 * otherwise on the window itself.
 */
#include "brevant/pages/control/pool/poollightsettingswnd.h"

#include "brevant/pages/control/pool/poollightrow.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/poolstagselwnd.h"
#include "brevant/ui/flatlistwnd.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kGroupLights = 3;
constexpr int kMinRowStep = 55;
constexpr int kRadiusMetric = 9;
constexpr int kScrollBarMetric = 10;
constexpr int kRowInset = 10;

}  // namespace

CPoolLightSettingsWnd::CPoolLightSettingsWnd(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, int colourMode)
    : CPoolViewWnd(parent, rect, model) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    PoolCircuitList lights;
    model->CollectGroup(lights, kGroupLights);
    CPoolModel::SortByPosition(lights);
    const int n = static_cast<int>(lights.size());

    CQMRect area = GetClientRect();
    // With a height of 300, 270 is left above the button strip: four lights get 67 each and fit,
    // five get 54 and need the list. Testing n first also keeps the division from a zero count.
    if (n > 0 && (m_height - kButtonStrip) / n < kMinRowStep) {
        const int below = colourMode ? 5 : 5 + kButtonStrip;
        m_pList = new CFlatListWnd(this, {0, 0, m_width, std::max(0, m_height - below)});
        m_pList->SetListStyle(kListStyle, 1);
        m_pList->SetCornerRadius(CTheme::CurrentMetric(kRadiusMetric));
        AddChild(m_pList);
        area = m_pList->GetClientRect();
        area.width -= CTheme::CurrentMetric(kScrollBarMetric);
        area.Inset(kRowInset, 0);
    }
    for (int i = 0; i < n; ++i) {
        const CQMRect place{area.x, area.y + i * kRowStep, area.width, kRowHeight};
        auto* row = new CPoolLightRow(m_pList ? static_cast<CQMWindow*>(m_pList) : this, place, model,
                                      lights[static_cast<std::size_t>(i)], colourMode, kCmdFirstRow + i);
        if (m_pList) m_pList->AddChild(row);
        else AddChild(row);
        m_rows.push_back(row);
    }
    SetStartOffsets(m_rows.size());
    if (colourMode == kModeColourSwim)
        AddTextButton({m_width / 2, m_height - kButtonStrip, m_width - m_width / 2, kButtonStrip}, kCmdLoadDefaults,
                      CQMString("Load Defaults", "Pool"));
}

// The offset is the running sum of the delays above a row: delays 0, 10 and 10 give starts 0, 0
// and 10. Passing m_rows.size() updates the offsets but asks no row to redraw.
void CPoolLightSettingsWnd::SetStartOffsets(std::size_t firstRedrawn) {
    int offset = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (CPoolStageSelector* stage = m_rows[i]->GetStageSelector()) stage->SetStartOffset(offset, i >= firstRedrawn);
        offset += m_rows[i]->GetCircuit()->m_byDelay;
    }
}

void CPoolLightSettingsWnd::LoadDefaults() {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        CPoolCircuitEntry* light = m_rows[i]->GetCircuit();
        light->m_byDelay = i == 0 ? 0 : kDefaultDelay;
        m_pModel->SendLightSettings(light);
    }
    SetStartOffsets(0);
}

CQMWindow* CPoolLightSettingsWnd::SendCommand(int id) {
    if (OnCommand(id, 1)) return this;
    return CPoolViewWnd::SendCommand(id);
}

int CPoolLightSettingsWnd::OnCommand(int id, int) {
    if (id == kCmdLoadDefaults) {
        LoadDefaults();
        return 1;
    }
    if (id < kCmdFirstRow || id > kCmdLastRow) return 0;
    // Command 2102 is the third row's, so rows from index 3 on redraw; a row's delay does not move
    // its own start or those above it.
    SetStartOffsets(static_cast<std::size_t>(id - kCmdFirstRow) + 1);
    return 1;
}

void CPoolLightSettingsWnd::OnPoolStatus() {
    SetStartOffsets(m_rows.size());
    for (CPoolLightRow* row : m_rows) row->OnPoolStatus();
}

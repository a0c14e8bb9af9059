/*
 * Builds one panel for each body that has circuits and passes the model's status on to those
 * panels. The constructor collects the circuits of both groups first, because whether each list is
 * empty decides the layout: two halves with a divider, or one centred panel. OnPoolStatus later
 * reads the per-body arrays of the shared model and hands each panel the entries of its own body.
 */
#include "brevant/pages/control/pool/poolbodypage.h"

#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/pooltwnd.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kGapMetric = 39;
constexpr int kPoolFunction = 2;
constexpr int kSpaFunction = 1;

PoolCircuitList BodyCircuits(const CPoolModel& model, int group, int function) {
    PoolCircuitList circuits;
    model.CollectGroup(circuits, group);
    CPoolModel::MoveFunctionToFront(circuits, function);
    return circuits;
}

}  // namespace

CPoolBodyPage::CPoolBodyPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model) : CPoolViewWnd(parent, rect, model) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const PoolCircuitList pool = BodyCircuits(*model, CPoolModel::kPool, kPoolFunction);
    const PoolCircuitList spa = BodyCircuits(*model, CPoolModel::kSpa, kSpaFunction);
    const int gap = CTheme::CurrentMetric(kGapMetric);
    CQMRect area = GetClientRect();
    area.Inset(gap, gap);
    CQMRect poolArea = area;
    CQMRect spaArea = area;
    if (!pool.empty() && !spa.empty()) {
        poolArea = area.CreateXSection(0, 2, gap);
        spaArea = area.CreateXSection(1, 2, gap);
        m_pDivider = new CDividerWnd(this, {m_width / 2 - kDividerWidth / 2, area.y, kDividerWidth, area.height}, 0);
        AddChild(m_pDivider);
    } else {
        // Here at most one list is filled, so both bodies can share the centred area; with both
        // empty, no panel is made.
        poolArea.CenterDownTo(area.width / 2, area.height);
        spaArea = poolArea;
    }
    if (!pool.empty()) {
        m_pPool = new CPoolBodyPanel(this, poolArea, model, CPoolModel::kPool, pool);
        AddChild(m_pPool);
    }
    if (!spa.empty()) {
        m_pSpa = new CPoolBodyPanel(this, spaArea, model, CPoolModel::kSpa, spa);
        AddChild(m_pSpa);
    }
    // Runs after both panels have been added, since it works on the children the page has by then.
    CFontFitter fitter(this);
    fitter.FitChildren(this, kKindButton, -1);
}

void CPoolBodyPage::OnPoolStatus() {
    const CPoolModel& m = *m_pModel;
    for (int body = 0; body < CPoolModel::kBodies; ++body) {
        CPoolBodyPanel* panel = GetPanel(body);
        if (!panel) continue;
        panel->SetStatus(m.m_waterTemperature[body], m.m_heatStatus[body], m.m_heatSetPoint[body], m.m_coolSetPoint[body],
                         m.m_heatMode[body]);
        panel->ShowCircuitStates();
        // The values are set even off screen; only the repaint is left out there.
        if (IsOnScreen()) panel->Invalidate();
    }
}

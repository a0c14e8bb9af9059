/*
 * Ties the pool's view numbers and control types to the functions that build their windows.
 * RegisterPoolPages hands over one factory for each view and control; a view factory gets the
 * parent, rectangle and model, while a control factory picks what its window needs out of
 * CControlArgs.
 */
#include "brevant/pages/control/pool/poolpages.h"

#include "brevant/pages/control/pool/poolcircuitgrid.h"
#include "brevant/pages/control/pool/poolconnectpage.h"
#include "brevant/pages/control/pool/poolhistorypage.h"
#include "brevant/pages/control/pool/poolmainpage.h"
#include "brevant/pages/control/pool/poolschedulespage.h"
#include "brevant/pages/control/pool/poolpumpspage.h"
#include "brevant/pages/control/pool/poolstatuswnd.h"
#include "brevant/pages/control/pool/pooltile.h"
#include "brevant/pages/control/pool/pooltoppage.h"
#include "brevant/ui/controlfactory.h"

namespace {

// The definition's m_value is passed on uninterpreted; its meaning is up to the window.
CQMWindow* MakeStatusWnd(CControlArgs& a) {
    return new CPoolStatusWnd(a.parent, a.rect, a.textColor, a.fontSize, a.def.m_value);
}
CQMWindow* MakeCircuitGrid(CControlArgs& a) { return new CPoolCircuitGrid(a.parent, a.rect, a.fontSize, a.def.m_value); }

}  // namespace

void RegisterPoolPages() {
    RegisterPoolTab();
    // The view lambdas capture nothing, so the model comes with each call and none is held here.
    RegisterPoolView(CPoolTopPage::kMainView, [](CQMWindow* parent, const CQMRect& rect, CPoolModel* model) {
        return new CPoolMainPage(parent, rect, model);
    });
    RegisterPoolView(CPoolTopPage::kSettingsView, [](CQMWindow* parent, const CQMRect& rect, CPoolModel* model) {
        return new CPoolSchedulesPage(parent, rect, model);
    });
    // Make is passed as it stands, since it already has a factory's form.
    RegisterPoolView(CPoolTopPage::kHistoryView, CPoolHistoryPage::Make);
    RegisterPoolView(CPoolTopPage::kPumpsView, [](CQMWindow* parent, const CQMRect& rect, CPoolModel* model) {
        return new CPoolPumpsPage(parent, rect, model);
    });
    RegisterPoolView(CPoolTopPage::kConnectView, [](CQMWindow* parent, const CQMRect& rect, CPoolModel* model) {
        return new CPoolConnectPage(parent, rect, model);
    });
    RegisterControlTypes({CPoolStatusWnd::kType}, {MakeStatusWnd});
    RegisterControlTypes({CPoolCircuitGrid::kType}, {MakeCircuitGrid});
}

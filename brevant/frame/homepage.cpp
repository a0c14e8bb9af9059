#include "brevant/frame/homepage.h"

#include "brevant/frame/indicatorview.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/theme.h"

CHomePage::CHomePage(CQMWindow* parent, const CQMRect& rect, CPageHost* pageHost, const CControlDefList& definitions)
    : CPageWnd(parent, rect, pageHost) {
    m_nPageTypeId = kPageTypeBase;
    SetColors(CTheme::CurrentColour(2), CTheme::CurrentColour(2));
    OnShow(1, 0);
    LoadControls(definitions);
}

int CHomePage::LoadControls(const CControlDefList& definitions) {
    RegisterHomeControls();
    for (const CControlDef& def : definitions) {
        const int x = ScaleX(def.m_x);
        const int y = ScaleY(def.m_y);
        CQMRect rect(x, y, ScaleX(def.m_x + def.m_width) - x, ScaleY(def.m_y + def.m_height) - y);
        CQMWindow* parent = FindContainerForRect(this, rect, m_pFirstChild);
        CQMWindow* control = CreateControl(this, parent, rect, def, kNoCommand, nullptr, 0);
        if (!control) continue;
        parent->AddChild(control);
        m_controls.AddTail(control);
    }
    return 1;
}

CQMRect CHomePage::AdjustRect(CQMWindow* bar, const CQMRect& rect) {
    CQMRect rest = rect;
    CQMRect indicator = rest.BreakOffRight(kIndicatorWidth, 0);
    indicator.Inset(0, kIndicatorInset);
    if (bar) bar->AddChild(new CIndicatorView(bar, bar, indicator));
    return rest;
}

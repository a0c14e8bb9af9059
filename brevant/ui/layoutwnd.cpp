#include "brevant/ui/layoutwnd.h"

#include "brevant/core/controldef.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/screenlayout.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"

namespace {

constexpr int kGridMax = 255;

int Scale(int size, int value) { return size * value / kGridMax; }

}  // namespace

CLayoutWnd::CLayoutWnd(CQMWindow* parent, const CQMRect& rect, int kind, int layoutId, int parameter, int ownerValue,
                       int layoutType)
    : CQMWindow(parent, rect, kind), m_nLayoutType(layoutType ? layoutType : GetScreenLayoutType()),
      m_nOwnerValue(ownerValue) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    m_bOwnBackground = 0;
    if (layoutId == kNoLayout) return;
    // Identical layouts are answered from the reply cache for an hour.
    CQMQuery query(1);
    CQMMSG* reply = nullptr;
    if (query.AskReply(&reply, kMsgLayoutRequest, {layoutId, parameter, m_nLayoutType})) LoadControls(reply);
}

void CLayoutWnd::LoadControls(CQMMSG* reply) {
    if (!reply) return;
    for (const CControlDef& def : ReadControlDefs(reply, m_nLayoutType)) {
        CQMRect rect(Scale(m_width, def.m_x), Scale(m_height, def.m_y), Scale(m_width, def.m_width),
                     Scale(m_height, def.m_height));
        CQMWindow* container = FindContainerForRect(this, rect, m_pFirstChild);
        CQMWindow* control = CreateControl(this, container, rect, def, m_nOwnerValue, nullptr, m_nFactoryValue);
        if (!control) continue;
        container->AddChild(control);
        m_controls.push_back(control);
    }
}

void CLayoutWnd::DestroyControls() {
    m_controls.clear();
    DestroyChildren();
}

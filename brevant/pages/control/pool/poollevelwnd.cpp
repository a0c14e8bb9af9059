#include "brevant/pages/control/pool/poollevelwnd.h"

#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/spineditwnd.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/serversend.h"

namespace {

constexpr int kMaxLevel = 100;

}  // namespace

CPoolLevelWnd::CPoolLevelWnd(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, CPoolCircuitEntry* circuit)
    : CQMWindow(parent, rect, kKindPlain), m_pModel(model), m_pCircuit(circuit) {
    if (!IsDimmable(circuit->m_byFunction)) {
        m_pButton = AddPushButton(GetClientRect(), circuit->m_strName, kCmdButton);
    } else {
        m_pSlider = new CSpinEditWnd(this, GetClientRect(), kCmdSlider, 0, kMaxLevel, -1, -1, -1,
                                     CSpinEditWnd::kPlain, 0, nullptr);
        AddChild(m_pSlider);
        CreateLabelAligned(GetClientRect(), circuit->m_strName, CTheme::CurrentMetric(kNameFontMetric), 1);
    }
    Refresh(0);
}

void CPoolLevelWnd::Refresh(int animate) {
    const int state = m_pCircuit->m_nState;
    const int level = !IsDimmable(m_pCircuit->m_byFunction) && state != 0 ? kMaxLevel : state;
    if (m_pButton) m_pButton->SetSelected(level != 0, 0, animate && IsOnScreen());
    if (m_pSlider) m_pSlider->SetValue(level, 1, 1, kGlideMs);
}

int CPoolLevelWnd::SnapLevel(int function, int value) {
    const int step = function == kFunctionDimmer ? 10 : function == kFunctionQuarters ? 25 : 1;
    const int lower = value / step * step;
    const int upper = lower + step;
    return value - lower > upper - value && upper <= kMaxLevel ? upper : lower;
}

void CPoolLevelWnd::SendLevel(int level) {
    SendInts(0, pool::kMsgSetCircuit, {m_pModel->m_nControllerID, m_pCircuit->m_nID, level});
    m_pCircuit->m_nState = level;
}

CQMWindow* CPoolLevelWnd::SendCommand(int id) {
    if (OnCommand(id, 1)) return this;
    return CQMWindow::SendCommand(id);
}

int CPoolLevelWnd::OnCommand(int id, int) {
    if (id == kCmdSlider) {
        m_bLevelMoved = 1;
        return 1;
    }
    if (id != kCmdButton || !m_pButton) return 0;
    SendLevel(m_pButton->IsSelected() ? kMaxLevel : 0);
    Refresh(1);
    return 1;
}

// The level goes out once the pen has let the slider go.
int CPoolLevelWnd::OnIdle(int busy) {
    if (m_bLevelMoved && m_pSlider && !m_pSlider->IsDragging()) {
        const int level = SnapLevel(m_pCircuit->m_byFunction, m_pSlider->GetValue());
        m_pSlider->SetValue(level, 1, 1, kGlideMs);
        SendLevel(level);
        m_bLevelMoved = 0;
    }
    return CQMWindow::OnIdle(busy);
}

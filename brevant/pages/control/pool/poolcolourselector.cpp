#include "brevant/pages/control/pool/poolcolourselector.h"

#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qmpushbutton.h"

namespace {

constexpr int kButtonGap = 2;
constexpr int kTextCentred = 18;
constexpr COLORREF kWhite = 0xFFFFFF;

}  // namespace

CPoolColourSelector::CPoolColourSelector(CQMWindow* parent, const CQMRect& rect, CPoolModel* model,
                                         CPoolCircuitEntry* circuit)
    : CPoolViewWnd(parent, rect, model), m_pCircuit(circuit) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int count = model->GetColourCount();
    CFontFitter fitter(this);
    for (int i = 0; i < count; ++i) {
        const CTextEntry* colour = model->GetColour(i);
        CQMString name = colour->GetText();
        name.Replace(' ', '\n');
        CQMPushButton* button = AddPushButton(GetClientRect().CreateXSection(i, count, kButtonGap), name, kCmdFirstColour + i);
        button->SetFaceColor(BlendColor(static_cast<COLORREF>(colour->GetValue()), kShade, kShadeFactor));
        button->SetTextColor(kWhite);
        button->SetTextFormat(kTextCentred);
        button->SetFontSize(kFontSize);
        fitter.AddWindow(button);
        m_buttons.push_back(button);
    }
    fitter.Apply(kFontSize);
    for (CQMPushButton* button : m_buttons) button->SetStyle(kButtonStyle, 1);
    Refresh(0);
}

void CPoolColourSelector::Refresh(int animate) {
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->SetSelected(static_cast<int>(i) == m_pCircuit->m_byColour, 0, animate);
}

CQMWindow* CPoolColourSelector::SendCommand(int id) {
    if (OnCommand(id, 1)) return this;
    return CPoolViewWnd::SendCommand(id);
}

int CPoolColourSelector::OnCommand(int id, int) {
    const int index = id - kCmdFirstColour;
    if (index < 0 || index >= kMaxColours || index >= static_cast<int>(m_buttons.size())) return 0;
    m_pModel->SetLightColour(m_pCircuit, index);
    Refresh(1);
    return 1;
}

void CPoolColourSelector::OnPoolStatus() { Refresh(IsShown()); }

#include "brevant/ui/popupwnd.h"

#include "brevant/graphics/roundrect.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

COLORREF ThemeColour(int i) { return g_pTheme ? g_pTheme->Colour(i) : 0; }
int ThemeMetric(int i) { return g_pTheme ? g_pTheme->Metric(i) : 0; }

constexpr int kTitleHeight = 60;
constexpr int kRuleHeight = 3;
constexpr int kDoneWidth = 80;
constexpr COLORREF kDoneFace = 0xFF0000;
// Square on the right, where the button meets the title.
constexpr int kDoneOutline = 2;

}  // namespace

CPopupWnd::CPopupWnd(CQMWindow* parent, const CQMRect& rect, const CQMString& title)
    : CQMWindow(parent, rect, kKindPlain) {
    m_strText = title;
    m_textColor = ThemeColour(3);
    m_faceColor = ThemeColour(2);
    m_backColor = ThemeColour(2);
}

CPopupWnd::~CPopupWnd() = default;

CQMRect CPopupWnd::GetClientRect() const {
    return {kClientInset, kClientInset, m_width - 2 * kClientInset, m_height - 2 * kClientInset};
}

void CPopupWnd::Draw(CQMDC* dc) {
    if (!(m_dwPopupFlags & kFlagFrame)) return;
    if (!m_pFrame) m_pFrame = std::make_unique<CRoundRect>(m_width, m_height, 0, 1, ThemeColour(4), 0, 0, ~0u, 0);
    m_pFrame->Draw(dc, 0, 0);
}

int CPopupWnd::OnPenDown(int x, int y, int keyState) {
    if (!HitTest(x, y)) {
        if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
    } else {
        CQMWindow::OnPenDown(x, y, keyState);
    }
    return 1;
}

CQMWindow* CPopupWnd::SendCommand(int id) {
    if (id == kCommandClose && g_pMainWnd) g_pMainWnd->ClosePopup(1);
    return this;
}

CQMWindow* CPopupWnd::BuildTitleBar(CQMRect* client) {
    auto* panel = new CRRegionWnd(this, {0, 0, m_width, m_height}, CRRegionWnd::kStyleAll);
    AddChild(panel);
    CQMRect work = panel->GetClientRect();
    CQMRect title = work.BreakOffTop(kTitleHeight, 0);
    const CQMRect rule = work.BreakOffTop(kRuleHeight, 0);
    panel->AddChild(new CDividerWnd(panel, rule, 1));
    CQMRect done = title.BreakOffLeft(kDoneWidth, 0);
    done.Inset(2, 2);
    auto* button = new CQM3DButton(panel, done, kCommandClose);
    button->SetStyle(CQM3DButton::kFlat, 1);
    button->SetText(CQMString("Done", ""), 0, 0);
    button->SetFaceColor(kDoneFace);
    button->SetCornerRadius(panel->GetCornerRadius());
    button->SetOutlineShape(kDoneOutline);
    panel->AddChild(button);
    panel->CreateLabelAligned(title, m_strText, ThemeMetric(4), 1);
    if (client) *client = work;
    return panel;
}

/*
 * Builds the button panels of the colour-light tabs and shows a running command's progress on
 * them. Each constructor lays out rows of consecutive command codes in m_buttons; the colour and
 * show panels first split a progress bar off the bottom. A press goes through SendCommand to
 * m_buttons, together with the model, and a controller notice comes back through OnPoolNotice to
 * mark the running button and fill the bar.
 */
#include "brevant/pages/control/pool/poollightpanels.h"

#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kColorCodes = 0;
constexpr int kShowCodes = 5;
constexpr int kShows = 6;
constexpr int kSaveCode = 11;
constexpr int kSaveAndColours = 7;
constexpr int kStreamCodes = 18;
constexpr int kStreamCommands = 4;
constexpr int kColorCommands = 5;

}  // namespace

CPoolLightPanel::CPoolLightPanel(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolViewWnd(parent, rect, model) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
}

CQMRect CPoolLightPanel::Area() const {
    CQMRect area = GetClientRect();
    area.Inset(0, kInset);
    return area;
}

CQMRect CPoolLightPanel::AddProgressBar() {
    CQMRect rest = Area();
    m_pProgress = new CEditWnd(this, rest.BreakOffBottom(kBarHeight, kBarGap), 0, 0);
    m_pProgress->SetValue(0, 0, 0, 0);
    AddChild(m_pProgress);
    return rest;
}

void CPoolLightPanel::AddCentredRow(const CQMRect& area, int firstCode, int count) {
    // Half the spare height goes above the row: in an area 90 high the 50-high row starts 20 below
    // the top.
    m_buttons.AddRow(this, {area.x, area.y + (area.height - kButtonHeight) / 2, area.width, kButtonHeight}, firstCode,
                     count);
}

CQMWindow* CPoolLightPanel::SendCommand(int id) {
    if (m_buttons.OnCommand(id, *m_pModel)) return this;
    return CPoolViewWnd::SendCommand(id);
}

// The level is b as a percentage of n, rounded down: 3 of 8 gives 37, and an n of 0 gives 0
// instead of a division by zero.
void CPoolLightPanel::OnPoolNotice(const CQMString& text, int a, int b, int n) {
    if (!m_pProgress) return;
    // Done before the visibility test, so a panel that is off screen still follows which command
    // runs; its bar waits for the next notice that finds it on screen.
    m_buttons.ShowRunning(a);
    if (!IsOnScreen()) return;
    m_pProgress->SetText(text, 0, 1);
    // 64 bits: a controller's progress times 100 must not wrap.
    const int level = n == 0 ? 0 : static_cast<int>(static_cast<long long>(b) * 100 / n);
    m_pProgress->SetValue(level, 1, 1, 0);
}

CPoolColorPanel::CPoolColorPanel(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolLightPanel(parent, rect, model) {
    AddCentredRow(AddProgressBar(), kColorCodes, kColorCommands);
}

CPoolShowPanel::CPoolShowPanel(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolLightPanel(parent, rect, model) {
    CQMRect rest = AddProgressBar();
    const int rowHeight = (rest.height - CPoolLightButtons::kGap) / 2;
    m_buttons.AddRow(this, {rest.x, rest.y, rest.width, rowHeight}, kShowCodes, kShows);
    m_buttons.AddRow(this, {rest.x, rest.y + rowHeight + CPoolLightButtons::kGap, rest.width, rowHeight}, kSaveCode,
                     kSaveAndColours);
}

CPoolStreamPanel::CPoolStreamPanel(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolLightPanel(parent, rect, model) {
    AddCentredRow(Area(), kStreamCodes, kStreamCommands);
}

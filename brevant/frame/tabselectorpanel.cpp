#include "brevant/frame/tabselectorpanel.h"

#include "brevant/frame/fadingtabstrip.h"
#include "brevant/frame/maintab.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/ui/choiceitem.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"

namespace {

// Icon layout codes: the icon beside the name, or above it in a tall strip.
constexpr int kIconBeside = 0x25;
constexpr int kIconAbove = 0x26;
constexpr int kBarTabStrip = 0x400;
constexpr int kFitMode = 4;

}  // namespace

CTabSelectorPanel::CTabSelectorPanel(CQMWindow* parent, const CQMRect& rect, CQMObList& tabs, int selectedIndex)
    : CTabStripPanel(parent, rect, 0, rect.height, 0, 0, -1, 0), m_nSelectedIndex(selectedIndex) {
    m_pFadingStrip = CreateFadingStrip(GetClientRect());
    m_pStrip = m_pFadingStrip;
    AddChild(m_pFadingStrip);
    const int layout = m_height > 5 * CTheme::CurrentMetric(41) ? kIconAbove : kIconBeside;
    CQMObList choices;
    int position = 0;
    for (CQMPos pos = tabs.GetHeadPosition(); pos; ++position) {
        auto* tab = static_cast<CMainTab*>(tabs.GetNext(pos));
        m_tabs.AddTail(tab);
        if (tab->GetType() == kSkippedType) continue;
        CQMString name(tab->GetName());
        name.MakeUpper();
        choices.AddTail(new CChoiceItem(name, kFirstCommand + position, tab->GetIconName(), layout, 0, 0));
    }
    SetTabs(&choices, selectedIndex >= 0, 0, nullptr);
    m_pFadingStrip->SelectIndex(selectedIndex, 0, 0);
    CFontFitter fitter(m_pFadingStrip);
    for (int i = 0; i < m_pFadingStrip->GetButtonCount(); ++i) fitter.AddWindow(m_pFadingStrip->GetButton(i));
    fitter.Apply(CTheme::CurrentMetric(2));
    if (g_pTheme && (g_pTheme->GetFlags() & kBarTabStrip)) CFontFitter(m_pFadingStrip).FitChildren(m_pFadingStrip, kFitMode, -1);
}

CTabSelectorPanel::~CTabSelectorPanel() = default;

CFadingTabStrip* CTabSelectorPanel::CreateFadingStrip(const CQMRect& rect) {
    return new CFadingTabStrip(this, rect, m_nCornerRadius);
}

CMainTab* CTabSelectorPanel::TabAt(int position) const {
    if (position < 0 || position >= m_tabs.GetCount()) return nullptr;
    return static_cast<CMainTab*>(m_tabs.GetAt(m_tabs.FindIndex(position)));
}

CQMWindow* CTabSelectorPanel::SendCommand(int id) {
    if (id < kFirstCommand || id > kLastCommand) return nullptr;
    CMainTab* tab = TabAt(id - kFirstCommand);
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    CTopBar* bar = main ? main->GetTopBar() : nullptr;
    if (!tab || !bar) return nullptr;
    if (bar->GetCurrentTab() == tab && !bar->HasOverlayPage())
        bar->SetBarMode(0);
    else
        bar->SelectTab(tab->GetType(), tab->GetHighlightIndex(), m_pFadingStrip, 0);
    return nullptr;
}

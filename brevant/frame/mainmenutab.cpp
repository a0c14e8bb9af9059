#include "brevant/frame/mainmenutab.h"

#include <algorithm>

#include "brevant/frame/tabitem.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kLabelColumns = 6;
constexpr int kLabelMargin = 42;
constexpr int kLabelHeight = 40;
constexpr int kIconInset = 8;
// The icon pictures fill their square to its edges: at the whole square inside the tile's frame
// an icon reached the frame; three quarters of it leave the tile's face round it.
constexpr int kIconShare = 75;
// Centred both ways over the tile, as every tab's labels are: flush left they stood over the gap
// before their tile, the first at the screen's edge.
constexpr int kLabelFormat = 2 | 16;

}  // namespace

CMainMenuTab::CMainMenuTab(CQMObList& tabs) : CMainTab(kTypeMainMenu) {
    const int fontSize = CTheme::CurrentMetric(4);
    const int widthShare = 17000 / ((fontSize + 100) * 2);
    const int labelWidth = ((g_pMainWnd ? g_pMainWnd->GetWidth() : 0) - kLabelMargin) / kLabelColumns;
    CFontFitter fitter(nullptr);
    for (CQMPos pos = tabs.GetHeadPosition(); pos;) {
        auto* tab = static_cast<CMainTab*>(tabs.GetNext(pos));
        CTabItem* item = AddItem(tab->GetName(), widthShare);
        item->SetIcon(tab->GetIconName(), 0);
        fitter.AddText(tab->GetName(), {0, 0, labelWidth, kLabelHeight});
    }
    m_nLabelFontSize = fitter.FitFont(true, false, fontSize);
}

int CMainMenuTab::DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) {
    CQMRect frame = DrawItemFrame(view, dc, item, flags);
    if (CIcon* icon = item->GetIcon()) {
        frame.Inset(kIconInset, kIconInset);
        const int side = std::min(frame.width, frame.height) * kIconShare / 100;
        frame.CenterDownTo(side, side);
        DrawIcon(dc, icon, frame);
    }
    return 1;
}

void CMainMenuTab::DrawItemLabel(CQMDC* dc, CTabItem* item, const CQMRect& rect) {
    DrawLabelText(dc, item, rect, m_nLabelFontSize, kLabelFormat);
}

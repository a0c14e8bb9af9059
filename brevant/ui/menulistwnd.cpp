#include "brevant/ui/menulistwnd.h"

#include <optional>

#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "platform/clock.h"

CMenuListWnd::CMenuListWnd(CQMWindow* parent, const CQMRect& rect, int commandId)
    : CTextListWnd(parent, rect, commandId), m_dwDeferTick(platform::TickCount()) {}

CMenuListItem* CMenuListWnd::AddEntry(const CQMString& text, const CQMString& iconName, void* data) {
    CIcon* icon = !iconName.IsEmpty() && g_pIconCache ? g_pIconCache->GetIcon(iconName, 0) : nullptr;
    CQMString wide = text;
    const char16_t* chars = static_cast<const char16_t*>(wide);
    auto* item = new CMenuListItem(GetCount(), chars, wide.GetLength(), data, icon);
    AddItem(item);
    return item;
}

int CMenuListWnd::DeferPaint() {
    m_bDeferred = 1;
    m_dwDeferTick = platform::TickCount();
    return 1;
}

int CMenuListWnd::OnIdle(int arg) {
    const int answer = CTextListWnd::OnIdle(arg);
    if (!m_bDeferred) return answer;
    if (platform::TickCount() - m_dwDeferTick <= kDeferMs) return 1;
    m_bDeferred = 0;
    Redraw();
    return answer;
}

void CMenuListWnd::DrawItemIcon(CQMDC* dc, CQMRect& text, CListItem* item) {
    CIcon* icon = static_cast<CMenuListItem*>(item)->icon;
    if (!icon) return;
    icon->WaitForImage();
    CQMRect square = text.BreakOffLeft(m_nItemHeight, 0);
    if (m_nIconSize > 0)
        square = {square.x + (square.width - m_nIconSize) / 2, square.y + (square.height - m_nIconSize) / 2, m_nIconSize,
                  m_nIconSize};
    const CQMRect row = GetItemRect(item);
    const bool inside = row.y >= GetEffectiveTitleBand() && row.y + row.height <= m_height - m_nTitleBand;
    const bool plain = !TestListStyle(kTransparent) && inside && !IsSelected(item) && item->state == 0;
    icon->Draw(this, dc, plain ? m_faceColor : 0, square, plain ? CIcon::kDrawOnKeyColour : 0, std::nullopt, 100);
}

#include "brevant/ui/iconview.h"

#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"

CIconView::CIconView(CQMWindow* parent, const CQMRect& rect, std::uint32_t iconFlags)
    : CQMWindow(parent, rect, kKindPlain), m_dwIconFlags(iconFlags) {}

void CIconView::SetIcon(const CQMString& name) {
    m_pIcon = nullptr;
    m_strName = name;
    if (!name.IsEmpty() && g_pIconCache) m_pIcon = g_pIconCache->GetIcon(name, m_dwIconFlags);
}

CIcon* CIconView::GetIcon() {
    // A flushed cache took the icon with it: the name fetches it again.
    if (m_pIcon && g_pIconCache && !g_pIconCache->Contains(m_pIcon)) SetIcon(CQMString(m_strName));
    return m_pIcon;
}

void CIconView::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    CIcon* icon = GetIcon();
    if (!IsShown() || !icon) return;
    icon->Draw(this, dc, m_backColor, {0, 0, m_width, m_height}, 0, std::nullopt, 100);
}

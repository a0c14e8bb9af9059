#include "brevant/ui/iconwnd.h"

#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"

CIconWnd::CIconWnd(CQMWindow* parent, const CQMRect& rect, const CQMString& name)
    : CQMWindow(parent, rect, kKindPlain), m_pIcon(g_pIconCache ? g_pIconCache->GetIcon(name, 0) : nullptr) {}

void CIconWnd::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    if (!m_pIcon || !dc) return;
    // An image of our own is drawn once and kept: the icon has to be in it then.
    if (dc->GetDIB()) m_pIcon->WaitForImage();
    m_pIcon->Draw(this, dc, m_backColor, GetClientRect(), 0, std::nullopt, 100);
}

int CIconWnd::GetScaledWidth(int height) {
    if (!m_pIcon) return 0;
    m_pIcon->WaitForImage();
    const CDIBDC* image = m_pIcon->GetImage();
    if (!image || image->m_height <= 0) return 0;
    return image->m_width * height / image->m_height;
}

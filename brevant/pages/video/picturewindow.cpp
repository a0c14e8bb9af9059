#include "brevant/pages/video/picturewindow.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/graphics/dibdc.h"

CPictureWindow::CPictureWindow(CQMWindow* parent, const CQMRect& rect, std::unique_ptr<CDIBDC> picture)
    : CPopupWnd(parent, rect, CQMString("")), m_pPicture(std::move(picture)) {}

CPictureWindow::~CPictureWindow() = default;

void CPictureWindow::Draw(CQMDC* dc) {
    if (m_pPicture) dc->BltFrom(0, 0, m_pPicture.get(), 0, 0, m_pPicture->m_width, m_pPicture->m_height, 0);
}

int CPictureWindow::OnPenDown(int, int, int) {
    if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
    return 1;
}

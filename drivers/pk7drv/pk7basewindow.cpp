#include "drivers/pk7drv/pk7basewindow.h"

bool CPK7BaseWindow::SetTitleText(const CQMString& text) {
    CQMString upper = text;
    upper.MakeUpper();
    if (upper == m_title) return false;
    m_title = upper;
    return true;
}

void CPK7BaseWindow::SetSoftKeys(const CQMString& left, const CQMString& right, bool) {
    m_softLeft = left;
    m_softRight = right;
}

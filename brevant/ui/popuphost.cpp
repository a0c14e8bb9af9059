#include "brevant/ui/popuphost.h"

void CPopupHost::Draw(CQMDC* dc) {
    if (m_pContent) m_pContent->Paint(dc, 1);
}

/*
 * Collects controls for a page and writes their count and then the controls, in the order added,
 * to a message.
 */
#include "varkel/house/wndlayout.h"

#include "common/qmmsg.h"

void CWndLayout::AddControl(CControlDef* control) {
    if (control) m_controls.emplace_back(control);
}

int CWndLayout::LoadControls(CQMMSG* msg, int layoutParam) const {
    if (!msg || !msg->PutInt(NControls())) return 0;
    // A failure here leaves the count and earlier controls in the message.
    for (const auto& control : m_controls)
        if (!control->Write(msg, layoutParam)) return 0;
    return 1;
}

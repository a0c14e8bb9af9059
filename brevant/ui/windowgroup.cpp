#include "brevant/ui/windowgroup.h"

#include "brevant/ui/qmwindow.h"

template <typename Call>
void CWindowGroup::ForEachWindow(Call call) {
    for (CQMPos pos = GetHeadPosition(); pos;) call(static_cast<CQMWindow*>(GetNext(pos)));
}

CWindowGroup::~CWindowGroup() {
    if (!m_bDetached) return;
    // The owner may be gone already: the windows must not reach back to it.
    ForEachWindow([](CQMWindow* window) {
        window->SetParent(nullptr);
        delete window;
    });
}

void CWindowGroup::Attach() {
    if (!m_pOwner || !m_bDetached) return;
    ForEachWindow([this](CQMWindow* window) {
        m_pOwner->AddChild(window);
        window->Show(m_pOwner->IsShown(), 0);
        window->Invalidate();
    });
    m_bDetached = 0;
}

void CWindowGroup::Detach(int invalidate) {
    if (!m_pOwner || m_bDetached) return;
    ForEachWindow([this, invalidate](CQMWindow* window) {
        if (invalidate) m_pOwner->EraseUnder(window);
        window->Show(0, 0);
        m_pOwner->RemoveChild(window);
    });
    m_bDetached = 1;
}

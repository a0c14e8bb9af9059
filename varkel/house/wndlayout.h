#pragma once
#include <memory>
#include <vector>

#include "varkel/house/controldef.h"

class CQMMSG;

// A page of controls that a component builds and the core sends to the panels that watch it.
class CWndLayout {
public:
    // The page's name, as page lists show it.
    CQMString Name() const { return m_name; }
    void SetName(const CQMString& name) { m_name = name; }
    // The layout owns the control from now on.
    void AddControl(CControlDef* control);
    void RemoveAllControls() { m_controls.clear(); }
    int NControls() const { return static_cast<int>(m_controls.size()); }
    const CControlDef& Control(int i) const { return *m_controls[static_cast<std::size_t>(i)]; }
    // A control whose caption the builder changes in place.
    CControlDef& Control(int i) { return *m_controls[static_cast<std::size_t>(i)]; }

    // The count, then every control for the client's layout parameter; nonzero on success.
    int LoadControls(CQMMSG* msg, int layoutParam) const;

private:
    CQMString m_name;
    std::vector<std::unique_ptr<CControlDef>> m_controls;
};

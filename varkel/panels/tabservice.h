#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "varkel/system/system.h"
#include "varkel/panels/panelservice.h"

// Whether the house holds a component of the kind.
template <typename Component>
bool HouseHolds() {
    CSystem* system = CSystem::Instance();
    if (!system) return false;
    const std::vector<CSystemComponent*> components = system->Components();
    return std::any_of(components.begin(), components.end(),
                       [](CSystemComponent* c) { return dynamic_cast<Component*>(c) != nullptr; });
}

// The tab of an area whose records the controller does not serve yet: listed while the house holds
// a component of the area's kind, so that the panel shows the tab its own pages fill.
template <typename Component>
class CTabService : public CPanelService {
public:
    explicit CTabService(PanelTab tab) : m_tab(std::move(tab)) {}

    std::vector<std::int16_t> Records() const override { return {}; }
    void Answer(CClientLink&, CQMMSG&) override {}
    std::vector<PanelTab> Tabs() const override {
        if (!HouseHolds<Component>()) return {};
        return {m_tab};
    }

private:
    PanelTab m_tab;
};

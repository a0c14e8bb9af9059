#pragma once
#include <algorithm>
#include <vector>

#include "varkel/system/system.h"

// Whether the house holds a component of the kind: a service lists its tab only then.
template <typename Component>
bool HouseHolds() {
    CSystem* system = CSystem::Instance();
    if (!system) return false;
    const std::vector<CSystemComponent*> components = system->Components();
    return std::any_of(components.begin(), components.end(),
                       [](CSystemComponent* c) { return dynamic_cast<Component*>(c) != nullptr; });
}

#pragma once
#include "varkel/house/systemcomponent.h"

class CQMMSG;

// A component that shows the house to a user on a screen the controller draws for (a handheld
// remote): the configuration tool reads and sets its screens, and the core tells it when what it
// shows must be built again.
class CUIComponent : public CSystemComponent {
public:
    using CSystemComponent::CSystemComponent;

    virtual void GetUIConfig(CQMMSG*) {}
    virtual void SetUIConfig(CQMMSG*) {}
    // The pictures and fonts it built from the house are out of date.
    virtual void InvalidateResources() {}
    // A source was added, removed or renamed.
    virtual void SourceListChanged(int) {}
    virtual void OnLanguageChanged() {}
    virtual void NotifyClearCache() {}
    virtual void UpdateTraceName() {}
};

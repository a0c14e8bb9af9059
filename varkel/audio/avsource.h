#pragma once
#include "varkel/runtime/sinkserver.h"
#include "varkel/house/systemcomponent.h"

// A component that feeds zones (a tuner, a keypad's player) and is watched by sinks.
class CAVSource : public CSystemComponent, public CSinkServer {
public:
    explicit CAVSource(CSystemComponentDef* def) : CSystemComponent(def) {}

    // Zones start or stop listening to the source.
    virtual int InUse(int on);
    int IsInUse() const { return m_bInUse; }
    // One slot for both bases: the component hears of a new watcher.
    void SinkAdded() override {}

private:
    int m_bInUse = 0;
};

#pragma once
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridge.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/traceproducer.h"

// An A/V matrix switch that is a client of a bus interface: the interface owns the serial line
// and the command queue, and the switch reaches it through its bridge. Outputs are zones, inputs
// sources, as on a switch that is its own port.
class CBusSwitch : public CAudioZoneCtlr, public CBridgeClient, public CTraceProducer {
public:
    CBusSwitch(CSystemComponentDef* def, const char* zoneName);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // Outputs numbered from 1 and named; zones and sources get new ids.
    void Install() override;
    CQMString SourceName(CAudioSource* source) override;
    int NInputs() override { return MaxSources(); }

    // The interface of the bridge when it is of the class expected, else null.
    template <typename Interface>
    Interface* LinkAs() const {
        CBridge* bridge = Bridge();
        return bridge ? dynamic_cast<Interface*>(bridge->DeviceInterface()) : nullptr;
    }

private:
    const char* m_zoneName;
};

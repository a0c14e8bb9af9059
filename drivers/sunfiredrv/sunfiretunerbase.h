#pragma once
#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridge.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/traceproducer.h"

// What the tuners of both Sunfire generations share: they live in the receiver, reach its link as
// bridge clients of their own and hand their commands to its queue (freed unsent without a link).
template <typename Port, typename Command>
class CSunfireTunerBase : public CAudioTuner, public CBridgeClient, public CTraceProducer {
public:
    explicit CSunfireTunerBase(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {}

    int ReadData(CQMFile* file, int version) override {
        return CAudioTuner::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
    }
    int WriteData(CQMFile* file, int version) override {
        return CAudioTuner::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
    }

    Port* LinkPort() const {
        CBridge* bridge = Bridge();
        return bridge ? dynamic_cast<Port*>(bridge->DeviceInterface()) : nullptr;
    }

protected:
    void Queue(Command* command) {
        if (Port* port = LinkPort()) port->QueueCommand(command);
        else delete command;
    }
};

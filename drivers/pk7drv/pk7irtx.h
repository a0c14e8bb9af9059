#pragma once
#include "varkel/io/irsender.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/traceproducer.h"

class CPK7Device;

// The infrared sender of the house that sends its codes through the handheld remotes (type
// 15003): one client of the remote server, which creates it when the house has none. Each code
// goes to the awake remote touched last, which queues it and sends it on its command stream.
class CPK7IR_TX : public CIRSender, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = 15003;

    explicit CPK7IR_TX(CSystemComponentDef* def);

    int ConnectionType() override { return 0; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    bool SendCode(CIRCode* code, int repeat) override;
    bool IsReady() override { return true; }
    bool SendDelay(int ms) override;

    // The awake remote with the most recent user input (the first of equals), or null.
    CPK7Device* ActiveRemote() const;
};

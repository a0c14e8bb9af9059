#pragma once
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmcritical.h"

class CDeviceNetworkManager;
class CQMFile;

// The base of a component on a device-network bus: it knows its bus interface once a bridge is
// set, and writes its state to the trace on request.
class CDeviceNetworkBridgeClient : public CBridgeClient {
public:
    CDeviceNetworkBridgeClient() = default;

    // The bus interface becomes the manager when it is one (null otherwise), then the bridge is set.
    void SetBridge(CBridge* bridge) override;
    // The client data; components override both to add their own.
    virtual int ReadData(CQMFile* file, int version);
    virtual int WriteData(CQMFile* file, int version);
    // One trace line of the component's state.
    virtual void TraceStatus() = 0;

    CDeviceNetworkManager* Manager() const { return m_pManager; }

protected:
    // For the component's own use.
    CQMCritical m_clientLock;

private:
    CDeviceNetworkManager* m_pManager = nullptr;
};

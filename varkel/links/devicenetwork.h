#pragma once
#include "varkel/links/deviceinterface.h"

// A link that several components share as bridge clients.
class CDeviceNetwork : public CDeviceInterface {
public:
    CDeviceNetwork(CDeviceInterfaceDef* def, int param1, int param2);

    // The components attached to this link's bridge (the link itself not counted).
    int NClients();
    CBridgeClient* Client(int i);
    // A client attached at run time (a device found on the bus) joins this link's bridge.
    void AddClient(CBridgeClient* client);
    // Tells every client that the link came up or went down.
    void Connected(int connected) override;
};

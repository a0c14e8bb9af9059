#pragma once
#include "varkel/links/bridgeclient.h"

// A device on the bus: a client of the bus interface's bridge.
class CKorbixClient : public CBridgeClient {
public:
    // Attaches the client to the house's first bus of the user-interface family that takes a
    // component of this type and id; without one, the client stays where it is.
    void SelectBusBridge(int typeId, int componentId);
};

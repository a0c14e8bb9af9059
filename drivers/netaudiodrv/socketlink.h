#pragma once
#include <memory>

#include "brevant/core/socket/socketqm.h"

// The socket wrapper leaves its link open when it goes; an exchange that ends by a thrown failure
// must still end the link.
struct CCloseSocketLink {
    void operator()(CSocketQM* socket) const {
        socket->Close("Destructor");
        delete socket;
    }
};
using SocketLink = std::unique_ptr<CSocketQM, CCloseSocketLink>;

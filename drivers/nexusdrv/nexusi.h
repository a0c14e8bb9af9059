#pragma once
#include "drivers/lineport/lineport.h"

// The Nexus link (interface 36, RS-232 at 9600 baud, 8N1): the C-6 controller and the T-2 tuners
// share it. Command lines carry their own CR LF; a reply line ends at CR or LF.
class CNexusInterface : public CLinePort {
public:
    static constexpr int kInterfaceID = 36;
    static constexpr int kBufferSize = 512;

    explicit CNexusInterface(CDeviceInterfaceDef* def);

    int CanAccept(int typeId) override;

protected:
    void DispatchLine(CBridgeClient* client, const std::string& line) override;
};

#pragma once
#include "drivers/lineport/lineport.h"

// The Anthem link (interface 33, RS-232 at 19200 baud, 8N1): the Statement D2 and its internal
// tuner share it. Every command goes out with one LF; a reply line ends at LF.
class CAnthemInterface : public CLinePort {
public:
    static constexpr int kInterfaceID = 33;
    static constexpr int kBufferSize = 1000;

    explicit CAnthemInterface(CDeviceInterfaceDef* def);

    int CanAccept(int typeId) override;

protected:
    void DispatchLine(CBridgeClient* client, const std::string& line) override;
};

#pragma once
#include <string>

#include "drivers/infrastructure_drv/devicenetworkmsg.h"

// One command line of the toy bus: "GET a", "SET a,v" or "SCAN", sent with a CR.
class CToyMsg : public CDeviceNetworkMsg {
public:
    enum Kind { kGet, kSet, kScan };

    CToyMsg(Kind kind, int address, int value = 0);

    CDeviceNetworkMsg* Clone() const override { return new CToyMsg(*this); }
    // Each build is written to the call log, so that a test sees the bytes are built once.
    std::uint8_t* Build(int* count) override;

    Kind MsgKind() const { return m_kind; }
    int Address() const { return m_nAddress; }
    std::string Text() const;

private:
    Kind m_kind;
    int m_nAddress;
    int m_nValue;
};

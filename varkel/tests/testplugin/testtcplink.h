#pragma once
#include "testlink.h"

// The same link over TCP: its Run connects, sends the queue and reads what comes back.
class CTestTcpLink : public CTestLink {
public:
    static constexpr int kDefaultPort = 4999;

    explicit CTestTcpLink(CDeviceInterfaceDef* def) : CTestLink(def) {}
    int Run() override;
    int LinkKind() override { return 2; }
};

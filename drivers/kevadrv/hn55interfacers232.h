#pragma once
#include "drivers/kevadrv/hn55interface.h"

// The HN55 link on the box's RS-232 port (115200 8N1), served by the core's comm thread.
class CHN55InterfaceRS232 : public CHN55Interface {
public:
    static constexpr int kInterfaceID = 58;

    explicit CHN55InterfaceRS232(CDeviceInterfaceDef* def);

    void Connected(int connected) override;
    int ProcessCommand() override { return SendCommand(); }
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
};

#pragma once
#include <cstdint>
#include <string>

#include "fuzz/elkpacket.h"
#include "fuzz/fuzzcore.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/system/system.h"

// The ELK M1 "Panel" on the fuzz core's line (login PIN 1234) with what a reset would have taught
// it: area 1 "Main Floor" with zones 1-4, area 2 "Garage" with zone 5.
inline CDeviceInterface* ELKPanelPort(FuzzCore& core) {
    return dynamic_cast<CDeviceInterface*>(core.System().ComponentByName("Panel"));
}

inline FuzzCore* LearnedELKPanel(const char* plugin) {
    auto* core = new FuzzCore(plugin, R"({ "name": "Panel", "type": 1008, "serial": { "port": "COM1" },
                                           "settings": { "loginPin": "1234" } })");
    const std::string taught = ELKPacket("SD", "01001Main Floor      ") + ELKPacket("SD", "01002Garage          ") +
                               ELKPacket("ZD", "13574" + std::string(203, '0')) + ELKPacket("ZP", "11112" + std::string(203, '0'));
    ELKPanelPort(*core)->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(taught.data()), static_cast<int>(taught.size()));
    core->Passes();
    return core;
}

#include "varkel/system/houseconfig.h"

#include <vector>

#include "common/qmmsg.h"
#include "varkel/house/house.h"
#include "varkel/climate/hvacsystem_singlesp.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/system/system.h"

namespace {

// The record as the configuration client's message carries it, ready to be read from its start.
void PutRecord(CQMMSG& msg, const std::vector<int>& ints) {
    for (int value : ints) msg.PutInt(value);
    msg.ResetRead();
}

}  // namespace

void ApplyHouseConfig(CSystemComponent* component, const CHouseComponent& entry) {
    if (!entry.config.empty()) {
        if (auto* thermostat = dynamic_cast<CHVACSystem_SingleSP*>(component)) {
            CQMMSG msg(0, 0);
            PutRecord(msg, entry.config);
            thermostat->SetTStatSpecificData(&msg);
            CSystem::Instance()->NotifyWrite();
        } else {
            CSystem::Report("line %d: component \"%s\" takes no configuration record; it is left out", entry.line,
                            entry.name.c_str());
        }
    }
    auto* controller = dynamic_cast<CLightDeviceCtlr*>(component);
    if (!controller) return;
    for (const CHouseDevice& listed : entry.devices) {
        if (listed.config.empty()) continue;
        CLightingDevice* device = controller->SubDeviceByName(CQMString(listed.name.c_str()));
        if (!device) continue;
        CQMMSG msg(0, 0);
        PutRecord(msg, listed.config);
        controller->SetKNXConfig(device, &msg);
    }
}

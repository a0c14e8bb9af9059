#include "varkel/system/houseconfig.h"

#include <vector>

#include "common/qmmsg.h"
#include "varkel/house/house.h"
#include "varkel/climate/hvacsystem_singlesp.h"
#include "varkel/io/iocontroller.h"
#include "varkel/irrigation/irrigationsystem.h"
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
        } else if (auto* io = dynamic_cast<CIOController*>(component)) {
            CQMMSG msg(0, 0);
            PutRecord(msg, entry.config);
            io->SetConfig(&msg);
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

void AddHousePoints(CSystemComponent* component, const CHouseComponent& entry) {
    if (entry.points.empty()) return;
    auto* controller = dynamic_cast<CIOController*>(component);
    if (!controller) {
        CSystem::Report("line %d: component \"%s\" is no I/O controller; its points are left out", entry.line,
                        entry.name.c_str());
        return;
    }
    for (const CHousePoint& listed : entry.points) {
        const CQMString name(listed.name.c_str());
        bool known = false;
        for (int i = 0; i < controller->NPoints() && !known; ++i) known = controller->Point(i)->Name() == name;
        if (known) continue;
        controller->AddNewIO(name, listed.deviceId);
        CSystem::Instance()->NotifyWrite();
    }
}

void AddHouseZones(CSystemComponent* component, const CHouseComponent& entry) {
    if (entry.zones.empty()) return;
    auto* controller = dynamic_cast<CIrrigationSystem*>(component);
    if (!controller) {
        CSystem::Report("line %d: component \"%s\" is no irrigation controller; its zones are left out", entry.line,
                        entry.name.c_str());
        return;
    }
    for (const CHousePoint& listed : entry.zones) {
        const CQMString name(listed.name.c_str());
        if (controller->ZoneByName(name)) continue;
        if (listed.deviceId >= controller->MaxZones()) {
            CSystem::Report("line %d: zone \"%s\" is past the controller's %d zones; it is left out", listed.line, listed.name.c_str(),
                            controller->MaxZones());
            continue;
        }
        controller->AddNewZone(name, listed.deviceId);
        CSystem::Instance()->NotifyWrite();
    }
}

// The plug-in's exports: the Carrier Infinity access module and the thermostats of its zones.
// The ComfortZone II bus and its thermostats are listed too, but not made yet.
#include <new>

#include "drivers/carrierdrv/carrierinterface.h"
#include "drivers/carrierdrv/carriertstat.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "carrierdrv";
constexpr int kUnknownInterfaceLine = 80;
constexpr int kClimate = 4;
constexpr int kComfortZoneType = 2013;
constexpr int kComfortZoneInterface = 60;
constexpr int kLinkFlags = 4;

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kClimate) return;
    AddSystemComponentDef(list, kComfortZoneType, CQMString("Carrier CZII Thermostat"), CQMString(u"Thermostat ID"));
    AddSystemComponentDef(list, CCarrierTStat::kTypeId, CQMString("Carrier Infinity Thermostat"), CQMString(u"System/Zone"));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CCarrierTStat::kTypeId) return new (std::nothrow) CCarrierTStat(def);
    if (def->TypeID() == kComfortZoneType) CSystem::Report("carrierdrv: the Carrier CZII thermostat (2013) is not built yet");
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    for (const auto& [id, name] : {std::pair{kComfortZoneInterface, "Carrier CZII System"}, std::pair{CCarrierInterface::kInterfaceId, "Carrier Infinity System"}}) {
        auto* def = new (std::nothrow) CDeviceInterfaceDef(id, CQMString(name), kClimate, kLinkFlags);
        if (def) list->AddTail(def);
    }
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CCarrierInterface::kInterfaceId) return new (std::nothrow) CCarrierInterface(def);
    if (def && def->InterfaceID() == kComfortZoneInterface) {
        CSystem::Report("carrierdrv: the Carrier CZII system bus (60) is not built yet");
        return nullptr;
    }
    AssertWrap(kSource, kUnknownInterfaceLine);
    return nullptr;
}

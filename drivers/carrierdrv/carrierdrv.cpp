// The plug-in's exports: the ComfortZone II bus and the Carrier Infinity access module, and the
// thermostats of their zones.
#include <new>

#include "drivers/carrierdrv/carrierinterface.h"
#include "drivers/carrierdrv/carriertstat.h"
#include "drivers/carrierdrv/interfaceczii_com.h"
#include "drivers/carrierdrv/thermostatczii.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "carrierdrv";
constexpr int kUnknownInterfaceLine = 80;
constexpr int kClimate = 4;
constexpr int kLinkFlags = 4;

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kClimate) return;
    AppendSystemComponentDef(list, CThermostatCZII::kTypeId, CQMString("Carrier CZII Thermostat"), CQMString(u"Thermostat ID"));
    AppendSystemComponentDef(list, CCarrierTStat::kTypeId, CQMString("Carrier Infinity Thermostat"), CQMString(u"System/Zone"));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CCarrierTStat::kTypeId) return new (std::nothrow) CCarrierTStat(def);
    if (def->TypeID() == CThermostatCZII::kTypeId) return new (std::nothrow) CThermostatCZII(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    for (const auto& [id, name] : {std::pair{CInterfaceCZII_COM::kInterfaceId, "Carrier CZII System"}, std::pair{CCarrierInterface::kInterfaceId, "Carrier Infinity System"}}) {
        auto* def = new (std::nothrow) CDeviceInterfaceDef(id, CQMString(name), kClimate, kLinkFlags);
        if (def) list->AddTail(def);
    }
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CCarrierInterface::kInterfaceId) return new (std::nothrow) CCarrierInterface(def);
    if (def && def->InterfaceID() == CInterfaceCZII_COM::kInterfaceId) return new (std::nothrow) CInterfaceCZII_COM(def);
    AssertWrap(kSource, kUnknownInterfaceLine);
    return nullptr;
}

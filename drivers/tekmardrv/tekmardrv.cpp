// The plug-in's exports: the Tekmar gateway's network interface and the thermostats on it.
#include <new>

#include "drivers/tekmardrv/Tekmar_Interface_COM.h"
#include "drivers/tekmardrv/Tekmar_TStat.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "tekmardrv";
constexpr int kUnknownInterfaceLine = 73;
constexpr int kClimate = 4;
constexpr int kLinkFlags = 4;

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kClimate) return;
    AppendSystemComponentDef(list, CThermostatTekmar::kTypeId, CQMString("Tekmar Thermostat"), CQMString(u"Thermostat ID"));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (def && def->TypeID() == CThermostatTekmar::kTypeId) return new (std::nothrow) CThermostatTekmar(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    auto* def = new (std::nothrow) CDeviceInterfaceDef(CInterfaceTekmar_COM::kInterfaceId, CQMString("Tekmar RS232 Network"), kClimate, kLinkFlags);
    if (def) list->AddTail(def);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CInterfaceTekmar_COM::kInterfaceId) return new (std::nothrow) CInterfaceTekmar_COM(def);
    AssertWrap(kSource, kUnknownInterfaceLine);
    return nullptr;
}

// The plug-in's exports: the Enviracom network interface and its thermostats.
#include <new>

#include "drivers/honeywelldrv/enviracom.h"
#include "drivers/honeywelldrv/enviracominterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"

namespace {

// Used both to select when the thermostat type is listed and as the category in the network's
// definition.
constexpr int kClimate = 4;
constexpr int kNetworkFlags = 16;

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kClimate) return;
    AppendSystemComponentDef(list, CEnviracom::kTypeId, CQMString("Honeywell Enviracom Thermostat"), CQMString(u"Thermostat ID"));
}

// A null definition, another type and a failed allocation all come back as null.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (def && def->TypeID() == CEnviracom::kTypeId) return new (std::nothrow) CEnviracom(def);
    return nullptr;
}

// Takes no category, unlike LoadSystemComponentDefs. When the allocation fails the list is left as
// it was.
QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    if (auto* def = new (std::nothrow)
            CDeviceInterfaceDef(CEnviracomInterface::kInterfaceId, CQMString("Honeywell Enviracom Network"), kClimate, kNetworkFlags))
        list->AddTail(def);
}

// Only the interface id is compared, so it must be the one LoadDeviceInterfaces put into the
// definition.
QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CEnviracomInterface::kInterfaceId) return new (std::nothrow) CEnviracomInterface(def);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS

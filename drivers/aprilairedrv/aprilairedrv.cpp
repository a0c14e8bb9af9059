// The plug-in's exports: the Aprilaire RS-485 network and its 8870 and 8800 thermostats.
#include <new>

#include "drivers/aprilairedrv/aprilaire.h"
#include "drivers/aprilairedrv/aprilaireinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"

namespace {

constexpr int kClimate = 4;
constexpr int kLinkFlags = 4;

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    // The core asks category by category; for others the list stays untouched.
    if (category != kClimate) return;
    AppendSystemComponentDef(list, CAprilaire::k8870, CQMString("Aprilaire 8870 Thermostat"), CQMString(u"Thermostat ID"));
    AppendSystemComponentDef(list, CAprilaire::k8800, CQMString("Aprilaire 8800 Thermostat"), CQMString(u"Thermostat ID"));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    // One class serves both models and tells them apart by the type number in the definition. A
    // missing definition, another type or failed memory all give null.
    if (def && (def->TypeID() == CAprilaire::k8870 || def->TypeID() == CAprilaire::k8800)) return new (std::nothrow) CAprilaire(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    // The definition is added only if it could be allocated, and no pointer to it is kept here.
    if (auto* def = new (std::nothrow) CDeviceInterfaceDef(CAprilaireInterface::kInterfaceId, CQMString("Aprilaire RS485 Network"), kClimate, kLinkFlags))
        list->AddTail(def);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    // The number must be the one registered above, because CanAccept then admits just these two
    // thermostat types.
    if (def && def->InterfaceID() == CAprilaireInterface::kInterfaceId) return new (std::nothrow) CAprilaireInterface(def);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS

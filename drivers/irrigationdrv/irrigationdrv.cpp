// The plug-in's exports: Hunter controllers, Rain8net units and the Rain8net network.
#include <new>

#include "drivers/irrigationdrv/huntersrc.h"
#include "drivers/irrigationdrv/rain8net.h"
#include "drivers/irrigationdrv/rain8netinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"

namespace {

constexpr int kIrrigation = 7;
// Passed on with the interface definition, whereas kIrrigation is compared with the requested
// category.
constexpr int kFamily = 7;

}  // namespace

// Other categories leave the list untouched. A type listed here also needs its branch in
// CreateSystemComponent, or it could be chosen but not created.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kIrrigation) return;
    AppendSystemComponentDef(list, CRain8net::kType, CQMString("Rain8net"), CQMString("Address"));
    AppendSystemComponentDef(list, CHunterSRC::kType, CQMString("Hunter SRC, Pro-C, ICC"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    // A failed allocation gives null instead of an exception, the same result as an unknown type.
    if (def->TypeID() == CRain8net::kType) return new (std::nothrow) CRain8net(def);
    if (def->TypeID() == CHunterSRC::kType) return new (std::nothrow) CHunterSRC(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    // Nothing is added to the list if the allocation fails.
    if (auto* def = new (std::nothrow) CDeviceInterfaceDef(CRain8netInterface::kInterfaceId, CQMString("Rain8net Network"), kFamily, 0))
        list->AddTail(def);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    // The ID must be the one LoadDeviceInterfaces put in the definition; any other gives null.
    if (def && def->InterfaceID() == CRain8netInterface::kInterfaceId) return new (std::nothrow) CRain8netInterface(def);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS

// The plug-in's exports: the XAP400 mixer's RS-232 bus and its output controllers.
#include <new>

#include "drivers/xapdrv/xap400i.h"
#include "drivers/xapdrv/xap400io.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"

namespace {

constexpr int kOutputs = 16;
constexpr int kFamily = 14;

}  // namespace

// Other categories return before the list is touched, so the mixer is offered only among the
// outputs.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kOutputs) return;
    AppendSystemComponentDef(list, CXAP400_IO::kType, CQMString("ClearOne XAP400"), CQMString(u"Output Class"));
}

// The caller owns the new component. Null means a missing definition, a foreign type id or no
// memory, since nothrow keeps exceptions from leaving the plug-in on a failed allocation.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (def && def->TypeID() == CXAP400_IO::kType) return new (std::nothrow) CXAP400_IO(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    // If the allocation fails, the list simply stays without an entry.
    if (auto* def = new (std::nothrow) CDeviceInterfaceDef(CXAP400Interface::kInterfaceId, CQMString("ClearOne XAP400"), kFamily, 0))
        list->AddTail(def);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    // Matches the id listed by LoadDeviceInterfaces.
    if (def && def->InterfaceID() == CXAP400Interface::kInterfaceId) return new (std::nothrow) CXAP400Interface(def);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS

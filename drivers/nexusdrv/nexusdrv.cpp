// The plug-in's exports: the C-6 in its three sizes, the tuners and the Nexus link.
#include <new>

#include "common/qmoblist.h"
#include "drivers/nexusdrv/nexusc6.h"
#include "drivers/nexusdrv/nexusi.h"
#include "drivers/nexusdrv/nexustuner.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
struct CComponentType {
    int typeId;
    int category;
    const char* name;
};

const CComponentType kComponentTypes[] = {
    {CNexusC6::kType6, 10, "Nexus C-6 (6 Zones)"},
    {CNexusC6::kType12, 10, "Nexus C-6 (12 Zones)"},
    {CNexusC6::kType18, 10, "Nexus C-6 (18 Zones)"},
    {CNexusTuner::kTypeAmFm, 11, "Nexus T-2 AM/FM Tuner"},
    {CNexusTuner::kTypeXM, 11, "Nexus T-2 XM Tuner"},
    {CNexusTuner::kTypeInternal, 11, "Nexus C-6 Internal AM/FM Tuner"},
};
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    for (const CComponentType& type : kComponentTypes)
        if (type.category == category)
            AppendSystemComponentDef(list, type.typeId, CQMString(type.name), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    const int type = def ? def->TypeID() : 0;
    if (type >= CNexusC6::kType6 && type <= CNexusC6::kType18) return new (std::nothrow) CNexusC6(def);
    if (type >= CNexusTuner::kTypeAmFm && type <= CNexusTuner::kTypeInternal) return new (std::nothrow) CNexusTuner(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (list) AppendDeviceInterfaceDef(list, CNexusInterface::kInterfaceID, CQMString("Nexus"), 3, 0);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CNexusInterface::kInterfaceID) return new (std::nothrow) CNexusInterface(def);
    return nullptr;
}

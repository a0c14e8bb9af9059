// The plug-in's exports: the Sunfire receivers of both generations, their internal tuners, the
// two links they share, and how to make them.
#include <array>

#include "common/qmoblist.h"
#include "drivers/sunfiredrv/sunfire.h"
#include "drivers/sunfiredrv/sunfire401.h"
#include "drivers/sunfiredrv/sunfire401i.h"
#include "drivers/sunfiredrv/sunfire401tuner.h"
#include "drivers/sunfiredrv/sunfirei.h"
#include "drivers/sunfiredrv/sunfiretuner.h"
#include "drivers/sunfiredrv/sunfiretypes.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

struct CTypeRow {
    int typeId;
    int category;
    const char* name;
};

constexpr std::array<CTypeRow, 5> kComponentTypes = {{
    {sunfire::kReceiverType, 10, "Sunfire TGR-3, TGP-5"},
    {sunfire::kReceiver401Type, 10, "Sunfire TGR-401, TGP-401"},
    {sunfire::kTunerType, 11, "Sunfire TGR-3/TGP-5 Internal AM/FM Tuner"},
    {sunfire::kTuner401Type, 11, "Sunfire TGR/TGP-401 Internal AM/FM Tuner"},
    {sunfire::kSirius401Type, 11, "Sunfire TGR-401 Internal Sirius Tuner"},
}};

constexpr int kInterfaceFamily = 3;

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    for (const CTypeRow& row : kComponentTypes)
        if (row.category == category)
            AppendSystemComponentDef(list, row.typeId, CQMString(row.name), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
        case sunfire::kReceiverType: return new CSunfire(def);
        case sunfire::kReceiver401Type: return new CSunfire401(def);
        case sunfire::kTunerType: return new CSunfireTuner(def);
        case sunfire::kTuner401Type:
        case sunfire::kSirius401Type: return new CSunfire401Tuner(def);
        default: return nullptr;
    }
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    AppendDeviceInterfaceDef(list, CSunfireInterface::kInterfaceId, CQMString("Sunfire TGR-3, TGP-5"), kInterfaceFamily, 0);
    AppendDeviceInterfaceDef(list, CSunfire401Interface::kInterfaceId, CQMString("Sunfire TGR-401, TGP-401"), kInterfaceFamily, 0);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (!def) return nullptr;
    if (def->InterfaceID() == CSunfireInterface::kInterfaceId) return new CSunfireInterface(def);
    if (def->InterfaceID() == CSunfire401Interface::kInterfaceId) return new CSunfire401Interface(def);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS

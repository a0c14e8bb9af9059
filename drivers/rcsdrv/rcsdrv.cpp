// The plug-in's exports: the RCS thermostat network and its TR16 and TR40/TR60 thermostats.
#include <new>

#include "drivers/rcsdrv/rcsinterface.h"
#include "drivers/rcsdrv/rcststat.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"

namespace {

constexpr int kClimate = 4;
constexpr int kLinkFlags = 1;

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kClimate) return;
    AppendSystemComponentDef(list, CRCSTStat::kTR16, CQMString("RCS TR16 Thermostat"), CQMString(u"Thermostat ID"));
    AppendSystemComponentDef(list, CRCSTStat::kTR40, CQMString("RCS TR40,TR60 Thermostat"), CQMString(u"Thermostat ID"));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (def && (def->TypeID() == CRCSTStat::kTR16 || def->TypeID() == CRCSTStat::kTR40)) return new (std::nothrow) CRCSTStat(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    if (auto* def = new (std::nothrow) CDeviceInterfaceDef(CRCSInterface::kInterfaceId, CQMString("RCS Thermostat Network"), kClimate, kLinkFlags))
        list->AddTail(def);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CRCSInterface::kInterfaceId) return new (std::nothrow) CRCSInterface(def);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS

// The plug-in's exports: the Omni controller's network and the security, lighting and thermostat
// components on it, and the stand-alone thermostat network.
#include <initializer_list>
#include <new>

#include "drivers/haidrv/haiinterface.h"
#include "drivers/haidrv/hailightingcontroller.h"
#include "drivers/haidrv/haisecurity.h"
#include "drivers/haidrv/haitinterface.h"
#include "drivers/haidrv/haitstat.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "haidrv";
constexpr int kUnknownInterfaceLine = 80;

constexpr int kSecurity = 0;
constexpr int kLighting = 1;
constexpr int kClimate = 4;
constexpr int kLinkFlags = 4;

constexpr int kSecurityType = 1003;
constexpr int kLightingType = 3005;
constexpr int kThermostatType = 2003;
constexpr int kOmniNetwork = 4;
constexpr int kThermostatNetwork = 5;

void AddInterface(CQMObList* list, int id, const char* name, int family, std::initializer_list<int> families) {
    auto* def = new (std::nothrow) CDeviceInterfaceDef(id, CQMString(name), family, kLinkFlags);
    if (!def) return;
    for (int added : families) def->AddFamily(added);
    list->AddTail(def);
}

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category == kSecurity) AppendSystemComponentDef(list, kSecurityType, CQMString("HAI Omni Series"), CQMString(""));
    if (category == kLighting) AppendSystemComponentDef(list, kLightingType, CQMString("HAI Lighting Controller"), CQMString(""));
    if (category == kClimate)
        AppendSystemComponentDef(list, kThermostatType, CQMString("HAI Omni Series Thermostat"), CQMString(u"Thermostat ID"));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (def && def->TypeID() == kSecurityType) return new (std::nothrow) CHAISecurity(def);
    if (def && def->TypeID() == kLightingType) return new (std::nothrow) CHAILightingController(def);
    if (def && def->TypeID() == kThermostatType) return new (std::nothrow) CHAITStat(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    AddInterface(list, kOmniNetwork, "HAI Omni Network", kSecurity, {kLighting, kClimate});
    AddInterface(list, kThermostatNetwork, "HAI Stand-Alone Thermostat Network", kClimate, {});
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == kOmniNetwork) return new (std::nothrow) CHAIInterface(def);
    if (def && def->InterfaceID() == kThermostatNetwork) return new (std::nothrow) CHAITInterface(def);
    AssertWrap(kSource, kUnknownInterfaceLine);
    return nullptr;
}

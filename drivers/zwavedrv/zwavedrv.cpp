// The plug-in's exports: the Leviton Z-Wave serial interface and the Z-Wave components on it.
#include <new>

#include "common/qmoblist.h"
#include "drivers/zwavedrv/ZWave_LevitonCOM.h"
#include "drivers/zwavedrv/ZWave_Light.h"
#include "drivers/zwavedrv/ZWave_TStat_WDTC20.h"
#include "drivers/zwavedrv/zwavelight.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/componentrows.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "zwavedrv";
constexpr int kUnknownInterfaceLine = 84;
constexpr const char* kInterfaceName = "Leviton Z-Wave RS232 Network";

// Each type number offered here needs a matching kTypeId case in CreateSystemComponent. A row
// without one could be listed but would come back as null when created.
constexpr CComponentRow kComponents[] = {
    {1, 3035, "Leviton Z-Wave RS232 Controller", ""},
    {1, 3026, "ZWave RS232 Lighting Controller", ""},
    {4, 2011, "Z-Wave Thermostat WDTC-20", "Thermostat ID"},
};

struct CInterfaceRow {
    int interfaceId;
    int number1;
    int number2;
    int family;
};

// Both rows share one name and one implementing class. They differ in their id, numbers and
// family, and CreateDeviceInterface accepts just the ids found here.
constexpr CInterfaceRow kInterfaces[] = {
    {54, 4, 4, 1},
    {55, 1, 4, 4},
};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    AppendComponentRows(kComponents, category, list);
}

// Null comes back for a missing definition, an unknown type or a failed allocation, so the caller
// has to check the result.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
        case CZWaveLightDeviceCtrl::kTypeId: return new (std::nothrow) CZWaveLightDeviceCtrl(def);
        case CThermostatZWaveWDTC20::kTypeId: return new (std::nothrow) CThermostatZWaveWDTC20(def);
        case CZWave::kTypeId: return new (std::nothrow) CZWave(def);
        default: return nullptr;
    }
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    for (const CInterfaceRow& row : kInterfaces) {
        auto* def = new (std::nothrow) CDeviceInterfaceDef(row.interfaceId, CQMString(kInterfaceName), row.number1, row.number2);
        // A definition that could not be allocated is left out and the remaining rows are still
        // offered.
        if (!def) continue;
        def->AddFamily(row.family);
        list->AddTail(def);
    }
}

// A null definition and an unknown id both end at the assert and return null. A failed allocation
// also returns null, but without the assert.
QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def)
        for (const CInterfaceRow& row : kInterfaces)
            if (row.interfaceId == def->InterfaceID()) return new (std::nothrow) CZWaveLevitonCOM(def);
    AssertWrap(kSource, kUnknownInterfaceLine);
    return nullptr;
}

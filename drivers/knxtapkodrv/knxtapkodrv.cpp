// The plug-in's exports: the KNX components and the Tapko SIM-KNX interface they share.
#include <new>

#include "common/qmoblist.h"
#include "drivers/knxtapkodrv/KNX_IOCtlr.h"
#include "drivers/knxtapkodrv/KNX_Light.h"
#include "drivers/knxtapkodrv/KNX_TStat.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/componentrows.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "knxtapkodrv";
constexpr int kUnknownInterfaceLine = 105;

// LoadSystemComponentDefs offers these rows by category, while CreateSystemComponent picks the
// class by type id; a new component needs an entry in both places.
constexpr CComponentRow kComponents[] = {
    {1, 3040, "Tapko SIM-KNX", ""},
    {4, 2014, "KNX Thermostat", "Thermostat ID"},
    {16, 16201, "Tapko SIM-KNX", ""},
    {17, 17007, "Tapko SIM-KNX", ""},
};

// One interface id per family the module is registered under first; each carries the other two.
struct CInterfaceRow {
    int interfaceId;
    // The first entry goes to the definition's constructor and the other two through AddFamily. Id
    // 72 is thus made with family 4, then gets 1 and 14.
    int families[3];
};

constexpr CInterfaceRow kInterfaces[] = {
    {72, {4, 1, 14}},
    {73, {1, 4, 14}},
    {74, {14, 4, 1}},
};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    AppendComponentRows(kComponents, category, list);
}

// Null means no definition, an unknown type id or a failed allocation; the caller cannot tell
// these apart.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
        case CLightDeviceCtrlKNX::kTypeId: return new (std::nothrow) CLightDeviceCtrlKNX(def);
        case CThermostatKNX::kTypeId: return new (std::nothrow) CThermostatKNX(def);
        case CIOCtlrKNX_TX::kTypeId: return new (std::nothrow) CIOCtlrKNX_TX(def);
        case CIOCtlrKNX_RX::kTypeId: return new (std::nothrow) CIOCtlrKNX_RX(def);
        default: return nullptr;
    }
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    for (const CInterfaceRow& row : kInterfaces) {
        auto* def = new (std::nothrow) CDeviceInterfaceDef(row.interfaceId, CQMString("Tapko SIM-KNX"), row.families[0], 0);
        // A failed allocation costs only its own row; the remaining interfaces are still offered.
        if (!def) continue;
        def->AddFamily(row.families[1]);
        def->AddFamily(row.families[2]);
        // Appended only once all three families are set, so the list receives complete
        // definitions.
        list->AddTail(def);
    }
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    // All the ids in kInterfaces lead to the same class, and the definition passed on tells them
    // apart. A null definition and an id outside the table both end in the assertion below; a
    // failed allocation returns null without it.
    if (def)
        for (const CInterfaceRow& row : kInterfaces)
            if (row.interfaceId == def->InterfaceID()) return new (std::nothrow) CKNXTapkoCOM(def);
    AssertWrap(kSource, kUnknownInterfaceLine);
    return nullptr;
}

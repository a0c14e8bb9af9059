// The plug-in's exports: the component and link types it serves, in the order the core lists
// them, and the objects it creates for them.
#include <new>

#include "common/qmoblist.h"
#include "drivers/kevadrv/brindle.h"
#include "drivers/kevadrv/hn55interfacers232.h"
#include "drivers/kevadrv/hn55interfacetcp.h"
#include "drivers/kevadrv/kevaHN55Tuner.h"
#include "drivers/kevadrv/kevaHNQZTuner.h"
#include "drivers/kevadrv/kevaZPQ6Tuner.h"
#include "drivers/kevadrv/kevahnqzinterface.h"
#include "drivers/kevadrv/kevai.h"
#include "drivers/kevadrv/kevak917.h"
#include "drivers/kevadrv/kevar47.h"
#include "drivers/kevadrv/kevatypes.h"
#include "drivers/kevadrv/kevazpq6interface.h"
#include "drivers/kevadrv/r47io.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kAudioFamily = 3;

struct CComponentRow {
    int typeId;
    int category;
    const char* name;
    const char* addressLabel;
};

constexpr CComponentRow kComponents[] = {
    {10005, 10, "KEVA Oktave37 (8 Zone)", ""},
    {10012, 10, "KEVA Oktave37 (16 Zones)", ""},
    {10013, 10, "KEVA Oktave37 (24 Zones)", ""},
    {10014, 10, "KEVA Oktave37 (32 Zones)", ""},
    {10063, 10, "Keva K917 (8 Zones)", ""},
    {10064, 10, "Keva K917 (16 Zones)", ""},
    {10065, 10, "Keva K917 (24 Zones)", ""},
    {10066, 10, "Keva K917 (32 Zones)", ""},
    {10099, 10, "Keva K9 (8 Zones)", ""},
    {10100, 10, "Keva K9 (16 Zones)", ""},
    {10101, 10, "Keva K9 (24 Zones)", ""},
    {10102, 10, "Keva K9 (32 Zones)", ""},
    {10103, 10, "Keva K95 (8 Zones)", ""},
    {10104, 10, "Keva K95 (16 Zones)", ""},
    {10105, 10, "Keva K95 (24 Zones)", ""},
    {10106, 10, "Keva K95 (32 Zones)", ""},
    {10076, 10, "KEVA R3.9 AV (6 Zones)", ""},
    {10077, 10, "KEVA R3.9 AV (12 Zones)", ""},
    {10078, 10, "KEVA R3.9 AV (18 Zones)", ""},
    {10079, 10, "KEVA R3.9 AV (24 Zones)", ""},
    {11011, 11, "Keva HNQZ AM/FM Tuner", "Tuner ID"},
    {11031, 11, "Keva ZP-Q6 Tuner", "Tuner ID"},
    {11059, 11, "Keva HN33/HN55 AM/FM Tuner", "Tuner ID"},
    {11070, 11, "Keva HN33/HN55 AM/FM Euro Tuner", "Tuner ID"},
    {11062, 11, "Keva HN33/HN55 Sirius Tuner", "Tuner ID"},
    {13002, 13, "KEVA Brindle", ""},
    {16006, 16, "R47 Trigger Outputs", ""},
    {17005, 17, "R47 Sense Inputs", ""},
};

struct CInterfaceRow {
    int interfaceId;
    const char* name;
    int linkFlags;
};

constexpr CInterfaceRow kInterfaces[] = {
    {14, "KEVA System", 0},
    {20, "Keva HNQZ AM/FM Tuner", 0},
    {25, "Keva ZP-Q6 Tuner", 0},
    {57, "Keva HN33/HN55 Tuner (Ethernet)", 8},
    {58, "Keva HN33/HN55 Tuner (RS-232)", 2},
};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    for (const CComponentRow& row : kComponents)
        if (row.category == category) AppendSystemComponentDef(list, row.typeId, row.name, row.addressLabel);
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    const int typeId = def->TypeID();
    if (IsKEVAR47Type(typeId)) return new (std::nothrow) CKEVAR47(def);
    if (IsK917Type(typeId)) return new (std::nothrow) CK917(def);
    if (typeId == CR47Output::kType) return new (std::nothrow) CR47Output(def);
    if (typeId == CR47Input::kType) return new (std::nothrow) CR47Input(def);
    if (typeId == CKevaHNQZTuner::kType) return new (std::nothrow) CKevaHNQZTuner(def);
    if (typeId == CKevaZPQ6Tuner::kType) return new (std::nothrow) CKevaZPQ6Tuner(def);
    if (CKevaHN55Tuner::IsType(typeId)) return new (std::nothrow) CKevaHN55Tuner(def);
    if (typeId == CBrindle::kType) return new (std::nothrow) CBrindle(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    for (const CInterfaceRow& row : kInterfaces)
        AppendDeviceInterfaceDef(list, row.interfaceId, row.name, kAudioFamily, row.linkFlags);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    const int id = def ? def->InterfaceID() : 0;
    switch (id) {
    case CKEVAInterface::kInterfaceID: return new (std::nothrow) CKEVAInterface(def);
    case CKevaHNQZInterface::kInterfaceID: return new (std::nothrow) CKevaHNQZInterface(def);
    case CKevaZPQ6Interface::kInterfaceID: return new (std::nothrow) CKevaZPQ6Interface(def);
    case CHN55InterfaceTCP::kInterfaceID: return new (std::nothrow) CHN55InterfaceTCP(def);
    case CHN55InterfaceRS232::kInterfaceID: return new (std::nothrow) CHN55InterfaceRS232(def);
    }
    AssertWrap("kevadrv", 89);
    return nullptr;
}

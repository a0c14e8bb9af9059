// The plug-in's exports: the component and link types it serves, and their objects.
#include <new>

#include "common/qmoblist.h"
#include "integra.h"
#include "integra37Tuner.h"
#include "integraDVDserial.h"
#include "integradpc75.h"
#include "integrai.h"
#include "integraoutput.h"
#include "integratuner.h"
#include "integraxm.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

// Chooses the class that Create builds. Several type ids share one kind, so models that differ
// only in id and name need no class of their own.
enum class Kind { kReceiver, kTuner, kSatellite, kTuner37, kOutput, kRiPlayer, kSerialPlayer };

struct CComponentType {
    int typeId;
    // The list this type appears in: LoadSystemComponentDefs compares it with the category asked
    // for. In each row it equals the type id divided by 1000, as 11 for 11054.
    int category;
    const char* name;
    Kind kind;
};

// Rows are offered in table order, and the first row with a matching id decides the kind, so ids
// must stay unique. A new type that is to be a client of the shared link also needs its id in
// IsLinkType in integrai.cpp, or the link's CanAccept refuses it.
const CComponentType kComponentTypes[] = {
    {10003, 10, "Integra DTR 7.4 / DTR 5.4", Kind::kReceiver},
    {10031, 10, "Integra DTR 4.6 / DTR 5.6 / DTR 6.6 / DTR 7.6", Kind::kReceiver},
    {10090, 10, "Integra DTR-9.9, Onkyo TX-NR906", Kind::kReceiver},
    {10091, 10, "Integra DTR-8.9, Onkyo TX-SR876 / PR-SC886", Kind::kReceiver},
    {10092, 10, "Integra DTR-7.9 / DTR-6.9, Onkyo TX-SR806 / TX-SR706", Kind::kReceiver},
    {10093, 10, "Integra DTR-5.9", Kind::kReceiver},
    {10094, 10, "Integra DTR-4.9", Kind::kReceiver},
    {10131, 10, "Integra DTR-80.1, Onkyo TX-NR5007", Kind::kReceiver},
    {10132, 10, "Integra DTR-70.1, Onkyo TX-NR3007", Kind::kReceiver},
    {10133, 10, "Integra DTR-50.1", Kind::kReceiver},
    {10134, 10, "Integra DTR-40.1, Onkyo TX-NR1007", Kind::kReceiver},
    {10154, 10, "Integra DTR-70.3, DTR-80.3", Kind::kReceiver},
    {10155, 10, "Integra DTR-50.3", Kind::kReceiver},
    {10156, 10, "Integra DTR-40.3", Kind::kReceiver},
    {10157, 10, "Integra DTR-30.3", Kind::kReceiver},
    {10158, 10, "Integra DTR-20.3", Kind::kReceiver},
    {10165, 10, "Onkyo TX-NR1009, TX-NR3009, TX-NR5009", Kind::kReceiver},
    {10166, 10, "Onkyo TX-NR809", Kind::kReceiver},
    {10167, 10, "Onkyo TX-NR709", Kind::kReceiver},
    {10168, 10, "Onkyo TX-NR609", Kind::kReceiver},
    {11004, 11, "Integra DTR Internal AM/FM Tuner", Kind::kTuner},
    {11052, 11, "Integra DTR Internal HD AM/FM Tuner", Kind::kTuner},
    {11018, 11, "Integra DTR Internal XM Tuner", Kind::kSatellite},
    {11051, 11, "Integra DTR Internal Sirius Tuner", Kind::kSatellite},
    {11049, 11, "Integra 3.7 AM/FM/XM Tuner", Kind::kTuner37},
    {11050, 11, "Integra 3.7 AM/FM/Sirius Tuner", Kind::kTuner37},
    {11054, 11, "Integra 3.7 AM/FM Tuner", Kind::kTuner37},
    {16100, 16, "Integra DTR Trigger Outputs", Kind::kOutput},
    {18001, 18, "Integra DPC-7.5 (RI System)", Kind::kRiPlayer},
    {18007, 18, "Integra DPS-10.5 (RS-232)", Kind::kSerialPlayer},
    {18008, 18, "Integra DPC-7.4,7.5,8.5 (RS-232)", Kind::kSerialPlayer},
};

struct CInterfaceType {
    int interfaceId;
    const char* name;
};

// The ids come from CIntegraInterface, so the list offered here and the choice in
// CreateDeviceInterface cannot drift apart. A third link type would need a row here and a branch
// there.
const CInterfaceType kInterfaceTypes[] = {
    {CIntegraInterface::kSerialID, "Integra RI System (RS-232)"},
    {CIntegraInterface::kNetworkID, "Integra RI System (Ethernet)"},
};
constexpr int kAudioFamily = 3;

// With std::nothrow a failed allocation gives null instead of an exception crossing the plug-in
// boundary; callers must be ready for null.
CSystemComponent* Create(Kind kind, CSystemComponentDef* def) {
    switch (kind) {
    case Kind::kReceiver: return new (std::nothrow) CIntegra(def);
    case Kind::kTuner: return new (std::nothrow) CIntegraTuner(def);
    case Kind::kSatellite: return new (std::nothrow) CIntegraXM(def);
    case Kind::kTuner37: return new (std::nothrow) CIntegra37Tuner(def);
    case Kind::kOutput: return new (std::nothrow) CIntegraOutput(def);
    case Kind::kRiPlayer: return new (std::nothrow) CIntegraDPC75(def);
    case Kind::kSerialPlayer: return new (std::nothrow) CIntegraDVDs(def);
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return nullptr;
}

}  // namespace

// Appends to the caller's list without clearing it. A category that no row has, such as 12, adds
// nothing.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    for (const CComponentType& type : kComponentTypes)
        if (type.category == category)
            AppendSystemComponentDef(list, type.typeId, CQMString(type.name), CQMString(""));
}

// Finds the kind by type id: 18008 leads to kSerialPlayer and so to a CIntegraDVDs. The null check
// has to come first because the loop reads def, and the new object's constructor receives it too.
// An unknown id gives null without an assertion.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    for (const CComponentType& type : kComponentTypes)
        if (type.typeId == def->TypeID()) return Create(type.kind, def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    for (const CInterfaceType& type : kInterfaceTypes)
        AppendDeviceInterfaceDef(list, type.interfaceId, CQMString(type.name), kAudioFamily, 0);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    // A null def becomes id 0, which matches neither link id (12 and 52), so it ends in the
    // assertion and null below like an unknown id.
    const int id = def ? def->InterfaceID() : 0;
    if (id == CIntegraInterface::kSerialID) return new (std::nothrow) CIntegraInterfaceRS232(def);
    if (id == CIntegraInterface::kNetworkID) return new (std::nothrow) CIntegraInterfaceTCP(def);
    AssertWrap("integradrv", 77);
    return nullptr;
}

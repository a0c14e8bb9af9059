// The plug-in's exports: the Nuvo zone controllers, the T2 tuners and the T2 box's line.
#include <new>

#include "common/qmoblist.h"
#include "drivers/nuvodrv/nuvo.h"
#include "drivers/nuvodrv/nuvot2interface.h"
#include "drivers/nuvodrv/nuvot2tuner.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
struct ComponentType {
    int typeId;
    int category;
    const char* name;
    const char* addressLabel;
};

// A row here only lists a type. CreateSystemComponent must also accept its id through IsNuvoType
// or IsT2Type, otherwise the type can be chosen but creating it returns null.
constexpr ComponentType kComponentTypes[] = {
    {CNuvo::kEssentia, 10, "Nuvo Essentia", ""},
    {CNuvo::kConcerto, 10, "Nuvo Concerto", ""},
    {CNuvo::kGC8, 10, "Nuvo Grand Concerto (8 zone)", ""},
    {CNuvo::kGC16, 10, "Nuvo Grand Concerto (16 zone)", ""},
    {CNuvo::kE6G6, 10, "Nuvo Essentia NV_E6G (6 zone)", ""},
    {CNuvo::kE6G12, 10, "Nuvo Essentia NV_E6G (12 zone)", ""},
    {CNuvoT2Tuner::kAMFM, 11, "Nuvo T2 AM/FM Tuner", "Tuner ID"},
    {CNuvoT2Tuner::kXM, 11, "Nuvo T2 XM Tuner", "Tuner ID"},
    {CNuvoT2Tuner::kSirius, 11, "Nuvo NV-T2SIR AM/FM/Sirius Tuner", "Tuner ID"},
};
constexpr int kInterfaceLine = 73;
}  // namespace

// Appends the rows whose category equals the one asked for: 10 gives the six controllers, 11 the
// three tuners, another number adds nothing.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    for (const ComponentType& type : kComponentTypes)
        if (type.category == category)
            AppendSystemComponentDef(list, type.typeId, CQMString(type.name), CQMString(type.addressLabel));
}

// A null def is looked up as type 0. The result is null for an unknown type and also when memory
// runs out, because of the nothrow new.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    const int type = def ? def->TypeID() : 0;
    if (CNuvo::IsNuvoType(type)) return new (std::nothrow) CNuvo(def);
    if (CNuvoT2Tuner::IsT2Type(type)) return new (std::nothrow) CNuvoT2Tuner(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (list) AppendDeviceInterfaceDef(list, CNuvoT2Interface::kInterfaceID, CQMString("Nuvo T2 Tuner"), 3, 2);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CNuvoT2Interface::kInterfaceID) return new (std::nothrow) CNuvoT2Interface(def);
    // Reached for a null def as well as for a foreign interface id; a failed allocation returns
    // null above without the assert.
    AssertWrap("nuvodrv", kInterfaceLine);
    return nullptr;
}

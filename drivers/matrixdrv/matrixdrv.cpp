// The plug-in's exports: the Matrix Series controllers, their internal tuner and their line.
#include <new>

#include "common/qmoblist.h"
#include "drivers/matrixdrv/matrixS.h"
#include "drivers/matrixdrv/matrixSi.h"
#include "drivers/matrixdrv/matrixstuner.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

struct CComponentType {
    int typeId;
    int category;
    const char* name;
};

// Listing and creation both read this table, so a type offered to the user can also be created. A
// new controller type must be added to IsControllerType in matrixSi.cpp too, or the line will not
// accept it.
const CComponentType kComponentTypes[] = {
    {10022, 10, "Matrix Series 4"},
    {10023, 10, "Matrix Series 6"},
    {10024, 10, "Matrix Series 8"},
    {10006, 10, "Matrix Series w/ Expansion (16 zone)"},
    {10025, 10, "Matrix Series w/ Expansion (32 zone)"},
    {CMatrixS::kTunerType, 11, "Matrix Series AM/FM Tuner"},
};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    for (const CComponentType& type : kComponentTypes)
        if (type.category == category)
            AppendSystemComponentDef(list, type.typeId, CQMString(type.name), CQMString(""));
}

// The result is null for a null definition, an unknown type or a failed allocation, so the caller
// has to test it. Category 11 selects the tuner class; the remaining rows are all controllers.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    for (const CComponentType& type : kComponentTypes) {
        if (type.typeId != def->TypeID()) continue;
        if (type.category == 11) return new (std::nothrow) CMatrixSTuner(def);
        return new (std::nothrow) CMatrixS(def);
    }
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (list) AppendDeviceInterfaceDef(list, CMatrixSInterface::kInterfaceID, CQMString("Matrix Series 4/6/8"), 3, 2);
}

// Null comes back for a foreign interface ID as well as for a failed allocation.
QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CMatrixSInterface::kInterfaceID) return new (std::nothrow) CMatrixSInterface(def);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS

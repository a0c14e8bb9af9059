// The plug-in's exports: the UPB controllers and I/O module components it registers, and the
// ones it builds.
#include <new>

#include "common/qmoblist.h"
#include "drivers/pcsdrv/pcs3phase.h"
#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcsusbcontroller.h"
#include "drivers/pcsdrv/upbio.h"
#include "varkel/pluginexports.h"
#include "varkel/system.h"
#include "varkel/systemcomponentdef.h"

namespace {

struct CComponentRow {
    int category;
    int typeId;
    const char* name;
};

constexpr CComponentRow kComponents[] = {
    {1, CPCSController::kTypeId, "PCS/Simply Automated PIM Serial"},
    {1, CPCSController::kUSBTypeId, "PCS PIM USB"},
    {1, CPCSController::kThreePhaseTypeId, "PCS PRR"},
    {16, CUPBOutput::kTypeId, "UPB IO Module (Output)"},
    {17, CUPBInput::kTypeId, "UPB IO Module (Input)"},
};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    for (const CComponentRow& row : kComponents)
        if (row.category == category)
            list->AddTail(new (std::nothrow)
                              CSystemComponentDef(row.typeId, CQMString(row.name), CQMString("Network ID"), 0, 0));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
        case CPCSController::kTypeId: return new (std::nothrow) CPCSController(def);
        case CPCSController::kUSBTypeId: return new (std::nothrow) CPCSUSBController(def);
        case CPCSController::kThreePhaseTypeId: return new (std::nothrow) CPCS3Phase(def);
        case CUPBInput::kTypeId: return new (std::nothrow) CUPBInput(def);
        case CUPBOutput::kTypeId: return new (std::nothrow) CUPBOutput(def);
        default: return nullptr;
    }
}

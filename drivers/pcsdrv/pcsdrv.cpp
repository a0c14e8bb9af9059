// The plug-in's exports: the UPB controllers and I/O module components it registers, and the
// ones it builds.
#include <new>

#include "common/qmoblist.h"
#include "drivers/pcsdrv/pcscontroller.h"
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
    {16, 16003, "UPB IO Module (Output)"},
    {17, 17003, "UPB IO Module (Input)"},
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
    if (def->TypeID() == CPCSController::kTypeId) return new (std::nothrow) CPCSController(def);
    for (const CComponentRow& row : kComponents)
        if (row.typeId == def->TypeID())
            CSystem::Report("pcsdrv: %s (type %d) is not built yet; no component made", row.name, row.typeId);
    return nullptr;
}

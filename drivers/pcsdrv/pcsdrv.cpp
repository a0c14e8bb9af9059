// The plug-in's exports: the UPB controllers and I/O module components it registers, and the
// ones it builds.
#include <new>

#include "common/qmoblist.h"
#include "drivers/pcsdrv/pcs3phase.h"
#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcsusbcontroller.h"
#include "drivers/pcsdrv/upbio.h"
#include "varkel/plugins/componentrows.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kAddressLabel = "Network ID";

constexpr CComponentRow kComponents[] = {
    {1, CPCSController::kTypeId, "PCS/Simply Automated PIM Serial", kAddressLabel},
    {1, CPCSController::kUSBTypeId, "PCS PIM USB", kAddressLabel},
    {1, CPCSController::kThreePhaseTypeId, "PCS PRR", kAddressLabel},
    {16, CUPBOutput::kTypeId, "UPB IO Module (Output)", kAddressLabel},
    {17, CUPBInput::kTypeId, "UPB IO Module (Input)", kAddressLabel},
};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    AppendComponentRows(kComponents, category, list);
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

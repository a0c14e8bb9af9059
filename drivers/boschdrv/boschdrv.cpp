// The plug-in's exports: the D7412G and D9412G panels, each its own port.
#include <new>

#include "drivers/boschdrv/boschcontroller.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category == 0) AppendSystemComponentDef(list, CBoschController::kType, CQMString("Bosch/Radionics D7412G,D9412G"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def || def->TypeID() != CBoschController::kType) return nullptr;
    return new (std::nothrow) CBoschController(def);
}

QM_PLUGIN_NO_DEVICE_INTERFACES("boschdrv", 59)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

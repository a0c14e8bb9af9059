// The plug-in's exports: the Gemini GEM-X255 panel, its own port.
#include <new>

#include "drivers/napcodrv/napcocontroller.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

// Only category 0 gets an entry; for others the list is left as it came.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category == 0) AppendSystemComponentDef(list, CNapcoController::kType, CQMString(CNapcoController::kTypeName), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    // The type must match the one listed above. A null definition, another type or a failed
    // allocation of the object gives null.
    if (!def || def->TypeID() != CNapcoController::kType) return nullptr;
    return new (std::nothrow) CNapcoController(def);
}

QM_PLUGIN_NO_DEVICE_INTERFACES("napcodrv", 61)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

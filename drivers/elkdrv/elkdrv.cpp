// The plug-in's exports: the ELK M1 panel, its own port, and its output module.
#include <new>

#include "drivers/elkdrv/elkm1controller.h"
#include "drivers/elkdrv/elkoutput.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {

// Categories the host asks about; 16 is also the family in which the panel creates its output
// module.
constexpr int kSecurity = 0;
constexpr int kOutputs = 16;

}  // namespace

// Adds the types of the one category asked for; for another category the list stays as it is.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category == kSecurity) AppendSystemComponentDef(list, CELKM1Controller::kType, CQMString("ELK-M1"), CQMString(""));
    if (category == kOutputs) AppendSystemComponentDef(list, CELKOutput::kType, CQMString("ELK Output Module"), CQMString("Output Number"));
}

// Returns null for a missing definition, a type not handled here or a failed allocation, which
// nothrow reports without an exception.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CELKM1Controller::kType) return new (std::nothrow) CELKM1Controller(def);
    if (def->TypeID() == CELKOutput::kType) return new (std::nothrow) CELKOutput(def);
    return nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("elkdrv", 59)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

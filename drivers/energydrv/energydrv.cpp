// The plug-in's exports: the energy monitors, of which the TED 5000 is the one kind; each is its
// own port.
#include <new>

#include "drivers/energydrv/ted5000.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kEnergy = 24;

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kEnergy) return;
    AppendSystemComponentDef(list, CTED5000::kTypeId, CQMString("TED 5000"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (def && def->TypeID() == CTED5000::kTypeId) return new (std::nothrow) CTED5000(def);
    return nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("energydrv", 25)

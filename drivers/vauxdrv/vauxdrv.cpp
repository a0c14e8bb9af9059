// The plug-in's exports: the one Vaux Lattis component type; the component is its own port.
#include "common/qmoblist.h"
#include "drivers/vauxdrv/vaux.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
constexpr int kReceivers = 10;
constexpr int kVauxType = 10032;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list || category != kReceivers) return;
    AppendSystemComponentDef(list, kVauxType, CQMString("Vaux Lattis (serial)"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    return def && def->TypeID() == kVauxType ? new CVaux(def) : nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("vauxdrv", 59)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

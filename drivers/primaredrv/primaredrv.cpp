// The plug-in's exports: the one Primare component type; the component is its own port.
#include "common/qmoblist.h"
#include "drivers/primaredrv/primare.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
constexpr int kReceivers = 10;
constexpr int kPrimareType = 10082;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list || category != kReceivers) return;
    AppendSystemComponentDef(list, kPrimareType, CQMString("Primare SP31.7, SP31, SPA20, SPA21"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    return def && def->TypeID() == kPrimareType ? new CPrimare(def) : nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("primaredrv", 60)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

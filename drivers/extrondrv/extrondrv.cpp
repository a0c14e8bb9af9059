// The exports of extrondrv: the Extron CrossPoint matrix switch, which is its own port.
#include <new>

#include "common/qmoblist.h"
#include "drivers/extrondrv/extron.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kZoneControllers = 10;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kZoneControllers) return;
    AppendSystemComponentDef(list, CExtron::kType, CQMString("Extron CrossPoint 300 88HVA"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def || def->TypeID() != CExtron::kType) return nullptr;
    return new (std::nothrow) CExtron(def);
}

QM_PLUGIN_NO_DEVICE_INTERFACES("extrondrv", __LINE__)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

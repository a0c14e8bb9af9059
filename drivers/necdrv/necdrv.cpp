// The exports of fujitsudrv: the NEC GT-6000 projectors, which are their own ports.
#include <new>

#include "common/qmoblist.h"
#include "drivers/necdrv/necgt6000.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kDisplays = 19;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kDisplays) return;
    AppendSystemComponentDef(list, CNECGT6000::kType, CQMString("NEC GT-6000"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def || def->TypeID() != CNECGT6000::kType) return nullptr;
    return new (std::nothrow) CNECGT6000(def);
}

QM_PLUGIN_NO_DEVICE_INTERFACES("necdrv", __LINE__)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

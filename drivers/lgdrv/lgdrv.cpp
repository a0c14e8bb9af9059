// The exports of lgdrv: the LG plasma and LCD displays, which are their own ports.
#include <new>

#include "common/qmoblist.h"
#include "drivers/lgdrv/lgdisplay.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kDisplays = 19;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kDisplays) return;
    AppendSystemComponentDef(list, CLGDisplay::kType, CQMString("LG Plasma/LCD Series"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    return def->TypeID() == CLGDisplay::kType ? new (std::nothrow) CLGDisplay(def) : nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("lgdrv", __LINE__)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

// The exports of oleviadrv: the Olevia Series-3 displays, which are their own ports.
#include <new>

#include "common/qmoblist.h"
#include "drivers/oleviadrv/olevia.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kDisplays = 19;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kDisplays) return;
    AppendSystemComponentDef(list, COlevia::kType, CQMString("Olevia Series-3"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    return def->TypeID() == COlevia::kType ? new (std::nothrow) COlevia(def) : nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("oleviadrv", __LINE__)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

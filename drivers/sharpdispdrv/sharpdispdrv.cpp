// The exports of sharpdispdrv: the Sharp LC televisions, which are their own ports.
#include <new>

#include "common/qmoblist.h"
#include "drivers/sharpdispdrv/sharplcd.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kDisplays = 19;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kDisplays) return;
    AddSystemComponentDef(list, CSharpLCD::kType, CQMString("Sharp LC Series"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    return def->TypeID() == CSharpLCD::kType ? new (std::nothrow) CSharpLCD(def) : nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("sharpdispdrv", __LINE__)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

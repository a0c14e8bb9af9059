// The exports of infocusdrv: the InFocus 7210 projectors, which are their own ports.
#include <new>

#include "common/qmoblist.h"
#include "drivers/infocusdrv/infocus7210.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kDisplays = 19;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kDisplays) return;
    AppendSystemComponentDef(list, CInFocus7210::kType, CQMString("InFocus 7210"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def || def->TypeID() != CInFocus7210::kType) return nullptr;
    return new (std::nothrow) CInFocus7210(def);
}

QM_PLUGIN_NO_DEVICE_INTERFACES("infocusdrv", __LINE__)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

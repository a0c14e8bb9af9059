// The exports of jvcdrv: the JVC and Maxx LCOS projectors, which are their own ports.
#include <new>

#include "common/qmoblist.h"
#include "drivers/jvcdrv/maxx.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kDisplays = 19;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kDisplays) return;
    AppendSystemComponentDef(list, CMaxx::kMaxxType, CQMString("Maxx 1400-LCOS"), CQMString(""));
    AppendSystemComponentDef(list, CMaxx::kJVCType, CQMString("JVC DLA-RS1"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def || (def->TypeID() != CMaxx::kMaxxType && def->TypeID() != CMaxx::kJVCType)) return nullptr;
    return new (std::nothrow) CMaxx(def);
}

QM_PLUGIN_NO_DEVICE_INTERFACES("jvcdrv", __LINE__)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

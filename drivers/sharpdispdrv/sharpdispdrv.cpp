// The exports of sharpdispdrv: the Sharp LC televisions and the XV-Z projector, which are their
// own ports.
#include <new>

#include "common/qmoblist.h"
#include "drivers/sharpdispdrv/sharplcd.h"
#include "drivers/sharpdispdrv/sharpxvz.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kDisplays = 19;
}  // namespace

// The list is left untouched for any other category. The type IDs put in here are the ones
// CreateSystemComponent later compares.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kDisplays) return;
    AppendSystemComponentDef(list, CSharpLCD::kType, CQMString("Sharp LC Series"), CQMString(""));
    AppendSystemComponentDef(list, CSharpXVZ::kType, CQMString("Sharp XV-Z20000"), CQMString(""));
}

// Returns null without a definition, for a type ID that is neither class's, and when memory runs
// out, since the nothrow new does not throw.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CSharpLCD::kType) return new (std::nothrow) CSharpLCD(def);
    if (def->TypeID() == CSharpXVZ::kType) return new (std::nothrow) CSharpXVZ(def);
    return nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("sharpdispdrv", __LINE__)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

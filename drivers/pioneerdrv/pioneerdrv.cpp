// The exports of pioneerdrv: the Pioneer plasma displays, which are their own ports.
#include <new>

#include "common/qmoblist.h"
#include "drivers/pioneerdrv/pioneerpdp.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kDisplays = 19;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kDisplays) return;
    AppendSystemComponentDef(list, CPioneerPDP::kTypePDP, CQMString("Pioneer PDP Series"), CQMString(""));
    AppendSystemComponentDef(list, CPioneerPDP::kTypeCMX, CQMString("Pioneer CMX Series"), CQMString("Display ID"));
    AppendSystemComponentDef(list, CPioneerPDP::kTypePro, CQMString("Pioneer Pro Series"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
        case CPioneerPDP::kTypePDP:
        case CPioneerPDP::kTypeCMX:
        case CPioneerPDP::kTypePro: return new (std::nothrow) CPioneerPDP(def);
        default: return nullptr;
    }
}

QM_PLUGIN_NO_DEVICE_INTERFACES("pioneerdrv", __LINE__)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

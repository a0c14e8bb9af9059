// The exports of panadispdrv: the Panasonic TH plasma displays and the PT projector, which are
// their own ports.
#include <new>

#include "common/qmoblist.h"
#include "drivers/panadispdrv/panasonicpt.h"
#include "drivers/panadispdrv/panasonicth.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kDisplays = 19;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kDisplays) return;
    AppendSystemComponentDef(list, CPanasonicTH::kType, CQMString("Panasonic TH Series"), CQMString(""));
    AppendSystemComponentDef(list, CPanasonicPT::kType, CQMString("Panasonic PT-AE1000U"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CPanasonicTH::kType) return new (std::nothrow) CPanasonicTH(def);
    if (def->TypeID() == CPanasonicPT::kType) return new (std::nothrow) CPanasonicPT(def);
    return nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("panadispdrv", __LINE__)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

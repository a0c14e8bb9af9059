// The exports of fujitsudrv: the Fujitsu plasma displays, which are their own ports.
#include <new>

#include "common/qmoblist.h"
#include "drivers/fujitsudrv/fujitsu.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kDisplays = 19;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kDisplays) return;
    AppendSystemComponentDef(list, CFujitsu::kType, CQMString("Fujitsu P_XTA51US Series"), CQMString(""));
}

// A null definition, a foreign type and a failed allocation all give null, so the caller has one
// value to check.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def || def->TypeID() != CFujitsu::kType) return nullptr;
    return new (std::nothrow) CFujitsu(def);
}

// The display drives its own port, so a request for a device interface gets null and an assertion
// report under this name.
QM_PLUGIN_NO_DEVICE_INTERFACES("fujitsudrv", __LINE__)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

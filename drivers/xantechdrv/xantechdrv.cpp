// The exports of xantechdrv: the Xantech HD44C matrix switches, each its own port.
#include <new>

#include "common/qmoblist.h"
#include "drivers/xantechdrv/xantechHD44.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kZoneControllers = 10;
// Runs parallel to CXantechHD44::kTypes; the same index picks id and name, so both must change
// together.
constexpr const char* kNames[] = {"Xantech HD44C, HD44CC5", "Xantech HD44C (8 Zones)", "Xantech HD44C (12 Zones)",
                                  "Xantech HD44C (16 Zones)"};
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    // For another category the list is left untouched.
    if (category != kZoneControllers) return;
    for (int i = 0; i < 4; ++i) AppendSystemComponentDef(list, CXantechHD44::kTypes[i], CQMString(kNames[i]), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    // Refusing types without zones here keeps a switch with no outputs from being created.
    if (!def || CXantechHD44::ZonesOf(def->TypeID()) == 0) return nullptr;
    // The caller owns the returned component.
    return new (std::nothrow) CXantechHD44(def);
}

QM_PLUGIN_NO_DEVICE_INTERFACES("xantechdrv", __LINE__)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS

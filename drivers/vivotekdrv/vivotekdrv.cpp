// The plug-in's exports: the Vivotek video server's inputs and pan/tilt camera, each its own
// network link.
#include <new>

#include "drivers/vivotekdrv/vivotek.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kCameras = 8;

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kCameras) return;
    AppendSystemComponentDef(list, CVivotek::kVS2403, CQMString("Vivotek Video Port on VS2403"), CQMString("Video Source"));
    AppendSystemComponentDef(list, CVivotek::kPZ6112, CQMString("Vivotek Network Camera PZ6112"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (def && CVivotek::CapabilityWord(def->TypeID())) return new (std::nothrow) CVivotek(def);
    return nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("vivotekdrv", 33)

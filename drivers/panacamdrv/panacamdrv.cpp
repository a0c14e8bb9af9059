// The plug-in's exports: the Panasonic network cameras, each its own network link.
#include <new>
#include <string>

#include "drivers/panacamdrv/panacamera.h"
#include "drivers/panacamdrv/panacamtypes.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kCameras = 8;
constexpr int kModelFlag = 0x100000;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kCameras) return;
    for (const CPanaCameraType& type : PanaCameraTypes())
        AppendSystemComponentDef(list, type.id, CQMString(("Panasonic " + std::string(type.model)).c_str()), CQMString(""),
                                 type.id == CPanaCamera::kSeries ? 0 : kModelFlag);
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (def && PanaCapabilityWord(def->TypeID())) return new (std::nothrow) CPanaCamera(def);
    return nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("panacamdrv", 59)

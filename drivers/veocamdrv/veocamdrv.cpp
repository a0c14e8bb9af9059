// The plug-in's exports: the Veo Observer network camera.
#include <new>

#include "drivers/veocamdrv/veocamera.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {
// The category number under which this plug-in lists its camera.
constexpr int kCameras = 8;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    // Other categories leave the list as it was, so the camera is added once for each request for
    // category 8.
    if (category == kCameras) AppendSystemComponentDef(list, CVeoCamera::kType, CQMString("Xirlink Veo Observer"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    // A null definition, another type's id or a failed allocation gives null.
    if (def && def->TypeID() == CVeoCamera::kType) return new (std::nothrow) CVeoCamera(def);
    return nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("veocamdrv", 59)

// The plug-in's exports: the Toshiba IK-WB network cameras, each its own network link.
#include <new>

#include "drivers/toshibacamdrv/toshibacamera.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kCameras = 8;

struct CameraType {
    int id;
    const char* name;
};
constexpr CameraType kTypes[] = {{CToshibaCamera::kWB11A, "Toshiba IK-WB11A"},
                                 {CToshibaCamera::kWB21A, "Toshiba IK-WB21A"},
                                 {CToshibaCamera::kWB15A, "Toshiba IK-WB15A"}};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kCameras) return;
    for (const CameraType& type : kTypes) AppendSystemComponentDef(list, type.id, CQMString(type.name), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (def && CToshibaCamera::CapabilityWord(def->TypeID())) return new (std::nothrow) CToshibaCamera(def);
    return nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("toshibacamdrv", 33)

// The plug-in's exports: the AXIS network cameras and video server, each its own network link.
#include <new>

#include "drivers/axisdrv/axiscamera.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kCameras = 8;

struct CameraType {
    int id;
    const char* name;
};
constexpr CameraType kTypes[] = {{CAXISCamera::k216FD, "AXIS 216FD"},
                                 {CAXISCamera::k240Q, "AXIS 240Q/241Q Port"},
                                 {CAXISCamera::k214PTZ, "AXIS 214PTZ"}};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kCameras) return;
    for (const CameraType& type : kTypes) AppendSystemComponentDef(list, type.id, CQMString(type.name), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (def && CAXISCamera::CapabilityWord(def->TypeID())) return new (std::nothrow) CAXISCamera(def);
    return nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("axisdrv", 33)

// The plug-in's exports: the Sony SNC network cameras, each its own network link.
#include <new>

#include "drivers/sonycamdrv/sonycamera.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {

// The one category this plug-in answers for; LoadSystemComponentDefs leaves the list as it came
// for others.
constexpr int kCameras = 8;

struct CameraType {
    int id;
    const char* name;
};
constexpr CameraType kTypes[] = {{CSonyCamera::kRZ25N, "Sony SNC-RZ25N"},
                                 {CSonyCamera::kRZ30N, "Sony SNC-RZ30N"},
                                 {CSonyCamera::kP1, "Sony SNC-P1"},
                                 {CSonyCamera::kRZ50N, "Sony SNC-RZ50N"}};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kCameras) return;
    for (const CameraType& type : kTypes) AppendSystemComponentDef(list, type.id, CQMString(type.name), CQMString(""));
}

// A nonzero capability word is the test for a known type, so a type added to kTypes also needs a
// case in CSonyCamera::CapabilityWord, or it is listed but never created. A null def and a failed
// allocation give null too.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (def && CSonyCamera::CapabilityWord(def->TypeID())) return new (std::nothrow) CSonyCamera(def);
    return nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("sonycamdrv", 33)

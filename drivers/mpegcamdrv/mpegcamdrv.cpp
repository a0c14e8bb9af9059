// The plug-in's exports: the inputs of the NetGator 60-4 video server, on the server's link.
#include <new>

#include "common/qmoblist.h"
#include "drivers/mpegcamdrv/netgator.h"
#include "drivers/mpegcamdrv/netgatorinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {
// Both are 8 but serve separately: the first is compared with the category the core asks for, the
// second is passed on with the interface's definition.
constexpr int kCameras = 8;
constexpr int kServerFamily = 8;
}  // namespace

// Another category leaves the list untouched.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kCameras) return;
    AppendSystemComponentDef(list, CNetGator::kColour, CQMString("Darim NetGator"), CQMString("Video Source"));
    AppendSystemComponentDef(list, CNetGator::kGray, CQMString("Darim NetGator B&W"), CQMString("Video Source"));
}

// Both types get the same class; the definition's type ID later decides in Grayscale() whether
// pictures turn gray. The result is null for a null definition, another type or a failed
// allocation.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def || (def->TypeID() != CNetGator::kColour && def->TypeID() != CNetGator::kGray)) return nullptr;
    return new (std::nothrow) CNetGator(def);
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    AppendDeviceInterfaceDef(list, CNetGatorInterface::kInterfaceId, CQMString("NetGator 60-4"), kServerFamily, 0);
}

// A null definition ends in the assertion too, while a failed allocation returns null without it.
QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CNetGatorInterface::kInterfaceId) return new (std::nothrow) CNetGatorInterface(def);
    AssertWrap(".\\mpegcamdrv", 72);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS

// The plug-in's exports: the inputs of the IP Video 9100B video server, on the server's link, and
// the 9060 cameras, each its own network link.
#include <new>

#include "common/qmoblist.h"
#include "drivers/aviosysdrv/aviosys.h"
#include "drivers/aviosysdrv/aviosyscam.h"
#include "drivers/aviosysdrv/aviosysinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kCameras = 8;
constexpr int kServerFamily = 8;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kCameras) return;
    AppendSystemComponentDef(list, CAvioSys::kType, CQMString("AvioSys Video Port"), CQMString("Video Source"));
    AppendSystemComponentDef(list, CAvioSysCam::k9060I, CQMString("AvioSys 9060I"), CQMString(""));
    AppendSystemComponentDef(list, CAvioSysCam::k9060SL, CQMString("AvioSys 9060SL"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
        case CAvioSys::kType: return new (std::nothrow) CAvioSys(def);
        case CAvioSysCam::k9060I:
        case CAvioSysCam::k9060SL: return new (std::nothrow) CAvioSysCam(def);
        default: return nullptr;
    }
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    AppendDeviceInterfaceDef(list, CAvioSysInterface::kInterfaceId, CQMString("AvioSys IP Video 9100B"), kServerFamily, 0);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CAvioSysInterface::kInterfaceId) return new (std::nothrow) CAvioSysInterface(def);
    AssertWrap(".\\aviosysdrv", 70);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS

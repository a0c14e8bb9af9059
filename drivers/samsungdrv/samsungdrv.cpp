// The exports of samsungdrv: the Samsung DLP displays, which are their own ports, and the Samsung
// dome and zoom-only cameras on their RS-485 network.
#include <new>

#include "common/qmoblist.h"
#include "drivers/samsungdrv/samsungdlp.h"
#include "drivers/samsungdrv/samsungscc.h"
#include "drivers/samsungdrv/samsungsccinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kDisplays = 19;
constexpr int kVideoControllers = 20;
// The two numbers of the network's definition, whose meaning is the core's.
constexpr int kNetworkNumber1 = 8;
constexpr int kNetworkNumber2 = 1;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category == kDisplays) AppendSystemComponentDef(list, CSamsungDLP::kType, CQMString("Samsung HL Series"), CQMString(""));
    if (category != kVideoControllers) return;
    AppendSystemComponentDef(list, CSamsungSCC::kTypeDome, CQMString("Samsung SmartDome Camera"), CQMString("Camera ID"));
    AppendSystemComponentDef(list, CSamsungSCC::kTypeZoomOnly, CQMString("Samsung Zoom Only Camera"), CQMString("Camera ID"));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
    case CSamsungDLP::kType:
        return new (std::nothrow) CSamsungDLP(def);
    case CSamsungSCC::kTypeDome:
    case CSamsungSCC::kTypeZoomOnly:
        return new (std::nothrow) CSamsungSCC(def);
    default:
        return nullptr;
    }
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    // "Contoller" is the network's name as installers know it.
    if (auto* def = new (std::nothrow)
            CDeviceInterfaceDef(CSamsungSCCInterface::kInterfaceId, CQMString("Samsung RS485 Contoller Network"), kNetworkNumber1, kNetworkNumber2))
        list->AddTail(def);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CSamsungSCCInterface::kInterfaceId) return new (std::nothrow) CSamsungSCCInterface(def);
    AssertWrap("samsungdrv", __LINE__);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS

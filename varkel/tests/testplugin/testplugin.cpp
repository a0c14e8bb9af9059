// The exports of the test plug-in: one zone controller type and a serial and a TCP link type.
#include "common/qmoblist.h"
#include "testlink.h"
#include "testtcplink.h"
#include "testzonectlr.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category == 10) list->AddTail(new CSystemComponentDef(CTestZoneCtlr::kType, "Test Zone Controller", "", 0, 0));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    return def->TypeID() == CTestZoneCtlr::kType ? new CTestZoneCtlr(def) : nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    list->AddTail(new CDeviceInterfaceDef(CTestLink::kInterfaceSerial, "Test Serial Link", 3, 0));
    list->AddTail(new CDeviceInterfaceDef(CTestLink::kInterfaceTCP, "Test TCP Link", 3, 8));
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    switch (def->InterfaceID()) {
        case CTestLink::kInterfaceSerial: return new CTestLink(def);
        case CTestLink::kInterfaceTCP: return new CTestTcpLink(def);
    }
    AssertWrap("varkeltest", __LINE__);
    return nullptr;
}

// The exports of the toy bus plug-in: a bus interface type and two component types on it.
#include "common/qmoblist.h"
#include "toyinterface.h"
#include "toysensor.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != 17) return;
    AppendSystemComponentDef(list, CToySensor::kType, "Toy Sensor", "Device ID");
    AppendSystemComponentDef(list, CToyPlainClient::kType, "Toy Plain Client", "Device ID");
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    switch (def->TypeID()) {
        case CToySensor::kType: return new CToySensor(def);
        case CToyPlainClient::kType: return new CToyPlainClient(def);
    }
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    AppendDeviceInterfaceDef(list, CToyInterface::kInterfaceID, "Toy Bus", 3, 0);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    return def->InterfaceID() == CToyInterface::kInterfaceID ? new CToyInterface(def) : nullptr;
}

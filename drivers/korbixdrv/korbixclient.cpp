#include "drivers/korbixdrv/korbixclient.h"

#include "drivers/korbixdrv/korbixi.h"
#include "varkel/house/systemfamily.h"
#include "varkel/links/bridge.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/system/system.h"

void CKorbixClient::SelectBusBridge(int typeId, int componentId) {
    CSystem* system = CSystem::Instance();
    CSystemFamily* family = system ? system->FamilyByFamily(CKorbixI::kUIFamily) : nullptr;
    if (!family) return;
    for (int i = 0, n = system->NBridges(); i < n; ++i) {
        CBridge* bridge = system->Bridge(i);
        CDeviceInterfaceDef* def = bridge ? system->InterfaceDef(bridge->InterfaceType()) : nullptr;
        CDeviceInterface* link = bridge ? bridge->DeviceInterface() : nullptr;
        if (!def || !link || !family->IsSameFamily(def->Family()) || !link->CanAccept(typeId, componentId)) continue;
        SetBridgeID(bridge->BridgeID());
        return;
    }
}

#include "drivers/pcsdrv/pcsdevicekeypad.h"

#include "varkel/house/idserver.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"

namespace pcs {

void AddDeviceKeypad(const CLightingKeypad* pattern, int typeId, int sysCompId, int deviceId, const CQMString& name,
                     int notify) {
    auto* keypad = pattern ? new CLightingKeypad(*pattern) : new CLightingKeypad(typeId, 0, name);
    keypad->SetSysCompID(sysCompId);
    keypad->SetDeviceID(deviceId);
    keypad->SetID(CIDServer::NewID());
    keypad->SetName(name);
    CLightingServer::AddKeypad(keypad, notify);
    CLightingServer::NotifyKeypadsChanged();
}

void RenameDeviceKeypad(int sysCompId, int deviceId, const CQMString& name) {
    CLightingKeypad* keypad = CLightingServer::KeypadByDevice(sysCompId, deviceId);
    if (!keypad) return;
    keypad->SetName(name);
    CLightingServer::NotifyKeypadsChanged();
}

}  // namespace pcs

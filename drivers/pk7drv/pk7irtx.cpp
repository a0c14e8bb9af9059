#include "drivers/pk7drv/pk7irtx.h"

#include "drivers/pk7drv/pk7device.h"
#include "varkel/links/bridge.h"
#include "varkel/links/devicenetwork.h"

CPK7IR_TX::CPK7IR_TX(CSystemComponentDef* def) : CIRSender(def), CTraceProducer(TypeName()) {}

int CPK7IR_TX::ReadData(CQMFile* file, int version) { return CSystemComponent::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0; }

int CPK7IR_TX::WriteData(CQMFile* file, int version) { return CSystemComponent::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0; }

CPK7Device* CPK7IR_TX::ActiveRemote() const {
    CBridge* bridge = Bridge();
    auto* port = bridge ? dynamic_cast<CDeviceNetwork*>(bridge->DeviceInterface()) : nullptr;
    CPK7Device* active = nullptr;
    for (int i = 0, n = port ? port->NClients() : 0; i < n; ++i) {
        auto* remote = dynamic_cast<CPK7Device*>(port->Client(i));
        if (remote && remote->IsAwake() && (!active || remote->IdleTime() < active->IdleTime())) active = remote;
    }
    return active;
}

bool CPK7IR_TX::SendCode(CIRCode* code, int repeat) {
    CPK7Device* remote = ActiveRemote();
    if (!remote) {
        Trace("WARNING: No Active PK7");
        return false;
    }
    if (!code) return false;
    remote->SendIRCode(code, repeat);
    return true;
}

bool CPK7IR_TX::SendDelay(int ms) {
    CPK7Device* remote = ActiveRemote();
    if (!remote) {
        Trace("WARNING: No Active PK7");
        return false;
    }
    remote->QueueIRDelay(ms);
    return true;
}

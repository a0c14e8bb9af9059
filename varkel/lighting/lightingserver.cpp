#include "varkel/lighting/lightingserver.h"

#include <memory>
#include <mutex>

#include "varkel/runtime/calllog.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/system/system.h"
#include "varkel/runtime/traceproducer.h"

namespace {

struct CStore {
    std::recursive_mutex lock;
    std::vector<std::unique_ptr<CLightingKeypad>> keypads;
    std::vector<std::unique_ptr<CLightingKeypad>> templates;
};

CStore& Store() {
    static CStore store;
    return store;
}

}  // namespace

void CLightingServer::UpdateScenes(int notify) { CCallLog::Record("UpdateScenes(%d)", notify); }

void CLightingServer::DeviceStateChanged(int controllerId, int deviceId, int state) {
    CCallLog::Record("DeviceStateChanged(%d, %d, %d)", controllerId, deviceId, state);
}

void CLightingServer::BroadcastRampState(int controllerId, int deviceId, int state) {
    CCallLog::Record("BroadcastRampState(%d, %d, %d)", controllerId, deviceId, state);
}

void CLightingServer::AddKeypad(CLightingKeypad* keypad, int notify) {
    if (!keypad) return;
    {
        std::lock_guard<std::recursive_mutex> lock(Store().lock);
        Store().keypads.emplace_back(keypad);
    }
    if (notify) NotifyKeypadsChanged();
}

int CLightingServer::NKeypads() {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    return static_cast<int>(Store().keypads.size());
}

CLightingKeypad* CLightingServer::Keypad(int i) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    auto& keypads = Store().keypads;
    return i >= 0 && i < static_cast<int>(keypads.size()) ? keypads[static_cast<std::size_t>(i)].get() : nullptr;
}

CLightingKeypad* CLightingServer::KeypadByDevice(int sysCompId, int deviceId) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    for (auto& keypad : Store().keypads)
        if (keypad->SysCompID() == sysCompId && keypad->DeviceID() == deviceId) return keypad.get();
    return nullptr;
}

std::vector<const CLightingKeypad*> CLightingServer::KeypadsOf(int sysCompId) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    std::vector<const CLightingKeypad*> found;
    for (auto& keypad : Store().keypads)
        if (keypad->SysCompID() == sysCompId) found.push_back(keypad.get());
    return found;
}

void CLightingServer::RemoveKeypadsOf(int sysCompId) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    std::erase_if(Store().keypads, [&](const auto& keypad) { return keypad->SysCompID() == sysCompId; });
}

void CLightingServer::NotifyKeypadsChanged() { CCallLog::Record("KeypadsChanged()"); }

void CLightingServer::AddTemplate(const CLightingKeypad& keypad) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    Store().templates.push_back(std::make_unique<CLightingKeypad>(keypad));
}

const CLightingKeypad* CLightingServer::TemplateByTypeName(int typeId, int number, const CQMString& name) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    for (auto& keypad : Store().templates)
        if (keypad->TypeID() == typeId && keypad->Number() == number && keypad->Name() == name) return keypad.get();
    return nullptr;
}

CLightingDevice* CLightingServer::SubDeviceByID(int deviceId) {
    CSystem* system = CSystem::Instance();
    if (!system) return nullptr;
    for (int i = 0; CLightDeviceCtlr* controller = system->LightDeviceCtlr(i); ++i)
        if (CLightingDevice* device = controller->SubDeviceByID(deviceId)) return device;
    return nullptr;
}

CTraceProducer& CLightingServer::Tracer() {
    static CTraceProducer producer(CQMString("LightingServer"));
    return producer;
}

void CLightingServer::Clear() {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    Store().keypads.clear();
    Store().templates.clear();
}

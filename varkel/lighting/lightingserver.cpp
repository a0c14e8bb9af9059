/*
 * Passes device reports on to a single listener and looks after the keypads and templates in one
 * process-wide store. The reports read the listener from an atomic and take no store lock, while
 * the calls that read or change keypads and templates each lock the store for themselves; the lock
 * is recursive, so they also work with it held. Lookups hand out pointers into the store after
 * unlocking. Those survive later additions, because the vectors hold unique_ptrs, but not the
 * removal of their object. Devices are found through CSystem instead, without the store.
 */
#include "varkel/lighting/lightingserver.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "varkel/runtime/calllog.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingstore.h"
#include "varkel/system/system.h"
#include "varkel/runtime/traceproducer.h"

// Built on the first call; the language makes that initialization happen once even when several
// threads arrive together.
CLightingStore& CLightingStore::Instance() {
    static CLightingStore store;
    return store;
}

// Takes no lock itself: the caller must hold the store's lock. Null when no scene has the id.
CLightingScene* CLightingStore::SceneByID(int id) {
    for (auto& scene : scenes)
        if (scene->ID() == id) return scene.get();
    return nullptr;
}

namespace {

CLightingStore& Store() { return CLightingStore::Instance(); }

// Outside the store: a service may go after the store at the process's end.
std::atomic<CLightingListener*> g_listener{nullptr};

CLightingListener* Listener() { return g_listener.load(); }

}  // namespace

void CLightingServer::UpdateScenes(int notify) {
    CCallLog::Record("UpdateScenes(%d)", notify);
    if (CLightingListener* listener = Listener()) listener->StatesChanged();
}

void CLightingServer::DeviceStateChanged(int controllerId, int deviceId, int state) {
    CCallLog::Record("DeviceStateChanged(%d, %d, %d)", controllerId, deviceId, state);
    if (CLightingListener* listener = Listener()) listener->StatesChanged();
}

// The listener gets the device id and state only; the controller id goes no further than the call
// log.
void CLightingServer::BroadcastRampState(int controllerId, int deviceId, int state) {
    CCallLog::Record("BroadcastRampState(%d, %d, %d)", controllerId, deviceId, state);
    if (CLightingListener* listener = Listener()) listener->RampState(deviceId, state);
}

// Replaces the previous listener, which is neither owned nor deleted here; null ends the notices.
void CLightingServer::SetListener(CLightingListener* listener) { g_listener = listener; }

void CLightingServer::AddKeypad(CLightingKeypad* keypad, int notify) {
    if (!keypad) return;
    {
        // The inner block frees the lock before the notice is sent.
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

CLightingKeypad* CLightingServer::KeypadByID(int id) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    for (auto& keypad : Store().keypads)
        if (keypad->ID() == id) return keypad.get();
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
    // Destroys the erased keypads, so pointers to them from Keypad, KeypadByDevice, KeypadByID or
    // KeypadsOf become invalid.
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
    // The controllers are asked in index order until LightDeviceCtlr returns null, and the first
    // one that knows the id wins.
    for (int i = 0; CLightDeviceCtlr* controller = system->LightDeviceCtlr(i); ++i)
        if (CLightingDevice* device = controller->SubDeviceByID(deviceId)) return device;
    return nullptr;
}

CTraceProducer& CLightingServer::Tracer() {
    static CTraceProducer producer(CQMString("LightingServer"));
    return producer;
}

// Forgetting lastMinute makes the next OnIdle count as a first pass, which runs nothing. The
// listener lives outside the store and stays set.
void CLightingServer::Clear() {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    Store().keypads.clear();
    Store().templates.clear();
    Store().scenes.clear();
    Store().schedules.clear();
    Store().rooms.clear();
    Store().location.reset();
    Store().saved.reset();
    Store().lastMinute.reset();
}

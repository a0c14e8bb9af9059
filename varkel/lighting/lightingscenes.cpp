// The house's scenes: kept by the lighting server, run through their controllers' scene road.
#include <algorithm>

#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/lighting/lightingstore.h"
#include "varkel/system/system.h"

namespace {

CLightingStore& Store() { return CLightingStore::Instance(); }

// Null when there is no system, when no controller has the member's component id, or when that
// controller lacks the device, so callers test a single pointer for all three.
CLightingDevice* MemberDevice(const CLinkComponent& member) {
    CSystem* system = CSystem::Instance();
    CLightDeviceCtlr* controller = system ? system->LightDeviceCtlrByID(member.ComponentID()) : nullptr;
    return controller ? controller->SubDeviceByID(member.DeviceID()) : nullptr;
}

}  // namespace

// The store takes ownership through a unique_ptr, so the caller must not delete the scene
// afterwards; a null is ignored. Ids are not compared here, and a lookup by id returns the first
// match.
void CLightingServer::AddScene(CLightingScene* scene) {
    if (!scene) return;
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    Store().scenes.emplace_back(scene);
}

int CLightingServer::NScenes() {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    return static_cast<int>(Store().scenes.size());
}

CLightingScene* CLightingServer::Scene(int i) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    auto& scenes = Store().scenes;
    return i >= 0 && i < static_cast<int>(scenes.size()) ? scenes[static_cast<std::size_t>(i)].get() : nullptr;
}

CLightingScene* CLightingServer::SceneByID(int id) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    return Store().SceneByID(id);
}

// The copy is made under the lock, so the caller can go through the members and call controllers
// after the lock is gone, whatever happens to the stored scene meanwhile.
std::optional<CLightingScene> CLightingServer::CopyOfScene(int id) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    const CLightingScene* scene = Store().SceneByID(id);
    if (!scene) return std::nullopt;
    return *scene;
}

// True says that the scene was found and started, not that a device obeyed: Execute reports
// nothing back.
bool CLightingServer::RunScene(int sceneId) {
    const std::optional<CLightingScene> scene = CopyOfScene(sceneId);
    if (!scene || !CSystem::Instance()) return false;
    scene->Execute();
    return true;
}

int CLightingServer::SceneState(int sceneId) {
    const std::optional<CLightingScene> scene = CopyOfScene(sceneId);
    // Without this test a scene with no members would pass the loop below and count as lit.
    if (!scene || scene->NComponents() == 0) return 0;
    for (int i = 0; const CLinkComponent* member = scene->Component(i); ++i) {
        CLightingDevice* device = MemberDevice(*member);
        if (!device || !device->Controller()->IsDeviceState(device, member->Action(), 0)) return 0;
    }
    return 1;
}

// Works through a copy so that the store is not locked here while devices are asked for their
// states. Each result goes back through SetSceneAction, which finds the scene again by id; a
// member removed in the meantime is simply not set.
bool CLightingServer::StoreScene(int sceneId) {
    const std::optional<CLightingScene> scene = CopyOfScene(sceneId);
    if (!scene) return false;
    for (int i = 0; const CLinkComponent* member = scene->Component(i); ++i) {
        CLightingDevice* device = MemberDevice(*member);
        const int state = device ? device->QMState() : CLightingDevice::kUnknown;
        if (state != CLightingDevice::kUnknown) SetSceneAction(sceneId, member->ComponentID(), member->DeviceID(), state);
    }
    return true;
}

bool CLightingServer::AddSceneMember(int sceneId, int componentId, int deviceId, int action) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    CLightingScene* scene = Store().SceneByID(sceneId);
    // The duplicate and size tests share one lock with the insertion, so two callers cannot both
    // add the same device or take the last free place.
    if (!scene || scene->HasDevice(componentId, deviceId) || scene->NComponents() >= CLightDeviceCtlr::kMaxSceneComps)
        return false;
    scene->AddNewComponent(CLightDeviceCtlr::kLightingFamily, componentId, deviceId, action);
    return true;
}

bool CLightingServer::RemoveSceneMember(int sceneId, int componentId, int deviceId) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    CLightingScene* scene = Store().SceneByID(sceneId);
    return scene && scene->RemoveDevice(componentId, deviceId) > 0;
}

bool CLightingServer::SetSceneAction(int sceneId, int componentId, int deviceId, int action) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    CLightingScene* scene = Store().SceneByID(sceneId);
    return scene && scene->SetAction(componentId, deviceId, action);
}

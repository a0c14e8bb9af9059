/*
 * Keeps the scenes behind a keypad's buttons, copies them with the keypad, and saves and loads
 * them together. The keypad owns its scenes and hands out plain pointers to them. Scene members
 * hold only ids, so LoadDevices looks up controllers and devices in the running system each time
 * it is called.
 */
#include "varkel/lighting/lightingkeypad.h"

#include <algorithm>

#include "common/qmfile.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/linkcomponent.h"
#include "varkel/system/system.h"

namespace {
// A saved count beyond any keypad's buttons is damage, not a list to allocate.
constexpr std::int32_t kMaxScenes = 256;
}  // namespace

CLightingKeypad::CLightingKeypad(int typeId, int number, const CQMString& name)
    : m_nTypeID(typeId), m_nNumber(number), m_name(name) {}

CLightingKeypad::CLightingKeypad(const CLightingKeypad& other)
    : CIDObject(other),
      m_nTypeID(other.m_nTypeID),
      m_nNumber(other.m_nNumber),
      m_name(other.m_name),
      m_nSysCompID(other.m_nSysCompID),
      m_nDeviceID(other.m_nDeviceID),
      m_layout(other.m_layout) {
    // A unique_ptr can't be copied, so each scene is cloned; later changes to a copy's scenes
    // leave the template's alone.
    for (const auto& scene : other.m_scenes) m_scenes.push_back(std::make_unique<CLightingScene>(*scene));
}

CLightingScene* CLightingKeypad::SceneByIndex(int i) const {
    return i >= 0 && i < NScenes() ? m_scenes[static_cast<std::size_t>(i)].get() : nullptr;
}

CLightingScene* CLightingKeypad::SceneByID(int id) const {
    for (const auto& scene : m_scenes)
        if (scene->ID() == id) return scene.get();
    return nullptr;
}

// The keypad keeps ownership. The returned pointer stays valid as more scenes are added, since the
// list holds pointers, but a successful Read replaces all scenes and ends it.
CLightingScene* CLightingKeypad::AddScene(int buttonType) {
    m_scenes.push_back(std::make_unique<CLightingScene>(buttonType));
    return m_scenes.back().get();
}

int CLightingKeypad::Read(CQMFile* file) {
    std::int32_t id, typeId, number, sysCompId, deviceId, count;
    CQMString name;
    if (!file->ReadInt(id) || !file->ReadInt(typeId) || !file->ReadInt(number) || !file->ReadString(name) ||
        !file->ReadInt(sysCompId) || !file->ReadInt(deviceId) || !file->ReadInt(count) || count < 0 ||
        count > kMaxScenes)
        return 0;
    // Scenes are read into a local list and the members set only at the end, so a failure at any
    // scene leaves the keypad as it was.
    std::vector<std::unique_ptr<CLightingScene>> scenes;
    for (int i = 0; i < count; ++i) {
        scenes.push_back(std::make_unique<CLightingScene>());
        if (!scenes.back()->Read(file)) return 0;
    }
    SetID(id);
    m_nTypeID = typeId;
    m_nNumber = number;
    m_name = name;
    m_nSysCompID = sysCompId;
    m_nDeviceID = deviceId;
    m_scenes = std::move(scenes);
    return 1;
}

// Must match Read field for field. The layout bounds are not part of the data, so a keypad that is
// read keeps the bounds it had.
int CLightingKeypad::Write(CQMFile* file) const {
    if (!file->WriteInt(ID()) || !file->WriteInt(m_nTypeID) || !file->WriteInt(m_nNumber) ||
        !file->WriteString(m_name) || !file->WriteInt(m_nSysCompID) || !file->WriteInt(m_nDeviceID) ||
        !file->WriteInt(NScenes()))
        return 0;
    for (const auto& scene : m_scenes)
        if (!scene->Write(file)) return 0;
    return 1;
}

void CLightingKeypad::LoadDevices(CLightingDeviceList& devices) const {
    CSystem* system = CSystem::Instance();
    if (!system) return;
    for (const auto& scene : m_scenes)
        for (int i = 0; i < scene->NComponents(); ++i) {
            const CLinkComponent* member = scene->Component(i);
            auto* controller = dynamic_cast<CLightDeviceCtlr*>(system->ComponentByID(member->ComponentID()));
            CLightingDevice* device = controller ? controller->SubDeviceByID(member->DeviceID()) : nullptr;
            // Appends to the caller's list and checks all of it for duplicates, so one list can be
            // passed through several keypads and still hold each device once. Members whose
            // controller or device isn't found are passed over.
            if (device && std::find(devices.begin(), devices.end(), device) == devices.end()) devices.push_back(device);
        }
}

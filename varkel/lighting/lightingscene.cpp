/*
 * Holds a scene's members, each a controller, a device and an action, and runs them by handing the
 * pairs to their controllers. Editing works on the pair of component and device id. Read and Write
 * cover only the button type and the members; id, name and room are left to whoever stores the
 * scene.
 */
#include "varkel/lighting/lightingscene.h"

#include <algorithm>

#include "common/qmfile.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

namespace {
// A saved count beyond any keypad's is damage, not a list to allocate.
constexpr std::int32_t kMaxComponents = 1024;
}  // namespace

// m_sinks is left out, so those listening to the original hear nothing from the copy. The id is
// copied, so both scenes answer to the same one.
CLightingScene::CLightingScene(const CLightingScene& other)
    : m_nID(other.m_nID),
      m_name(other.m_name),
      m_nRoomID(other.m_nRoomID),
      m_button(other.m_button),
      m_components(other.m_components),
      m_bActive(other.m_bActive) {}

void CLightingScene::SetActive(bool active) {
    // Setting the present state again returns here, so sinks are told of changes only.
    if (active == m_bActive) return;
    m_bActive = active;
    m_sinks.NotifyObjectSinks(m_nID, active ? 1 : 0);
}

void CLightingScene::Execute() const {
    CSystem* system = CSystem::Instance();
    if (!system) return;
    // Pairs are gathered first and each controller runs once, in the order reached. With members
    // on controllers 7, 9 and 7, controller 7 gets both its pairs before it runs, then 9 runs. A
    // member whose controller is missing or already holds 128 pairs is skipped.
    std::vector<CLightDeviceCtlr*> reached;
    for (const CLinkComponent& member : m_components) {
        CLightDeviceCtlr* controller = system->LightDeviceCtlrByID(member.ComponentID());
        if (!controller || !controller->AddSceneComps(member.DeviceID(), member.Action())) continue;
        if (std::find(reached.begin(), reached.end(), controller) == reached.end()) reached.push_back(controller);
    }
    for (CLightDeviceCtlr* controller : reached) controller->ExecuteSceneComps();
}

void CLightingScene::ExecuteMomentary(int pressed) const { CCallLog::Record("ExecuteMomentary(%d, %d)", m_nID, pressed); }

// The pointer leads into the vector, so adding or removing members can invalidate it. Null past
// the end lets callers use it to stop a loop.
const CLinkComponent* CLightingScene::Component(int i) const {
    return i >= 0 && i < NComponents() ? &m_components[static_cast<std::size_t>(i)] : nullptr;
}

void CLightingScene::AddNewComponent(int family, int componentId, int deviceId, int action) {
    m_components.emplace_back(family, componentId, deviceId, action);
}

// Removes every member for that device and answers how many went, 0 when there was none.
int CLightingScene::RemoveDevice(int componentId, int deviceId) {
    const auto before = m_components.size();
    std::erase_if(m_components, [&](const CLinkComponent& c) {
        return c.ComponentID() == componentId && c.DeviceID() == deviceId;
    });
    return static_cast<int>(before - m_components.size());
}

bool CLightingScene::HasDevice(int componentId, int deviceId) const {
    return std::any_of(m_components.begin(), m_components.end(), [&](const CLinkComponent& c) {
        return c.ComponentID() == componentId && c.DeviceID() == deviceId;
    });
}

bool CLightingScene::SetAction(int componentId, int deviceId, int action) {
    for (CLinkComponent& c : m_components)
        if (c.ComponentID() == componentId && c.DeviceID() == deviceId) {
            // The member is rebuilt with its family kept. Only the first match changes, and false
            // means the device isn't in the scene; it is not added.
            c = CLinkComponent(c.Family(), componentId, deviceId, action);
            return true;
        }
    return false;
}

int CLightingScene::Read(CQMFile* file) {
    std::int32_t type, count;
    // The count is checked before the cast below, where a negative one would turn into a huge
    // size.
    if (!file->ReadInt(type) || !file->ReadInt(count) || count < 0 || count > kMaxComponents) return 0;
    std::vector<CLinkComponent> components(static_cast<std::size_t>(count));
    for (CLinkComponent& component : components)
        if (!component.Read(file)) return 0;
    // Reached only when all members were read, so a failed Read leaves the old button type and
    // members in place.
    m_button.SetType(type);
    m_components = std::move(components);
    return 1;
}

int CLightingScene::Write(CQMFile* file) const {
    if (!file->WriteInt(ButtonType()) || !file->WriteInt(NComponents())) return 0;
    for (const CLinkComponent& component : m_components)
        if (!component.Write(file)) return 0;
    return 1;
}

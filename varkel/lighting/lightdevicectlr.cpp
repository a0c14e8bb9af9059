/*
 * Manages the lighting devices of one controller and runs commands and scenes on them. The
 * controller owns its devices in a list guarded by a recursive mutex, while its keypads live in
 * CLightingServer under the controller's component id. Commands by id look the device up and pass
 * it to the matching device method; scene steps are queued by AddSceneComps and run together by
 * ExecuteSceneComps. Saved data holds the component's part, then the devices, then the keypads,
 * and reading and writing must agree on that order.
 */
#include "varkel/lighting/lightdevicectlr.h"

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "varkel/house/idserver.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"

namespace {
// Saved counts beyond any installation's are damage, not lists to allocate.
constexpr std::int32_t kMaxSubDevices = 4096;
constexpr std::int32_t kMaxKeypads = 1024;
}  // namespace

CLightDeviceCtlr::CLightDeviceCtlr(CSystemComponentDef* def) : CSystemComponent(def) {}

CLightDeviceCtlr::~CLightDeviceCtlr() = default;

void CLightDeviceCtlr::AddType(int typeId, const CQMString& name, int maxDevices, const CQMString& addressLabel,
                               int flags) {
    m_types.push_back({typeId, name, maxDevices, addressLabel, flags});
}

// The first entry wins if a type id was added twice; null means the id is unknown.
const CLightDeviceCtlr::CDeviceType* CLightDeviceCtlr::TypeByID(int typeId) const {
    for (const CDeviceType& type : m_types)
        if (type.typeId == typeId) return &type;
    return nullptr;
}

// Ownership passes to the caller: both callers here put the device in a unique_ptr, and both
// accept null as a type that cannot be created.
CLightingDevice* CLightDeviceCtlr::CreateDevice(int typeId) { return new CLightingDevice(typeId, this); }

void CLightDeviceCtlr::GetKNXConfig(CLightingDevice*, CQMMSG* msg) {
    if (msg) msg->PutInt(0);
}

CLightingDevice* CLightDeviceCtlr::AddNewSubDevice(int typeId, const CQMString& name, int flags) {
    CLightingDevice* device = CreateDevice(typeId);
    if (!device) return nullptr;
    // Id, name and flags are set before the device enters the list, so another thread cannot find
    // it half set up.
    device->SetID(CIDServer::NewID());
    device->SetName(name);
    device->SetFlags(flags);
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_devices.emplace_back(device);
    return device;
}

void CLightDeviceCtlr::RemoveSubDevice(int deviceId) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Erasing destroys the device, so pointers got earlier from the SubDevice lookups end here. An
    // unknown id changes nothing.
    std::erase_if(m_devices, [&](const auto& device) { return device->ID() == deviceId; });
}

int CLightDeviceCtlr::NSubDevices() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return static_cast<int>(m_devices.size());
}

CLightingDevice* CLightDeviceCtlr::SubDevice(int i) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Null past the end is what stops the loop in ResetSubDeviceStates.
    return i >= 0 && i < static_cast<int>(m_devices.size()) ? m_devices[static_cast<std::size_t>(i)].get() : nullptr;
}

CLightingDevice* CLightDeviceCtlr::SubDeviceByID(int deviceId) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (const auto& device : m_devices)
        if (device->ID() == deviceId) return device.get();
    return nullptr;
}

CLightingDevice* CLightDeviceCtlr::SubDeviceByName(const CQMString& name) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (const auto& device : m_devices)
        if (device->Name() == name) return device.get();
    return nullptr;
}

int CLightDeviceCtlr::ToggleDevice(CLightingDevice* device) {
    if (!device) return 0;
    // Only a device known to be off is switched on; any other state, kUnknown included, leads to
    // DeactivateDevice.
    return device->QMState() == CLightingDevice::kOff ? ActivateDevice(device) : DeactivateDevice(device);
}

// The last argument is ignored here, and a null device answers 0.
int CLightDeviceCtlr::IsDeviceState(CLightingDevice* device, int state, int) {
    return device && device->QMState() == state ? 1 : 0;
}

void CLightDeviceCtlr::ResetSubDeviceStates() {
    // SubDevice takes the lock anew for each index, so it is not held while a device's state is
    // set.
    for (int i = 0; CLightingDevice* device = SubDevice(i); ++i) device->QMState(CLightingDevice::kUnknown);
}

void CLightDeviceCtlr::ExecuteSceneComps() {
    // The queue is taken over and emptied before any step runs, so steps added meanwhile belong to
    // the next run and are not lost or repeated.
    const std::vector<CSceneComp> comps = std::move(m_sceneComps);
    m_sceneComps.clear();
    for (const CSceneComp& comp : comps) {
        if (comp.action == CLightingDevice::kOn) ActivateDeviceByID(comp.deviceId);
        else if (comp.action == CLightingDevice::kOff) DeactivateDeviceByID(comp.deviceId);
        else if (comp.action >= 100 && comp.action <= 131) ActivateDevicePresetByID(comp.deviceId, comp.action - 100);
        else if (comp.action >= 150 && comp.action <= 250) DimDeviceToByID(comp.deviceId, comp.action - 150);
        else ExecuteRampDevice(SubDeviceByID(comp.deviceId), comp.action);
    }
}

// This and the other ByID methods answer 0 for an unknown id without calling the device method.
int CLightDeviceCtlr::ActivateDeviceByID(int deviceId) {
    CLightingDevice* device = SubDeviceByID(deviceId);
    return device ? ActivateDevice(device) : 0;
}

int CLightDeviceCtlr::DeactivateDeviceByID(int deviceId) {
    CLightingDevice* device = SubDeviceByID(deviceId);
    return device ? DeactivateDevice(device) : 0;
}

int CLightDeviceCtlr::ToggleDeviceByID(int deviceId) {
    CLightingDevice* device = SubDeviceByID(deviceId);
    return device ? ToggleDevice(device) : 0;
}

int CLightDeviceCtlr::ActivateDevicePresetByID(int deviceId, int n) {
    CLightingDevice* device = SubDeviceByID(deviceId);
    return device ? ActivateDevicePreset(device, n) : 0;
}

int CLightDeviceCtlr::DimDeviceToByID(int deviceId, int percent) {
    CLightingDevice* device = SubDeviceByID(deviceId);
    return device ? DimDeviceTo(device, percent) : 0;
}

int CLightDeviceCtlr::AddSceneComps(int deviceId, int action) {
    // A full queue refuses the step and keeps those already in it; it takes new ones again after
    // ExecuteSceneComps.
    if (NSceneComps() >= kMaxSceneComps) return 0;
    m_sceneComps.push_back({deviceId, action});
    return 1;
}

int CLightDeviceCtlr::ReadData(CQMFile* file, int version) {
    // Each part starts where the one before it ended in the file, so the first failure stops the
    // reading.
    return CSystemComponent::ReadData(file, version) && ReadSubDevices(file, version) && ReadKeypads(file) ? 1 : 0;
}

int CLightDeviceCtlr::ReadSubDevices(CQMFile* file, int version) {
    std::int32_t count;
    if (!file->ReadInt(count) || count < 0 || count > kMaxSubDevices) return 0;
    // Devices are built in a local list, so a failure on any of them frees the new ones and keeps
    // the present list.
    std::vector<std::unique_ptr<CLightingDevice>> devices;
    for (int i = 0; i < count; ++i) {
        std::int32_t typeId, id;
        if (!file->ReadInt(typeId) || !file->ReadInt(id)) return 0;
        // The type id comes first in the file because the object must exist before it can read its
        // own data.
        std::unique_ptr<CLightingDevice> device(CreateDevice(typeId));
        if (!device || !device->ReadData(file, version)) return 0;
        device->SetID(id);
        // The saved id is reported to the id server, which also supplies the ids for
        // AddNewSubDevice.
        CIDServer::Reserve(id);
        devices.push_back(std::move(device));
    }
    // The lock covers only the exchange, not the file reading; the exchange also destroys the
    // former devices.
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_devices = std::move(devices);
    return 1;
}

int CLightDeviceCtlr::ReadKeypads(CQMFile* file) {
    std::int32_t count;
    if (!file->ReadInt(count) || count < 0 || count > kMaxKeypads) return 0;
    std::vector<std::unique_ptr<CLightingKeypad>> keypads;
    for (int i = 0; i < count; ++i) {
        keypads.push_back(std::make_unique<CLightingKeypad>());
        if (!keypads.back()->Read(file)) return 0;
    }
    // Done only after every keypad was read, so bad data leaves the present ones in place. Without
    // it, a second read would add to the old keypads instead of replacing them.
    CLightingServer::RemoveKeypadsOf(ID());
    for (auto& keypad : keypads) {
        CIDServer::Reserve(keypad->ID());
        // The keypad is tied to this controller's id before it is handed over; WriteData and
        // UnInstall find the controller's keypads by that id.
        keypad->SetSysCompID(ID());
        // release() gives up ownership, so the local list no longer frees the keypad when it goes.
        CLightingServer::AddKeypad(keypad.release(), 0);
    }
    return 1;
}

int CLightDeviceCtlr::WriteData(CQMFile* file, int version) {
    if (!CSystemComponent::WriteData(file, version)) return 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (!file->WriteInt(static_cast<std::int32_t>(m_devices.size()))) return 0;
        for (const auto& device : m_devices)
            if (!file->WriteInt(device->TypeID()) || !file->WriteInt(device->ID()) || !device->WriteData(file, version))
                return 0;
    }
    const std::vector<const CLightingKeypad*> keypads = CLightingServer::KeypadsOf(ID());
    if (!file->WriteInt(static_cast<std::int32_t>(keypads.size()))) return 0;
    for (const CLightingKeypad* keypad : keypads)
        if (!keypad->Write(file)) return 0;
    return 1;
}

void CLightDeviceCtlr::UnInstall() {
    // The keypads are kept by the lighting server and would not go with the controller, so they
    // are removed here by its id.
    CLightingServer::RemoveKeypadsOf(ID());
    CSystemComponent::UnInstall();
}

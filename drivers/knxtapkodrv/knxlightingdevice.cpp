/*
 * Maps a device type to its datapoints, its abilities and the panel controls that suit it. The
 * constructor fills the datapoint table from TypesOf with unconfigured addresses; ReadData later
 * updates those entries from the file. Addressed is the lookup for callers that need a usable
 * group address, since an entry alone does not mean one has been set.
 */
#include "drivers/knxtapkodrv/knxlightingdevice.h"

#include <vector>

#include "drivers/knxtapkodrv/KNX_Protocol.h"
#include "drivers/knxtapkodrv/datapointknx.h"

namespace {

// The control types of the panels: a switch, a dimmer, a scene button, a shade.
constexpr int kSwitchControl = 145;
constexpr int kDimmerControl = 141;
constexpr int kSceneControl = 200;
constexpr int kShadeControl = 178;
constexpr int kShadeOnlyControl = 202;

// The object types each device type is made with.
std::vector<int> TypesOf(int typeId) {
    switch (typeId) {
        case CKNXLightingDevice::kDimmer: return {11, 19, 12, 20, 14};
        case CKNXLightingDevice::kSwitch: return {11, 19};
        case CKNXLightingDevice::kShade: return {17, 18, 12};
        case CKNXLightingDevice::kScene1Bit: return {15, 16};
        case CKNXLightingDevice::kScene8Bit: return {13};
        // The empty list doubles as the answer "not a KNX type" for IsKNXType, so a new device
        // type needs a case here before it is recognised.
        default: return {};
    }
}

}  // namespace

bool CKNXLightingDevice::IsKNXType(int typeId) { return !TypesOf(typeId).empty(); }

CKNXLightingDevice::CKNXLightingDevice(int typeId, CLightDeviceCtlr* controller) : CLightingDevice(typeId, controller) {
    for (int type : TypesOf(typeId)) {
        // Preset to -1, so a type for which DefaultDpts fills in nothing gets no DPT index. Only
        // the first entry is used.
        int dpts[2] = {-1, -1};
        DefaultDpts(type, dpts);
        m_datapoints.Add(type, "", dpts[0]);
    }
    if (typeId == kDimmer) SetCapabilities(Capabilities() | kDimCapability);
}

// A shade counts as dimmable here, although the constructor gives kDimCapability to the dimmer
// alone.
int CKNXLightingDevice::CanDim() { return TypeID() == kDimmer || TypeID() == kShade ? 1 : 0; }

int CKNXLightingDevice::CanToggle() { return TypeID() == kSwitch || TypeID() == kDimmer ? 1 : 0; }

// Scenes can be turned on but neither off nor toggled; a shade can do none of the three.
int CKNXLightingDevice::CanTurnOn() { return TypeID() != kShade ? 1 : 0; }

int CKNXLightingDevice::CanTurnOff() { return CanToggle(); }

int CKNXLightingDevice::DefaultControlType() {
    switch (TypeID()) {
        case kSwitch: return kSwitchControl;
        case kDimmer: return kDimmerControl;
        case kShade: return kShadeControl;
        default: return kSceneControl;
    }
}

int CKNXLightingDevice::CompatibleWithControlType(int type) {
    const bool scene = TypeID() == kScene1Bit || TypeID() == kScene8Bit;
    // Decides this control for all device types, so the base class is not asked about it. For the
    // scene control only a scene is settled here; other devices fall through to the base.
    if (type == kShadeOnlyControl) return TypeID() == kShade ? 1 : 0;
    if (type == kSceneControl && scene) return 1;
    return CLightingDevice::CompatibleWithControlType(type);
}

int CKNXLightingDevice::ReadData(CQMFile* file, int version) {
    // The base part comes first, as in WriteData; the datapoint table starts where it ends.
    if (!CLightingDevice::ReadData(file, version) || !m_datapoints.ReadData(*file, version)) return 0;
    // The saved capabilities predate the bit; a dimmer always dims.
    if (TypeID() == kDimmer) SetCapabilities(Capabilities() | kDimCapability);
    return 1;
}

int CKNXLightingDevice::WriteData(CQMFile* file, int version) {
    return CLightingDevice::WriteData(file, version) && m_datapoints.WriteData(*file, version) ? 1 : 0;
}

CDataPointKNX* CKNXLightingDevice::Addressed(int type) {
    CDataPointKNX* dp = m_datapoints.FindByType(type);
    // Only the first datapoint of the type is considered: if it has no address the result is null,
    // even when a later one of that type has one.
    return dp && dp->GroupAddress() != -1 ? dp : nullptr;
}

int CKNXLightingDevice::ReportedRampState() const {
    // The enum's numbers differ from the reported ones: kMovingDown is 2 but goes out as -1.
    return m_nRampState == kMovingUp ? 1 : m_nRampState == kMovingDown ? -1 : 0;
}

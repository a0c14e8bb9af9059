#include "drivers/knxtapkodrv/KNX_Light.h"

#include "drivers/knxtapkodrv/KNX_Protocol.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM.h"
#include "drivers/knxtapkodrv/datapointknx.h"
#include "drivers/knxtapkodrv/knxlightingdevice.h"
#include "varkel/links/bridge.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "KNX_Light";
// Object types of the lighting datapoints.
enum {
    kSwitchObject = 11,
    kSwitchStatus = 19,
    kBrightness = 12,
    kBrightnessStatus = 20,
    kScene8Bit = 13,
    kDimStep = 14,
    kSceneActivate = 15,
    kSceneStore = 16,
    kShadeUpDown = 17,
    kShadeStep = 18,
};
enum { kRampUp = 134, kRampDown = 135, kRampStop = 136, kLouvreClose = 138, kLouvreOpen = 139 };
// The 4-bit relative dimming codes: brighter and darker by 100 %, and stop.
constexpr int kDimBrighter = 9;
constexpr int kDimDarker = 1;
constexpr int kDimStopUp = 8;
constexpr int kDimStopDown = 0;
// The brightness datapoint type whose byte is the percentage itself.
constexpr int kPercentDpt = 39;

int StateOfLevel(int percent) { return percent == 0 ? CLightingDevice::kOff : CLightingDevice::kDimmed + percent; }

}  // namespace

CLightDeviceCtrlKNX::CLightDeviceCtrlKNX(CSystemComponentDef* def) : CLightDeviceCtlr(def) {
    AddType(CKNXLightingDevice::kDimmer, CQMString("KNX Dimmer"), 128, CQMString("KNX"), 0);
    AddType(CKNXLightingDevice::kSwitch, CQMString("KNX Switch"), 128, CQMString("KNX"), 0);
    AddType(CKNXLightingDevice::kShade, CQMString("KNX Shade"), 128, CQMString("KNX"), 0);
    AddType(CKNXLightingDevice::kScene1Bit, CQMString("KNX 1 Bit Scene"), 128, CQMString("KNX"), 0);
    AddType(CKNXLightingDevice::kScene8Bit, CQMString("KNX 8 Bit Scene"), 128, CQMString("KNX"), 0);
}

int CLightDeviceCtrlKNX::ReadData(CQMFile* file, int version) {
    return CLightDeviceCtlr::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CLightDeviceCtrlKNX::WriteData(CQMFile* file, int version) {
    return CLightDeviceCtlr::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

CKNXTapkoCOM* CLightDeviceCtrlKNX::Interface() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CKNXTapkoCOM*>(bridge->DeviceInterface()) : nullptr;
}

CKNXLightingDevice* CLightDeviceCtrlKNX::Operable(CLightingDevice* device) const {
    return Interface() ? dynamic_cast<CKNXLightingDevice*>(device) : nullptr;
}

void CLightDeviceCtrlKNX::OnComponentIdle() {
    CLightDeviceCtlr::OnComponentIdle();
    if (m_age.Elapsed() <= kSettleMs) return;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    for (int i = 0, n = NSubDevices(); i < n; ++i) {
        auto* device = dynamic_cast<CKNXLightingDevice*>(SubDevice(i));
        if (!device || device->RampState() == CKNXLightingDevice::kStill || device->MoveTimer().Elapsed() <= kMoveMs) continue;
        device->SetRampState(CKNXLightingDevice::kStill);
        CLightingServer::BroadcastRampState(ID(), device->ID(), 0);
    }
}

CLightingDevice* CLightDeviceCtrlKNX::CreateDevice(int typeId) {
    return CKNXLightingDevice::IsKNXType(typeId) ? new CKNXLightingDevice(typeId, this) : nullptr;
}

int CLightDeviceCtrlKNX::IncludeInBulk(CLightingDevice* device) {
    const int type = device ? device->TypeID() : 0;
    return device && !device->IsCombination() && type != CKNXLightingDevice::kScene1Bit && type != CKNXLightingDevice::kScene8Bit &&
                   type != CKNXLightingDevice::kShade
               ? 1
               : 0;
}

void CLightDeviceCtrlKNX::SendDatapoint(CKNXTapkoCOM* bus, CKNXLightingDevice& device, const CDataPointKNX& datapoint,
                                        const KNXValue& value) {
    bus->RemoveCommandsByKey(device.ID());
    bus->QueueWrite(datapoint, value, device.ID());
}

void CLightDeviceCtrlKNX::SendBit(CKNXTapkoCOM* bus, CKNXLightingDevice& device, const CDataPointKNX& datapoint, int bit) {
    KNXValue value;
    value.bit = bit;
    SendDatapoint(bus, device, datapoint, value);
}

void CLightDeviceCtrlKNX::SendByte(CKNXTapkoCOM* bus, CKNXLightingDevice& device, const CDataPointKNX& datapoint, int byte) {
    KNXValue value;
    value.byte = static_cast<std::uint8_t>(byte & 0xFF);
    SendDatapoint(bus, device, datapoint, value);
}

int CLightDeviceCtrlKNX::Dim(CKNXTapkoCOM* bus, CKNXLightingDevice& device, int percent) {
    CDataPointKNX* brightness = device.Datapoints().FindByType(kBrightness);
    if (!brightness) return 0;
    device.QMState(StateOfLevel(percent));
    SendByte(bus, device, *brightness, brightness->DptIndex() == kPercentDpt ? percent : percent * 255 / 100);
    return 1;
}

int CLightDeviceCtrlKNX::DimDeviceTo(CLightingDevice* device, int percent) {
    CKNXLightingDevice* knx = Operable(device);
    if (!knx || percent < 0 || percent > 100) return 0;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return Dim(Interface(), *knx, percent);
}

int CLightDeviceCtrlKNX::ActivateDevice(CLightingDevice* device) {
    CKNXLightingDevice* knx = Operable(device);
    if (!knx) return 0;
    CKNXTapkoCOM* bus = Interface();
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    CKNXConfig& dps = knx->Datapoints();
    switch (knx->TypeID()) {
        case CKNXLightingDevice::kScene1Bit: {
            CDataPointKNX* scene = dps.FindByType(kSceneActivate);
            if (!scene) return 0;
            SendBit(bus, *knx, *scene, scene->ExtraValue());
            return 1;
        }
        case CKNXLightingDevice::kScene8Bit: {
            CDataPointKNX* scene = dps.FindByType(kScene8Bit);
            if (!scene) return 0;
            SendByte(bus, *knx, *scene, scene->ExtraValue() - 1);
            return 1;
        }
        default:
            if (CDataPointKNX* onOff = knx->Addressed(kSwitchObject)) {
                SendBit(bus, *knx, *onOff, 1);
                return 1;
            }
            return Dim(bus, *knx, 100);
    }
}

int CLightDeviceCtrlKNX::DeactivateDevice(CLightingDevice* device) {
    CKNXLightingDevice* knx = Operable(device);
    if (!knx) return 0;
    CKNXTapkoCOM* bus = Interface();
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (knx->TypeID() == CKNXLightingDevice::kShade) {
        Dim(bus, *knx, 0);
        return 1;
    }
    if (CDataPointKNX* onOff = knx->Addressed(kSwitchObject)) {
        SendBit(bus, *knx, *onOff, 0);
        return 1;
    }
    return Dim(bus, *knx, 0);
}

int CLightDeviceCtrlKNX::ExecuteStoreScene(CLightingDevice* device) {
    CKNXLightingDevice* knx = Operable(device);
    if (!knx) return 0;
    CKNXTapkoCOM* bus = Interface();
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (knx->TypeID() == CKNXLightingDevice::kScene1Bit) {
        CDataPointKNX* store = knx->Datapoints().FindByType(kSceneStore);
        if (!store) return 0;
        SendBit(bus, *knx, *store, store->ExtraValue());
        return 1;
    }
    if (knx->TypeID() == CKNXLightingDevice::kScene8Bit) {
        CDataPointKNX* scene = knx->Datapoints().FindByType(kScene8Bit);
        if (!scene) return 0;
        SendByte(bus, *knx, *scene, ((scene->ExtraValue() - 1) & 0xFF) | 0x80);
        return 1;
    }
    return 0;
}

int CLightDeviceCtrlKNX::ExecuteRampDevice(CLightingDevice* device, int action) {
    CKNXLightingDevice* knx = Operable(device);
    if (!knx) return 0;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return knx->TypeID() == CKNXLightingDevice::kShade ? RampShade(Interface(), *knx, action) : RampDimmer(Interface(), *knx, action);
}

int CLightDeviceCtrlKNX::RampDimmer(CKNXTapkoCOM* bus, CKNXLightingDevice& device, int action) {
    CDataPointKNX* step = device.Datapoints().FindByType(kDimStep);
    if (!step) return 0;
    int code = kDimStopDown;
    switch (action) {
        case kRampUp:
            device.SetRampState(CKNXLightingDevice::kMovingUp);
            code = kDimBrighter;
            break;
        case kRampDown:
            device.SetRampState(CKNXLightingDevice::kMovingDown);
            code = kDimDarker;
            break;
        case kRampStop:
            code = device.RampState() == CKNXLightingDevice::kMovingUp ? kDimStopUp : kDimStopDown;
            device.SetRampState(CKNXLightingDevice::kStill);
            break;
        default: break;
    }
    device.MoveTimer().Restart();
    SendByte(bus, device, *step, code);
    // The write was queued: the command went out.
    return 1;
}

int CLightDeviceCtrlKNX::RampShade(CKNXTapkoCOM* bus, CKNXLightingDevice& device, int action) {
    if (action < kRampUp || action > kRampStop) return 1;
    CKNXConfig& dps = device.Datapoints();
    if (action == kRampStop) {
        CDataPointKNX* step = dps.FindByType(kShadeStep);
        if (!step) return 0;
        SendBit(bus, device, *step, 0);
        device.SetRampState(CKNXLightingDevice::kStill);
        CLightingServer::BroadcastRampState(ID(), device.ID(), 0);
        return 1;
    }
    CDataPointKNX* upDown = dps.FindByType(kShadeUpDown);
    if (!upDown) return 0;
    const bool up = action == kRampUp;
    SendBit(bus, device, *upDown, up ? 0 : 1);
    device.SetRampState(up ? CKNXLightingDevice::kMovingUp : CKNXLightingDevice::kMovingDown);
    CLightingServer::BroadcastRampState(ID(), device.ID(), device.ReportedRampState());
    device.MoveTimer().Restart();
    return 1;
}

int CLightDeviceCtrlKNX::ExecuteDeviceFunction(CLightingDevice* device, int function) {
    CKNXLightingDevice* knx = Operable(device);
    if (!knx || (function != kLouvreClose && function != kLouvreOpen)) return 0;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    CDataPointKNX* step = knx->Datapoints().FindByType(kShadeStep);
    if (!step) return 0;
    SendBit(Interface(), *knx, *step, function == kLouvreOpen ? 1 : 0);
    // The write was queued: the command went out.
    return 1;
}

void CLightDeviceCtrlKNX::GetKNXConfig(CLightingDevice* device, CQMMSG* msg) {
    auto* knx = dynamic_cast<CKNXLightingDevice*>(device);
    if (!knx || !msg) {
        CLightDeviceCtlr::GetKNXConfig(device, msg);
        return;
    }
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    knx->Datapoints().GetConfig(*msg);
}

void CLightDeviceCtrlKNX::SetKNXConfig(CLightingDevice* device, CQMMSG* msg) {
    auto* knx = dynamic_cast<CKNXLightingDevice*>(device);
    if (!knx || !msg) return;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        knx->Datapoints().SetConfig(*msg);
    }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

void CLightDeviceCtrlKNX::OnIndication(const CKNX_TapkoCOM_Command_Indication& indication) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    for (int i = 0, n = NSubDevices(); i < n; ++i)
        if (auto* device = dynamic_cast<CKNXLightingDevice*>(SubDevice(i))) OnDeviceIndication(*device, indication);
}

void CLightDeviceCtrlKNX::OnDeviceIndication(CKNXLightingDevice& device, const CKNX_TapkoCOM_Command_Indication& indication) {
    if (indication.GroupAddress() == -1) return;
    CDataPointKNX* datapoint = device.Datapoints().FindByAddress(indication.GroupAddress());
    if (!datapoint) return;
    bool failed = false;
    const KNXValue value = DecodeValue(datapoint->DptIndex(), indication.ValueText(), indication.LengthClass(), &failed);
    // A value that does not fit the datapoint's type says nothing about the load.
    if (failed || !value.valid) return;
    switch (datapoint->ObjectType()) {
        case kSwitchObject:
        case kSwitchStatus: device.QMState(value.bit ? CLightingDevice::kOn : CLightingDevice::kOff); break;
        case kBrightness:
        case kBrightnessStatus: {
            const int percent = datapoint->DptIndex() == kPercentDpt ? value.byte : value.byte * 100 / 255;
            device.QMState(StateOfLevel(percent));
            break;
        }
        default: break;
    }
    CLightingServer::UpdateScenes(1);
}

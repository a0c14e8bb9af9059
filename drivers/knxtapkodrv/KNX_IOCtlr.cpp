#include "drivers/knxtapkodrv/KNX_IOCtlr.h"

#include "drivers/knxtapkodrv/KNX_Protocol.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM.h"
#include "drivers/knxtapkodrv/datapointknx.h"
#include "varkel/links/bridge.h"

namespace {

// The core's flag word of the KNX I/O controllers.
constexpr int kIOFlags = 8192;
constexpr int kSwitchObject = 11;
constexpr int kSwitchDpt = 0;

// A point's switch telegram, when the indication is one: the point follows it.
void FollowBus(CIOController& controller, const CKNX_TapkoCOM_Command_Indication& indication) {
    CIOPoint* point = indication.GroupAddress() == -1 ? nullptr : controller.IOByDeviceID(indication.GroupAddress());
    if (!point || indication.LengthClass() != kKNXClassShort) return;
    bool failed = false;
    const KNXValue value = DecodeValue(kSwitchDpt, indication.ValueText(), indication.LengthClass(), &failed);
    if (!failed && value.valid) point->SetState(value.bit);
}

// The client data, then the points.
int ReadIOData(CBridgeClient& client, CIOController& controller, CQMFile* file, int version) {
    return client.ReadClientData(file, version) && controller.CIOController::ReadData(file, version) ? 1 : 0;
}

int WriteIOData(CBridgeClient& client, CIOController& controller, CQMFile* file, int version) {
    return client.WriteClientData(file, version) && controller.CIOController::WriteData(file, version) ? 1 : 0;
}

}  // namespace

int CIOCtlrKNX::SendGroupValue(const CDataPointKNX& datapoint, const KNXValue& value) {
    CBridge* bridge = Bridge();
    auto* bus = bridge ? dynamic_cast<CKNXTapkoCOM*>(bridge->DeviceInterface()) : nullptr;
    if (!bus) return 0;
    bus->QueueWrite(datapoint, value);
    return 1;
}

CIOCtlrKNX_TX::CIOCtlrKNX_TX(CSystemComponentDef* def) : COutputController(def) { SetComponentFlags(kIOFlags); }

int CIOCtlrKNX_TX::SetOutput(CIOPoint* point, int state) {
    if (!point) return 0;
    KNXValue value;
    value.bit = state != 0 ? 1 : 0;
    return SendGroupValue(CDataPointKNX(kSwitchObject, point->DeviceID(), kSwitchDpt), value);
}

int CIOCtlrKNX_TX::ReadData(CQMFile* file, int version) { return ReadIOData(*this, *this, file, version); }

int CIOCtlrKNX_TX::WriteData(CQMFile* file, int version) { return WriteIOData(*this, *this, file, version); }

void CIOCtlrKNX_TX::OnIndication(const CKNX_TapkoCOM_Command_Indication& indication) { FollowBus(*this, indication); }

CIOCtlrKNX_RX::CIOCtlrKNX_RX(CSystemComponentDef* def) : CInputController(def) { SetComponentFlags(kIOFlags); }

int CIOCtlrKNX_RX::ReadData(CQMFile* file, int version) { return ReadIOData(*this, *this, file, version); }

int CIOCtlrKNX_RX::WriteData(CQMFile* file, int version) { return WriteIOData(*this, *this, file, version); }

void CIOCtlrKNX_RX::OnIndication(const CKNX_TapkoCOM_Command_Indication& indication) { FollowBus(*this, indication); }

#pragma once
#include "drivers/knxtapkodrv/KNX_Device.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CDataPointKNX;
class CKNXLightingDevice;
class CKNXTapkoCOM;
struct KNXValue;

// The lighting controller on the Tapko interface: its KNX dimmers, switches, shades and scenes
// turn the core's lighting operations into group writes on their datapoints, and the telegrams
// seen on the bus into device states. One lock guards the devices' datapoints and ramp states
// on both paths.
class CLightDeviceCtrlKNX : public CLightDeviceCtlr, public CBridgeClient, public CDeviceKNX {
public:
    static constexpr int kTypeId = 3040;
    // A shade (or dimmer ramp) left moving this long is taken to have stopped.
    static constexpr std::uint32_t kMoveMs = 30000;
    // The idle pass leaves young controllers alone while the house is still coming up.
    static constexpr std::uint32_t kSettleMs = 5000;

    explicit CLightDeviceCtrlKNX(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    CLightingDevice* CreateDevice(int typeId) override;
    int IncludeInBulk(CLightingDevice* device) override;
    int ActivateDevice(CLightingDevice* device) override;
    int DeactivateDevice(CLightingDevice* device) override;
    int DimDeviceTo(CLightingDevice* device, int percent) override;
    int ExecuteRampDevice(CLightingDevice* device, int action) override;
    int ExecuteStoreScene(CLightingDevice* device) override;
    int ExecuteDeviceFunction(CLightingDevice* device, int function) override;
    void GetKNXConfig(CLightingDevice* device, CQMMSG* msg) override;
    void SetKNXConfig(CLightingDevice* device, CQMMSG* msg) override;

    void OnValue(const std::string&, const std::string&, int) override {}
    void OnIndication(const CKNX_TapkoCOM_Command_Indication& indication) override;

private:
    CKNXTapkoCOM* Interface() const;
    // The KNX device the operation is for, when there is an interface to reach it by.
    CKNXLightingDevice* Operable(CLightingDevice* device) const;
    // At most one write of a device waits in the queue: a newer one takes its place.
    void SendDatapoint(CKNXTapkoCOM* bus, CKNXLightingDevice& device, const CDataPointKNX& datapoint, const KNXValue& value);
    void SendBit(CKNXTapkoCOM* bus, CKNXLightingDevice& device, const CDataPointKNX& datapoint, int bit);
    void SendByte(CKNXTapkoCOM* bus, CKNXLightingDevice& device, const CDataPointKNX& datapoint, int byte);
    int Dim(CKNXTapkoCOM* bus, CKNXLightingDevice& device, int percent);
    int RampDimmer(CKNXTapkoCOM* bus, CKNXLightingDevice& device, int action);
    int RampShade(CKNXTapkoCOM* bus, CKNXLightingDevice& device, int action);
    void OnDeviceIndication(CKNXLightingDevice& device, const CKNX_TapkoCOM_Command_Indication& indication);

    CQMCritical m_lock;
    CQMTimer m_age;
};

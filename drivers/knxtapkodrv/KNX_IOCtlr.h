#pragma once
#include "drivers/knxtapkodrv/KNX_Device.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/io/iocontroller.h"

class CDataPointKNX;
struct KNXValue;

// The attachment of an I/O controller to the Tapko interface. Each of its points is bound to one
// 1-bit group address: the point's device ID is the address number (1/2/3 is 2563).
class CIOCtlrKNX : public CBridgeClient {
public:
    // Nonzero when the write was queued; 0 without a Tapko interface.
    int SendGroupValue(const CDataPointKNX& datapoint, const KNXValue& value);
};

// The output controller: setting a point writes its switch telegram; the point's state follows
// the bus when the telegram comes back as an indication.
class CIOCtlrKNX_TX : public COutputController, public CIOCtlrKNX, public CDeviceKNX {
public:
    static constexpr int kTypeId = 16201;

    explicit CIOCtlrKNX_TX(CSystemComponentDef* def);
    int SetOutput(CIOPoint* point, int state) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnValue(const std::string&, const std::string&, int) override {}
    void OnIndication(const CKNX_TapkoCOM_Command_Indication& indication) override;
};

// The input controller: its points follow the switch telegrams seen on the bus.
class CIOCtlrKNX_RX : public CInputController, public CIOCtlrKNX, public CDeviceKNX {
public:
    static constexpr int kTypeId = 17007;

    explicit CIOCtlrKNX_RX(CSystemComponentDef* def);
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnValue(const std::string&, const std::string&, int) override {}
    void OnIndication(const CKNX_TapkoCOM_Command_Indication& indication) override;
};

#pragma once
#include <string>
#include <vector>

#include "drivers/infrastructure_drv/devicenetworkbridgeclient.h"
#include "drivers/knxtapkodrv/KNX_Device.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM_Command.h"
#include "varkel/house/systemcomponent.h"

// A KNX component as the interface meets it: datapoints, and a record of the values and
// telegrams handed to it.
class KnxTestClient : public CSystemComponent, public CDeviceNetworkBridgeClient, public CDeviceKNX {
public:
    struct Value {
        std::string address;
        std::string value;
        int lengthClass;
    };

    explicit KnxTestClient(CSystemComponentDef* def) : CSystemComponent(def) {}

    int ReadData(CQMFile* file, int version) override { return CSystemComponent::ReadData(file, version); }
    int WriteData(CQMFile* file, int version) override { return CSystemComponent::WriteData(file, version); }
    void TraceStatus() override {}

    void OnValue(const std::string& address, const std::string& value, int lengthClass) override {
        values.push_back({address, value, lengthClass});
    }
    void OnIndication(const CKNX_TapkoCOM_Command_Indication& indication) override { indications.push_back(indication.WholeLine()); }

    std::vector<Value> values;
    std::vector<std::string> indications;
};

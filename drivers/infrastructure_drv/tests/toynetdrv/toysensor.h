#pragma once
#include <atomic>

#include "drivers/infrastructure_drv/devicenetworkbridgeclient.h"
#include "varkel/house/systemcomponent.h"

// A sensor on the toy bus, polled by its interface; its value can also be set.
class CToySensor : public CSystemComponent, public CDeviceNetworkBridgeClient {
public:
    static constexpr int kType = 90201;

    explicit CToySensor(CSystemComponentDef* def) : CSystemComponent(def) {}

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void TraceStatus() override;
    void Reset() override;

    // Queues the set on the bus; 0 when the sensor is on no toy bus.
    int SetValue(int value);
    void ProcessValue(int value);
    int Value() const { return m_nValue.load(); }

private:
    std::atomic<int> m_nValue{-1};
};

// A component on the toy bus that is a plain bridge client: never polled.
class CToyPlainClient : public CSystemComponent, public CBridgeClient {
public:
    static constexpr int kType = 90202;

    explicit CToyPlainClient(CSystemComponentDef* def) : CSystemComponent(def) {}
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
};

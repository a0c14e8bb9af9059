#include "toysensor.h"

#include "toyinterface.h"
#include "varkel/runtime/calllog.h"

int CToySensor::ReadData(CQMFile* file, int version) {
    return CDeviceNetworkBridgeClient::ReadData(file, version) && CSystemComponent::ReadData(file, version) ? 1 : 0;
}

int CToySensor::WriteData(CQMFile* file, int version) {
    return CDeviceNetworkBridgeClient::WriteData(file, version) && CSystemComponent::WriteData(file, version) ? 1 : 0;
}

void CToySensor::TraceStatus() {
    if (CDeviceNetworkManager* manager = Manager()) manager->Trace("Sensor %d: %d", DeviceNetID(), Value());
}

void CToySensor::Reset() { CCallLog::Record("Toy.SensorReset(%d)", DeviceNetID()); }

int CToySensor::SetValue(int value) {
    auto* bus = dynamic_cast<CToyInterface*>(Manager());
    if (!bus) return 0;
    bus->QueueSet(DeviceNetID(), value);
    return 1;
}

void CToySensor::ProcessValue(int value) {
    m_nValue.store(value);
    CCallLog::Record("Toy.Value(%d, %d)", DeviceNetID(), value);
}

int CToyPlainClient::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CSystemComponent::ReadData(file, version) ? 1 : 0;
}

int CToyPlainClient::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CSystemComponent::WriteData(file, version) ? 1 : 0;
}

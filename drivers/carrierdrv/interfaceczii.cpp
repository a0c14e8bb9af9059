/*
 * Supplies the sensor inputs, the send pacing and the frame cutting that a bus interface builds
 * on. Sending is gated by one timer, read before a command may go and restarted once one went,
 * while received bytes are first aligned on a header and then measured for a complete frame.
 */
#include "drivers/carrierdrv/interfaceczii.h"

#include "drivers/carrierdrv/messageczii.h"
#include "varkel/house/numericinput.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kInputNames[] = {"Carrier Network Outdoor Temp", "Carrier Network Humidity"};

}  // namespace

CInterfaceCZII::CInterfaceCZII(CDeviceInterfaceDef* def, int receiveSize, unsigned long param) : CDeviceNetworkManager(def, receiveSize, param) {}

void CInterfaceCZII::Install() {
    for (int userData : {kOutdoorInput, kHumidityInput}) {
        // Inputs are looked up by user data, not by name, so a second run adds no duplicates.
        if (InputByUserData(userData)) continue;
        AddNewInput(CQMString(kInputNames[userData]))->SetUserData(userData);
        if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    }
}

int CInterfaceCZII::HasCommand() { return CDeviceNetworkManager::HasCommand() && m_sendGapTimer.QMTickCount() > kSendGapMs ? 1 : 0; }

int CInterfaceCZII::ProcessCommand() {
    const int sent = CDeviceNetworkManager::ProcessCommand();
    if (sent) m_sendGapTimer.Restart();
    return sent;
}

bool CInterfaceCZII::FindFrameStart() {
    const CZIIFrameStart start = ScanFrameStart(ReceiveBuffer(), ReceiveCount());
    ConsumeReceived(start.drop);
    return start.found;
}

int CInterfaceCZII::FrameEndIndex() { return ::FrameEndIndex(ReceiveBuffer(), ReceiveCount()); }

/*
 * Runs the link's own Run as the body of a bridge thread, started freely or in steps.
 */
#include "varkel/links/datagrambridge.h"

#include "varkel/links/deviceinterface.h"

CDatagramBridge::CDatagramBridge(int bridgeId, int interfaceType, CDeviceInterface* link, const CHouseUdp& udp)
    : CBridge(bridgeId, interfaceType, link), m_bind(udp.bind), m_bEnrol(udp.enrol), m_device(udp.port) {
    m_device.SetHouseAddress(udp.bridge, udp.port);
}

// Stops the thread while this class's members and its ThreadProcedure override still exist; by the
// base destructor both are gone.
CDatagramBridge::~CDatagramBridge() { Stop(); }

int CDatagramBridge::ThreadProcedure() { return DeviceInterface()->Run(); }

void CDatagramBridge::Start() { StartThread(false); }
void CDatagramBridge::StartStepping() { StartThread(true); }
bool CDatagramBridge::CommPass() { return StepThread(); }
void CDatagramBridge::Stop() { StopThread(); }

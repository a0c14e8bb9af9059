/*
 * Copies and frees queued commands so that each one owns its own message, which lets a resend
 * outlive the command it was copied from.
 */
#include "drivers/infrastructure_drv/devicenetworkcmd.h"

#include "drivers/infrastructure_drv/devicenetworkmsg.h"

namespace {
CDeviceNetworkMsg* CloneOf(const CDeviceNetworkMsg* msg) { return msg ? msg->Clone() : nullptr; }
}  // namespace

CDeviceNetworkCmd::CDeviceNetworkCmd(CDeviceNetworkMsg* msg, int targetState) : m_pMsg(msg), m_nTargetState(targetState) {}

// The key is left out of the list and so starts at its default, 0.
CDeviceNetworkCmd::CDeviceNetworkCmd(const CDeviceNetworkCmd& other)
    : m_pMsg(CloneOf(other.m_pMsg)), m_nTargetState(other.m_nTargetState), m_nRetryCount(other.m_nRetryCount) {}

CDeviceNetworkCmd::~CDeviceNetworkCmd() { delete m_pMsg; }

CDeviceNetworkCmd& CDeviceNetworkCmd::operator=(const CDeviceNetworkCmd& other) {
    if (this == &other) return *this;
    // Cloned before the delete, so a Clone that throws leaves this command as it was.
    CDeviceNetworkMsg* msg = CloneOf(other.m_pMsg);
    delete m_pMsg;
    m_pMsg = msg;
    m_nTargetState = other.m_nTargetState;
    m_nRetryCount = other.m_nRetryCount;
    return *this;
}

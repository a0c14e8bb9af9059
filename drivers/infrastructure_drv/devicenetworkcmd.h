#pragma once

class CDeviceNetworkMsg;

// One queued command: the message it sends and the protocol state to enter once it has gone out.
// A resend is a copy with the retry count raised; keys group commands for removal together.
class CDeviceNetworkCmd {
public:
    // Takes ownership of the message.
    CDeviceNetworkCmd(CDeviceNetworkMsg* msg, int targetState);
    // Clones the message; target state and retry count are copied, the key is not.
    CDeviceNetworkCmd(const CDeviceNetworkCmd& other);
    virtual ~CDeviceNetworkCmd();
    // Clones the message in place of the owned one; the key stays.
    virtual CDeviceNetworkCmd& operator=(const CDeviceNetworkCmd& other);

    CDeviceNetworkMsg* Message() const { return m_pMsg; }
    int TargetState() const { return m_nTargetState; }
    int RetryCount() const { return m_nRetryCount; }
    void SetRetryCount(int count) { m_nRetryCount = count; }
    int Key() const { return m_nKey; }
    void SetKey(int key) { m_nKey = key; }

private:
    CDeviceNetworkMsg* m_pMsg;
    int m_nTargetState;
    int m_nRetryCount = 0;
    int m_nKey = 0;
};

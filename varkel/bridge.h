#pragma once
#include <atomic>
#include <cstdint>

class CDeviceInterface;

// One link of the house as the core runs it: the bridge between a link object and its port, with
// the comm thread's connection state and statistics. Clients reach their link through it.
class CBridge {
public:
    static constexpr int kNotResponding = 1;
    static constexpr int kConnected = 2;

    struct Statistics {
        int nConnectionAttempts = 0;
        int nConnectionFailures = 0;
        int nReceives = 0;
        int nBytesReceived = 0;
        int nSends = 0;
        int nBytesSent = 0;
        int nSendErrors = 0;
    };

    CBridge(int bridgeId, int interfaceType, CDeviceInterface* link);
    virtual ~CBridge() = default;
    CBridge(const CBridge&) = delete;
    CBridge& operator=(const CBridge&) = delete;

    int BridgeID() const { return m_nBridgeID; }
    int InterfaceType() const { return m_nInterfaceType; }
    CDeviceInterface* DeviceInterface() const { return m_pLink; }

    int ConnectionState() const { return m_nConnectionState.load(); }
    void SetConnectionState(int state) { m_nConnectionState.store(state); }
    void AddNConnectionAttempts(int n = 1) { m_nConnectionAttempts += n; }
    void AddNConnectionFailures(int n = 1) { m_nConnectionFailures += n; }
    void AddNReceives(int n = 1) { m_nReceives += n; }
    void AddNBytesReceived(int n) { m_nBytesReceived += n; }
    void AddNSends(int n = 1) { m_nSends += n; }
    void AddNBytesSent(int n) { m_nBytesSent += n; }
    void AddNSendErrors(int n = 1) { m_nSendErrors += n; }
    Statistics GetStatistics() const;

    // The port through the comm thread: nonzero when every byte went out.
    virtual int Write(const void* bytes, int n) = 0;
    virtual int PortOpen() const = 0;
    // Reads that wait on the process clock; a link without a readable port reads nothing.
    virtual int Read(void*, int, std::uint32_t) { return 0; }

    // The core's side. Real mode: the bridge's own thread runs until Stop. Step mode: each
    // CommPass is one pass of the link's work, run or let run by the caller.
    virtual void Start() = 0;
    virtual void StartStepping() = 0;
    virtual bool CommPass() = 0;
    virtual void Stop() = 0;

private:
    int m_nBridgeID;
    int m_nInterfaceType;
    CDeviceInterface* m_pLink;
    std::atomic<int> m_nConnectionState{0};
    std::atomic<int> m_nConnectionAttempts{0}, m_nConnectionFailures{0}, m_nReceives{0},
        m_nBytesReceived{0}, m_nSends{0}, m_nBytesSent{0}, m_nSendErrors{0};
};

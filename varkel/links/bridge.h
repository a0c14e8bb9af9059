#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "varkel/links/generalcommthread.h"
#include "varkel/links/serialcode.h"

class CDeviceInterface;

// One link of the house as the core runs it: the bridge between a link object and its port, with
// the comm thread's connection state and statistics. Clients reach their link through it.
class CBridge : public CGeneralCommThread {
public:
    CBridge(int bridgeId, int interfaceType, CDeviceInterface* link);
    ~CBridge() override = default;
    CBridge(const CBridge&) = delete;
    CBridge& operator=(const CBridge&) = delete;

    int BridgeID() const { return m_nBridgeID; }
    int InterfaceType() const { return m_nInterfaceType; }
    CDeviceInterface* DeviceInterface() const { return m_pLink; }

    // The port through the comm thread: nonzero when every byte went out.
    virtual int Write(const void* bytes, int n) = 0;
    virtual int PortOpen() const = 0;
    // Reads that wait on the process clock (negative when the port failed); a link without a
    // readable port reads nothing.
    virtual int Read(void*, int, std::uint32_t) { return 0; }
    // The port's modem lines: CTS read into *cts, and the output line (RTS) set to 0 or 1;
    // nonzero on success. A link without them fails both.
    virtual int GetCTS(int*) { return 0; }
    virtual int SetOutputLine(int) { return 0; }

    // The bridge takes the code and sends it on its next comm pass, before the link's own queue.
    void PushCommand(CSerialCode* code);
    // Writes every pushed code; the comm pass calls it.
    void SendPushedCommands();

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
    std::mutex m_pushedLock;
    std::deque<std::unique_ptr<CSerialCode>> m_pushed;
};

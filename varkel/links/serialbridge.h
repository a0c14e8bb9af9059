#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "platform/serialport.h"
#include "varkel/links/bridge.h"
#include "varkel/house/house.h"
#include "varkel/runtime/qmtimer.h"

// A link on a serial port. Its comm pass reads what arrived into ProcessIncomingData, asks
// ProcessStatusQuery once every status-query period of the link, then sends one command when
// HasCommand says so. A port that cannot be opened is tried again every 5 s.
//
// Between passes the thread sleeps until input arrives, a command is queued (CCommWake) or its
// next status query is due. For the time steps of its driver's exchange that nothing announces
// (the gaps between commands, the reply time-outs) it also looks again kBusyWaitMs after a pass
// that moved bytes, and then after twice as long each time nothing happened, up to
// kQuietWaitMs: a step due t after the last activity is taken by t + min(t, kQuietWaitMs), and
// an idle link wakes a few times a second, not a hundred.
class CSerialBridge : public CBridge {
public:
    static constexpr std::uint32_t kReopenMs = 5000;
    static constexpr std::uint32_t kBusyWaitMs = 10;
    static constexpr std::uint32_t kQuietWaitMs = 500;

    CSerialBridge(int bridgeId, int interfaceType, CDeviceInterface* link, const CHouseSerial& port);
    ~CSerialBridge() override;

    int Write(const void* bytes, int n) override;
    int PortOpen() const override;
    int Read(void* buffer, int n, std::uint32_t timeoutMs) override;
    int GetCTS(int* cts) override;
    int SetOutputLine(int on) override;

    void Start() override;
    void StartStepping() override {}
    bool CommPass() override;
    void Stop() override;

    // The settings the port is opened with: the link's defaults, then the house file's.
    platform::SerialSettings Settings() const;

private:
    bool OpenPort();
    void ClosePort();
    void RunThread();
    std::uint32_t WaitMs() const;

    CHouseSerial m_house;
    mutable std::recursive_mutex m_portLock;
    platform::SerialPort m_port;
    CQMTimer m_reopen;
    CQMTimer m_statusQuery;
    std::uint32_t m_nWaitMs = kBusyWaitMs;  // the next wait without news, the comm thread's
    bool m_bTried = false;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "varkel/links/commwake.h"
#include "varkel/runtime/stepgate.h"

// The comm-thread part of a link: its connection state and the statistics the configuration
// client shows. Bridges are comm threads; drivers count what they see on them. A component that
// is its own link (connection type 3) is one too: the core runs its ThreadProcedure.
class CGeneralCommThread {
public:
    static constexpr int kNotResponding = 1;
    static constexpr int kConnected = 2;
    // A network link's connection was refused or timed out; an open one broke (kLinkError).
    static constexpr int kConnectFailed = 5;
    static constexpr int kLinkError = 6;
    // A link whose own thread has its socket open and serves it.
    static constexpr int kOnline = 8;
    // The states of a component's own USB comm loop: the device would not open, a write (or the
    // device's readiness) failed, the loop ended.
    static constexpr int kOpenFailed = 4;
    static constexpr int kWriteFailed = kLinkError;
    static constexpr int kClosed = 7;

    struct Statistics {
        int nConnectionAttempts = 0;
        int nConnectionFailures = 0;
        int nReceives = 0;
        int nBytesReceived = 0;
        int nReceiveErrors = 0;
        int nSends = 0;
        int nBytesSent = 0;
        int nSendErrors = 0;
    };

    CGeneralCommThread() = default;
    virtual ~CGeneralCommThread();
    CGeneralCommThread(const CGeneralCommThread&) = delete;
    CGeneralCommThread& operator=(const CGeneralCommThread&) = delete;

    int ConnectionState() const { return m_nConnectionState.load(); }
    void SetConnectionState(int state) { m_nConnectionState.store(state); }
    void AddNConnectionAttempts(int n = 1) { m_nConnectionAttempts += n; }
    void AddNConnectionFailures(int n = 1) { m_nConnectionFailures += n; }
    void AddNReceives(int n = 1) { m_nReceives += n; }
    void AddNBytesReceived(int n) { m_nBytesReceived += n; }
    // A reply that was garbled, cut short or never came.
    void AddNReceiveErrors(int n = 1) { m_nReceiveErrors += n; }
    void AddNSends(int n = 1) { m_nSends += n; }
    void AddNBytesSent(int n) { m_nBytesSent += n; }
    void AddNSendErrors(int n = 1) { m_nSendErrors += n; }
    Statistics GetStatistics() const;

    // A component that is its own link runs ThreadProcedure on a thread the core starts here and
    // ends with StopThread; in step mode each StepThread lets it go on to its next pause.
    void StartThread(bool stepping);
    bool StepThread();
    void StopThread();
    int ShutDownFlag() const { return m_bShutDown.load() ? 1 : 0; }
    // A thread the component starts itself, named for the traces; it steps when the core does.
    // Nonzero when started (or already running).
    int StartThread(const char* name);
    // A named thread that keeps its own pace even while the core steps: a server that waits on
    // its sockets in real time and times its work by the process clock.
    int StartOwnThread(const char* name);
    // Asks the thread to end and waits up to ms for it; nonzero when it has ended (or never ran).
    // One that keeps running is reported and left to the destructor, which joins it.
    int WaitStopThread(int ms);
    int IsThreadRunning() const { return m_thread.joinable() && !m_bEnded.load() ? 1 : 0; }
    const std::string& ThreadName() const { return m_threadName; }
    // What the thread body says it is doing (the driver's own codes).
    int Status() const { return m_nStatus.load(); }
    void SetStatus(int status) { m_nStatus.store(status); }

    // The thread's wake-up: signalled when a command is queued for it (CCommWake::CommandQueued).
    CCommWake& CommWake() { return m_wake; }

protected:
    virtual int ThreadProcedure() { return 0; }

private:
    void AskToStop();

    std::atomic<bool> m_bShutDown{false};
    bool m_bStepping = false;
    CStepGate m_gate;
    CCommWake m_wake;
    std::thread m_thread;
    std::string m_threadName;
    std::atomic<bool> m_bEnded{false};
    std::mutex m_endMutex;
    std::condition_variable m_endChanged;
    std::atomic<int> m_nStatus{0};

    std::atomic<int> m_nConnectionState{0};
    std::atomic<int> m_nConnectionAttempts{0}, m_nConnectionFailures{0}, m_nReceives{0},
        m_nBytesReceived{0}, m_nReceiveErrors{0}, m_nSends{0}, m_nBytesSent{0}, m_nSendErrors{0};
};

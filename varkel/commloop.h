#pragma once
#include <cstdint>
#include <thread>

#include "varkel/stepgate.h"

class CGeneralCommThread;

// Runs a comm thread's Run on a thread of its own. Real mode: until Stop sets the shut-down flag.
// Step mode: the thread parks at each of its pauses and each CommPass lets it go on to the next.
class CCommLoop {
public:
    static constexpr std::uint32_t kStepWaitMs = 5000;

    explicit CCommLoop(CGeneralCommThread& comm) : m_comm(comm) {}
    ~CCommLoop() { Stop(); }
    CCommLoop(const CCommLoop&) = delete;
    CCommLoop& operator=(const CCommLoop&) = delete;

    CGeneralCommThread& Comm() const { return m_comm; }
    bool Stepping() const { return m_bStepping; }
    void Start() { Run(false); }
    void StartStepping() { Run(true); }
    // False when not stepping, or when the thread did not pause again within kStepWaitMs of real
    // time.
    bool CommPass();
    void Stop();

private:
    void Run(bool stepping);

    CGeneralCommThread& m_comm;
    CStepGate m_gate;
    bool m_bStepping = false;
    std::thread m_thread;
};

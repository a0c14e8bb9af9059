#include "varkel/commloop.h"

#include "varkel/generalcommthread.h"

void CCommLoop::Run(bool stepping) {
    if (m_thread.joinable()) return;
    m_bStepping = stepping;
    m_comm.SetShutDownFlag(0);
    m_thread = std::thread([this, stepping] {
        if (stepping) {
            m_gate.Attach();
            m_gate.Park();
        }
        m_comm.Run();
        m_gate.Finish();
    });
}

bool CCommLoop::CommPass() { return m_bStepping && m_thread.joinable() && m_gate.Step(kStepWaitMs); }

void CCommLoop::Stop() {
    m_comm.SetShutDownFlag(1);
    m_gate.Release();
    if (m_thread.joinable()) m_thread.join();
}

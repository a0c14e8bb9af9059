#include "varkel/links/generalcommthread.h"
#include "varkel/system/system.h"

namespace {
constexpr std::uint32_t kStepWaitMs = 5000;
}

CGeneralCommThread::~CGeneralCommThread() { StopThread(); }

void CGeneralCommThread::StartThread(bool stepping) {
    if (m_thread.joinable()) return;
    m_bStepping = stepping;
    m_bShutDown = false;
    m_thread = std::thread([this, stepping] {
        if (stepping) {
            m_gate.Attach();
            m_gate.Park();
        } else {
            CCommWake::SetCurrent(&m_wake);
        }
        ThreadProcedure();
        m_gate.Finish();
    });
}

bool CGeneralCommThread::StepThread() {
    if (!m_bStepping || !m_thread.joinable()) return false;
    if (!m_gate.Step(kStepWaitMs)) {
        CSystem::Report("comm thread: it did not pause within %u ms", kStepWaitMs);
        return false;
    }
    return true;
}

void CGeneralCommThread::StopThread() {
    m_bShutDown = true;
    m_gate.Release();
    m_wake.Signal();
    if (m_thread.joinable()) m_thread.join();
}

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
    m_ended.Reset();
    m_thread = std::thread([this, stepping] {
        if (stepping) {
            m_gate.Attach();
            m_gate.Park();
        } else {
            CCommWake::SetCurrent(&m_wake);
        }
        ThreadProcedure();
        m_gate.Finish();
        m_ended.Set();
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

void CGeneralCommThread::AskToStop() {
    m_bShutDown = true;
    m_gate.Release();
    m_wake.Signal();
}

void CGeneralCommThread::StopThread() {
    AskToStop();
    if (m_thread.joinable()) m_thread.join();
}

int CGeneralCommThread::WaitStopThread(std::uint32_t ms) {
    if (!m_thread.joinable()) return 1;
    AskToStop();
    const bool ended = m_ended.Wait(ms);
    if (!ended) CSystem::Report("comm thread: it did not stop within %u ms; still waiting for it", ms);
    m_thread.join();
    return ended ? 1 : 0;
}

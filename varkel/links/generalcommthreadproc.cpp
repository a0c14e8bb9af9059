#include "varkel/links/generalcommthread.h"

#include <chrono>

#include "varkel/system/system.h"

namespace {
constexpr std::uint32_t kStepWaitMs = 5000;
}

CGeneralCommThread::~CGeneralCommThread() { StopThread(); }

void CGeneralCommThread::StartThread(bool stepping) {
    if (m_thread.joinable()) return;
    m_bStepping = stepping;
    m_bShutDown = false;
    m_bEnded = false;
    m_thread = std::thread([this, stepping] {
        if (stepping) {
            m_gate.Attach();
            m_gate.Park();
        } else {
            CCommWake::SetCurrent(&m_wake);
        }
        ThreadProcedure();
        m_gate.Finish();
        std::lock_guard<std::mutex> lock(m_endMutex);
        m_bEnded = true;
        m_endChanged.notify_all();
    });
}

int CGeneralCommThread::StartThread(const char* name) {
    if (m_thread.joinable() && !m_bEnded) return 1;
    if (m_thread.joinable()) m_thread.join();
    m_threadName = name ? name : "";
    CSystem* system = CSystem::Instance();
    StartThread(system && system->IsStepping());
    return 1;
}

int CGeneralCommThread::StartOwnThread(const char* name) {
    if (m_thread.joinable() && !m_bEnded) return 1;
    if (m_thread.joinable()) m_thread.join();
    m_threadName = name ? name : "";
    StartThread(false);
    return 1;
}

int CGeneralCommThread::WaitStopThread(int ms) {
    AskToStop();
    if (!m_thread.joinable()) return 1;
    {
        std::unique_lock<std::mutex> lock(m_endMutex);
        // Real time: the thread ends on its own pace, whatever the process clock shows.
        if (!m_endChanged.wait_for(lock, std::chrono::milliseconds(ms < 0 ? 0 : ms), [this] { return m_bEnded.load(); })) {
            CSystem::Report("thread \"%s\" did not end within %d ms", m_threadName.c_str(), ms);
            return 0;
        }
    }
    m_thread.join();
    return 1;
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

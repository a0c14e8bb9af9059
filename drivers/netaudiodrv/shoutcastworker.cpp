#include "drivers/netaudiodrv/shoutcastworker.h"

#include <algorithm>

#include "drivers/netaudiodrv/shoutcastservice.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmthread.h"

CShoutcastWorkerThread::~CShoutcastWorkerThread() { Stop(); }

void CShoutcastWorkerThread::Queue(CShoutcastData* node) {
    if (std::find(m_queue.begin(), m_queue.end(), node) == m_queue.end()) m_queue.push_back(node);
    if (m_bRunning.load() || m_bStop.load()) return;
    // The running flag drops under the lock with the queue empty, so a thread that has run dry
    // takes nothing more and is done.
    Join();
    m_bRunning = true;
    m_pThread = QMCreateThread(&CShoutcastWorkerThread::Run, this, "DDX SHOUTCAST");
    if (!m_pThread) m_bRunning = false;
}

std::vector<CShoutcastData*> CShoutcastWorkerThread::TakeFinished() {
    std::vector<CShoutcastData*> taken;
    taken.swap(m_finished);
    return taken;
}

void CShoutcastWorkerThread::Stop() {
    m_bStop = true;
    Join();
}

void CShoutcastWorkerThread::Join() {
    if (!m_pThread) return;
    QMJoinThread(m_pThread);
    m_pThread = nullptr;
}

int CShoutcastWorkerThread::Run(void* argument) {
    static_cast<CShoutcastWorkerThread*>(argument)->Work();
    return 0;
}

void CShoutcastWorkerThread::Work() {
    CQMCritical& lock = m_pService->Lock();
    for (;;) {
        lock.QMLock(__FILE__, __LINE__);
        if (m_queue.empty() || m_bStop.load()) {
            m_bRunning = false;
            lock.QMUnlock();
            return;
        }
        CShoutcastData* node = m_queue.front();
        m_queue.pop_front();
        lock.QMUnlock();
        for (int attempt = 0; attempt < kAttempts && !m_bStop.load(); ++attempt) {
            if (m_pService->FetchNode(node)) {
                m_pService->Trace("Exchange Success");
                break;
            }
            m_pService->Trace("Exchange Failed");
        }
        lock.QMLock(__FILE__, __LINE__);
        m_finished.push_back(node);
        lock.QMUnlock();
    }
}

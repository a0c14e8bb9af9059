#include "varkel/links/commwake.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "common/qmtime.h"
#include "platform/clock.h"
#include "varkel/runtime/idlewake.h"

namespace {

std::mutex& ListLock() {
    static std::mutex lock;
    return lock;
}

std::vector<CCommWake*>& Wakes() {
    static std::vector<CCommWake*> wakes;
    return wakes;
}

thread_local CCommWake* t_pCurrent = nullptr;

}  // namespace

CCommWake::CCommWake() {
    m_wait.AddLevel(m_event.Fd());
    std::lock_guard<std::mutex> lock(ListLock());
    Wakes().push_back(this);
}

CCommWake::~CCommWake() {
    std::lock_guard<std::mutex> lock(ListLock());
    std::erase(Wakes(), this);
}

void CCommWake::SetCurrent(CCommWake* wake) { t_pCurrent = wake; }

void CCommWake::LoopPause(std::uint32_t ms) {
    if (t_pCurrent)
        t_pCurrent->Pause(ms);
    else
        QMSleep(ms);
}

void CCommWake::Pause(std::uint32_t ms) {
    // A fake clock's time passes at once, as its Sleep does; only a real one is waited on.
    if (dynamic_cast<platform::FakeClock*>(&platform::CurrentClock()))
        platform::Sleep(ms);
    else if (m_wait.Wait(ms) == platform::ReadyWait::Heard::kInput)
        CIdleWake::Signal();  // new bytes, which the idle pass may have to answer
    Clear();
}

void CCommWake::CommandQueued() {
    if (t_pCurrent) {
        t_pCurrent->Signal();
        return;
    }
    std::lock_guard<std::mutex> lock(ListLock());
    for (CCommWake* wake : Wakes()) wake->Signal();
}

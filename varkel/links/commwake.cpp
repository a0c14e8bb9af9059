#include "varkel/links/commwake.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "common/qmtime.h"
#include "platform/clock.h"
#include "platform/waitguard.h"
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

constexpr std::uint32_t kFakeSliceMs = 5;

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
    // A fake clock moves without waking anyone: its pause looks at it in short real slices, and
    // ends when the test has moved it past the end or, as a real one does, when something is heard.
    const bool fake = dynamic_cast<platform::FakeClock*>(&platform::CurrentClock()) != nullptr;
    const std::uint32_t start = platform::TickCount();
    const platform::WaitGuard guard("comm thread pause");
    platform::ReadyWait::Heard heard;
    do {
        guard.Check();
        heard = m_wait.Wait(fake ? std::min(ms, kFakeSliceMs) : ms);
    } while (fake && heard == platform::ReadyWait::Heard::kNothing && platform::TickCount() - start < ms);
    if (heard == platform::ReadyWait::Heard::kInput) CIdleWake::Signal();  // new bytes, which the idle pass may have to answer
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

#include "platform/screenpower.h"

#include <chrono>

namespace platform {

ScreenPower::ScreenPower()
    : m_pOff(NamedEvent::Create("QMSignalOff", EventReset::Manual, false)),
      m_pOn(NamedEvent::Create("QMSignalOn", EventReset::Manual, false)),
      m_pLit(NamedEvent::Create("QMScreenIsOn", EventReset::Manual, true)) {
    m_pLit->Set();
    m_thread = std::thread([this] { Follow(); });
}

ScreenPower::~ScreenPower() {
    m_bStop = true;
    m_thread.join();
}

// Real time, not the process clock: the driver is another program's.
void ScreenPower::Follow() {
    while (!m_bStop) {
        if (m_pOff->IsSet()) {
            m_pOff->Reset();
            m_pLit->Reset();
        }
        if (m_pOn->IsSet()) {
            m_pOn->Reset();
            m_pLit->Set();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace platform

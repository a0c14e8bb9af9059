#pragma once
#include <atomic>
#include <memory>
#include <thread>

#include "platform/namedevent.h"

namespace platform {

// The backlight part of the panel's display driver: it owns "QMSignalOff", "QMSignalOn" and
// "QMScreenIsOn", keeps "QMScreenIsOn" set while the screen is lit, clears it when told
// "QMSignalOff" and sets it again on "QMSignalOn". Its thread follows the signals.
class ScreenPower {
public:
    ScreenPower();
    ~ScreenPower();
    ScreenPower(const ScreenPower&) = delete;
    ScreenPower& operator=(const ScreenPower&) = delete;

    bool IsLit() const { return m_pLit->IsSet(); }

private:
    void Follow();

    std::unique_ptr<NamedEvent> m_pOff;
    std::unique_ptr<NamedEvent> m_pOn;
    std::unique_ptr<NamedEvent> m_pLit;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

}  // namespace platform

#pragma once
#include <atomic>

#include "drivers/korbixdrv/ukowindow.h"
#include "varkel/runtime/objectsink.h"

class CAudioSystem;
class CAudioZone;
class CUKOMP3Window;
class CUKOQMPage;

// The media page's area for a music source of the controller: "Waiting for Media" while the
// source has nothing ready, its now-playing stack otherwise, switched as the zone changes (at the
// keypad's next tick: the zone tells its sinks from its controller's thread).
class CUKOMP3ContainerWindow : public CUKOWindow, public CObjectSink {
public:
    CUKOMP3ContainerWindow(CUKOQM* keypad, const CQMRect& rect, CAudioSystem* system, CUKOQMPage* mediaPage, const CQMString& name);
    ~CUKOMP3ContainerWindow() override;

    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags) override;
    void Tick() override;
    // The window for the source's mode now: 0 when a window was replaced (the keypad is drawn
    // again), else 1.
    int Update();

    CUKOMP3Window* Music() const { return m_pMusic; }
    CUKOTextWindow* Waiting() const { return m_pWaiting; }

private:
    CUKOMP3Window* m_pMusic = nullptr;
    CUKOTextWindow* m_pWaiting = nullptr;
    CAudioSystem* m_pSystem;
    CUKOQMPage* m_pMediaPage;
    CQMString m_name;
    CAudioZone* m_pZone = nullptr;
    std::atomic<bool> m_bUpdateDue{false};
};

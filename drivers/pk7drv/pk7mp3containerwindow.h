#pragma once
#include "drivers/pk7drv/pk7window.h"
#include "varkel/runtime/objectsink.h"

class CAudioSystem;
class CAudioZone;
class CPK7MP3Window;

// The media page's client area for a music source of the controller: "Waiting for Media" while
// the source has nothing ready, its now-playing stack otherwise, switched as the zone changes.
class CPK7MP3ContainerWindow : public CPK7Window, public CObjectSink {
public:
    // The source's mode while it has no media ready.
    static constexpr int kNoMedia = 3002;

    CPK7MP3ContainerWindow(CPK7BaseWindow* page, const CQMRect& rect, CAudioSystem* system, const CQMString& sourceName);
    ~CPK7MP3ContainerWindow() override;

    using CObjectSink::NotifyState;
    // 0 when a window was replaced (the whole remote is drawn again), else 1.
    int NotifyState(int sender, int flags) override;

    CPK7MP3Window* Music() const { return m_pMusic; }
    CPK7TextWindow* Waiting() const { return m_pWaiting; }

private:
    CPK7MP3Window* m_pMusic = nullptr;
    CPK7TextWindow* m_pWaiting = nullptr;
    CAudioSystem* m_pSystem;
    CQMString m_name;
    CAudioZone* m_pZone = nullptr;
};

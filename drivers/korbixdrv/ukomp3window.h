#pragma once
#include <memory>

#include "drivers/korbixdrv/ukostackwindow.h"

class CAudioSystem;
class CUKOQMPage;
class CUKOServerClient;

// A music source on a keypad: the now-playing view, or, after its Music button, the source's
// library lists stacked over it, which the page's back button leaves level by level.
class CUKOMP3Window : public CUKOStackWindow {
public:
    CUKOMP3Window(CUKOQM* keypad, const CQMRect& rect, CAudioSystem* system, CUKOQMPage* mediaPage, const CQMString& name);
    ~CUKOMP3Window() override;

    std::unique_ptr<CUKOWindow> CreateRoot() override;
    bool OnCommand(int id, bool pressed) override;
    int OnKey(int key) override;

    bool LibraryOpen() const { return m_pClient != nullptr; }

private:
    void OpenLibrary();
    // Back at the now-playing view the lists are gone, and the library's client with them.
    void CloseLibraryWhenLeft();

    CAudioSystem* m_pSystem;
    CUKOQMPage* m_pMediaPage;
    // While the library is open; its lists are its sinks and go first.
    std::unique_ptr<CUKOServerClient> m_pClient;
};

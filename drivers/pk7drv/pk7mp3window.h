#pragma once
#include <memory>

#include "drivers/pk7drv/pk7stackwindow.h"
#include "varkel/runtime/qmtimer.h"

class CAudioSystem;
class CPK7HighlightWindow;
class CPK7ServerClient;

// A music source on the remote: the now-playing screen with the Music, Repeat and Random keys
// on the bar, or, after the Music key, the source's library lists stacked over it.
class CPK7MP3Window : public CPK7StackWindow {
public:
    static constexpr std::uint32_t kToggleRefreshMs = 500;

    CPK7MP3Window(CPK7BaseWindow* page, const CQMRect& rect, CAudioSystem* system, const CQMString& name);
    ~CPK7MP3Window() override;

    void Tick() override;
    bool OnKeyDown(int code) override;
    std::unique_ptr<CPK7Window> CreateRoot() override;

    bool LibraryOpen() const { return m_pClient != nullptr; }
    CPK7HighlightWindow* RepeatButton() const { return m_pRepeat; }
    CPK7HighlightWindow* RandomButton() const { return m_pRandom; }
    CPK7HighlightWindow* MusicButton() const { return m_pMusic; }

private:
    void CreateButtons();
    void DeleteButtons();
    void UpdateToggles(bool redraw);
    CPK7HighlightWindow* AddBarButton(const CQMRect& rect, const CQMString& text);
    void ShowNowPlayingBar();
    void OpenLibrary();

    CAudioSystem* m_pSystem;
    CPK7HighlightWindow* m_pRepeat = nullptr;
    CPK7HighlightWindow* m_pRandom = nullptr;
    CPK7HighlightWindow* m_pMusic = nullptr;
    int m_nRepeatShown = -1;
    int m_nRandomShown = -1;
    CQMTimer m_refreshTimer;
    // While the library is open; its lists are its sinks and go first.
    std::unique_ptr<CPK7ServerClient> m_pClient;
};

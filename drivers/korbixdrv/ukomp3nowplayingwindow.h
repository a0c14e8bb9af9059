#pragma once
#include <mutex>
#include <optional>

#include "drivers/korbixdrv/ukowindow.h"
#include "varkel/audio/playlistsink.h"

class CAudioSystem;
class CUKOButton;
class CUKOProgress;
class CUKOQMPage;
class CUKOTextWindow;

// What a music source plays on a keypad: three lines of text and the progress as the audio
// system reports them (shown at the keypad's next tick, as the system reports from its own
// thread), over a bar of the previous, play and next buttons and the Music button.
class CUKOMP3NowPlayingWindow : public CUKOWindow, public CPlaylistSink {
public:
    static constexpr int kPlayCommand = 1002;
    static constexpr int kMusicCommand = 1003;

    // The transport buttons' commands go to the media page, the Music button's to the stack.
    CUKOMP3NowPlayingWindow(CUKOQM* keypad, const CQMRect& rect, CAudioSystem* system, CUKOQMPage* mediaPage, CUKOWindow* stack);
    ~CUKOMP3NowPlayingWindow() override;

    void Tick() override;
    bool OnCommand(int id, bool pressed) override;
    void OnLine1(const CQMString& text) override { SetLine(0, text); }
    void OnLine2(const CQMString& text) override { SetLine(1, text); }
    void OnLine3(const CQMString& text) override { SetLine(2, text); }
    void OnProgress(int percent) override;
    void OnPlayState(int playing) override;
    void OnClear() override;

    CUKOTextWindow* Line(int i) const { return m_pLines[i]; }
    CUKOProgress* Progress() const { return m_pProgress; }
    CUKOButton* PlayButton() const { return m_pPlay; }

private:
    void SetLine(int i, const CQMString& text);
    // What was reported since, shown.
    void ShowReported(bool redraw);

    CAudioSystem* m_pSystem;
    CUKOTextWindow* m_pLines[3] = {};
    CUKOProgress* m_pProgress = nullptr;
    CUKOButton* m_pPlay = nullptr;
    // Reported and not shown yet.
    std::mutex m_reportLock;
    std::optional<CQMString> m_reportedLines[3];
    std::optional<int> m_reportedProgress;
    std::optional<int> m_reportedPlaying;
};

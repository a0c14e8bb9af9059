#pragma once
#include "brevant/ui/qmwindow.h"

class CMainWnd;

// The full-screen window of the screen-saver state. It lies over the whole main window, draws
// the page background and keeps a clock strip along its bottom edge: only that strip is
// repainted while it runs.
class CScreenSaver : public CQMWindow {
public:
    static constexpr int kClockStripHeight = 60;

    explicit CScreenSaver(CMainWnd* mainWnd);

    // One step of the main loop while it runs.
    void IdleStep() {}
    // It is about to go: nothing is left running.
    void Finish() {}
    // Pen input while it runs: 1 when its own controls took it (it has none yet).
    int OfferPenDown(int, int) { return 0; }
    int OfferPenUp(int, int) { return 0; }
    void ResetSlideTimer() {}
    // The part of a screen rectangle that still needs repainting while it runs; empty when none.
    CQMRect ClipToClockStrip(const CQMRect& rect) const;
    void OnCommand(int) {}

    void Draw(CQMDC* dc) override;
};

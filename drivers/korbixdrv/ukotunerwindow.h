#pragma once
#include <memory>

#include "drivers/korbixdrv/ukostackwindow.h"

class CAudioTuner;

// A tuner on the keypad's media page: its now-playing view, or in its place its favourites or
// its satellite genres (with the stations of one pushed over them), which the page's back
// button closes.
class CUKOTunerWindow : public CUKOStackWindow {
public:
    CUKOTunerWindow(CUKOQM* keypad, const CQMRect& rect, CAudioTuner* tuner, const CQMString& title);

    std::unique_ptr<CUKOWindow> CreateRoot() override;
    bool OnCommand(int id, bool pressed) override;

private:
    void OpenSubView(const CQMString& title, int line, std::unique_ptr<CUKOWindow> view);

    CAudioTuner* m_pTuner;
};

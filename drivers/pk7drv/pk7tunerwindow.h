#pragma once
#include <memory>

#include "drivers/pk7drv/pk7stackwindow.h"

class CAudioTuner;

// A tuner on the media page: its now-playing view, or over it (the middle key) its favourites,
// or (Browse Stations) its satellite genres with the stations of one pushed over them; the left
// key goes back to the now-playing view.
class CPK7TunerWindow : public CPK7StackWindow {
public:
    CPK7TunerWindow(CPK7BaseWindow* page, const CQMRect& rect, CAudioTuner* tuner, const CQMString& title);

    std::unique_ptr<CPK7Window> CreateRoot() override;
    bool OnKeyDown(int code) override;
    bool OnCommand(int id, int down) override;

    // The favourites or genre list shown over the now-playing view, or null.
    CPK7Window* SubView() const { return m_pSubView; }

private:
    void OpenSubView(std::unique_ptr<CPK7Window> view);

    CAudioTuner* m_pTuner;
    CPK7Window* m_pSubView = nullptr;
};

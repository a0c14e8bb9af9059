#pragma once
#include <memory>

#include "brevant/ui/qmwindow.h"

class CBusySpinner;

// The "Connecting, Please Wait..." notice that the main window shows while it connects: the
// text beside a busy spinner, centred in the window. The spinner draws over the main window's
// modal layer, as which this notice is shown.
class CConnectingWnd : public CQMWindow {
public:
    static constexpr int kFontSize = 42;
    static constexpr int kSpinnerSize = 52;
    static constexpr int kGap = 32;
    static constexpr int kSpinnerLevel = 10;

    CConnectingWnd(CQMWindow* parent, const CQMRect& rect);
    ~CConnectingWnd() override;

    // Turns the spinner, then the base pass; busy while it turns.
    int OnIdle(int busy) override;
    CBusySpinner* GetSpinner() const { return m_pSpinner.get(); }

private:
    std::unique_ptr<CBusySpinner> m_pSpinner;
};

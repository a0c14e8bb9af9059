#pragma once
#include <cstdint>

#include "brevant/ui/qmpushbutton.h"
#include "common/messagesink.h"

// A button of a downloaded page layout standing for one house mode: touched, it asks the
// controller for that mode; it shows the controller's mode as its selection (blinking while the
// controller reports the mode with a second value).
class CHouseModeButton : public CQMPushButton, public CMessageSink {
public:
    // Zero font size and face colour keep the button's own.
    CHouseModeButton(CQMWindow* parent, const CQMRect& rect, const CQMString& text, int fontSize, COLORREF textColour,
                     COLORREF faceColour, int mode);
    ~CHouseModeButton() override;

    void OnMessage(CQMMSG* record) override;
    CQMWindow* SendCommand(int command) override;

    int GetMode() const { return m_nMode; }

private:
    int m_nMode;
};

#pragma once
#include <cstdint>

#include "brevant/ui/qmpushbutton.h"
#include "common/messagesink.h"

// Layout control 125: a selectable button bound to one on/off state of a controller object. It
// asks for the state when built and shows it selected; a tap flips it at once and reports the
// new state with the layout host's context; the controller's state records set it, so a refused
// change comes back as the old state.
class CLayoutToggleButton : public CQMPushButton, public CMessageSink {
public:
    static constexpr std::int16_t kMsgStateRequest = 4624;
    static constexpr std::int16_t kMsgState = 4625;
    static constexpr std::int16_t kMsgToggle = 119;

    // A symbol (a transport symbol number) is shown instead of the caption; 0 for none.
    CLayoutToggleButton(CQMWindow* parent, const CQMRect& rect, int symbol, const CQMString& caption, int fontSize,
                        COLORREF textColor, COLORREF faceColor, int controlID, int context);
    ~CLayoutToggleButton() override;

    int OnPenUp(int x, int y, int keyState) override;
    void OnMessage(CQMMSG* record) override;

    int GetControlID() const { return m_nControlID; }

private:
    void ShowState(int on);

    int m_nContext;
    int m_nControlID;
};

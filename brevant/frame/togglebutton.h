#pragma once
#include "brevant/frame/commandbutton.h"

// A home layout button that reports both its press and its release: type 150 as record 10090
// {0, id, 1 | 0}, type 174 as record 15074 {id, 1 | 0}.
class CToggleButton : public CCommandButton {
public:
    static constexpr int kTypeMomentary = 150;
    static constexpr int kTypeSwitch = 174;
    static constexpr std::int16_t kMsgMomentary = 10090;
    static constexpr std::int16_t kMsgSwitch = 15074;
    static constexpr int kPressed = 1000;
    static constexpr int kReleased = 1001;

    CToggleButton(CQMWindow* parent, const CQMRect& rect, const CQMString& caption, int fontSize, int iconSelector,
                  COLORREF textColour, COLORREF faceColour, const CQMString& iconName, int controlId,
                  int controlType);

    // Only the press and the release mean anything; they go nowhere else.
    CQMWindow* SendCommand(int id) override;
};

/*
 * Reports a button's press and release as records: the constructor gives the base class one
 * command for each, and SendCommand turns the arriving command into a state of 1 or 0.
 */
#include "brevant/frame/togglebutton.h"

CToggleButton::CToggleButton(CQMWindow* parent, const CQMRect& rect, const CQMString& caption, int fontSize,
                             int iconSelector, COLORREF textColour, COLORREF faceColour, const CQMString& iconName,
                             int controlId, int controlType)
    : CCommandButton(parent, rect, caption, fontSize, iconSelector, textColour, faceColour, iconName, controlId,
                     controlType) {
    SetCommands(kPressed, kReleased);
}

CQMWindow* CToggleButton::SendCommand(int id) {
    if (id != kPressed && id != kReleased) return this;
    const int state = id == kPressed ? 1 : 0;
    // Any other control type sends nothing.
    if (m_nControlType == kTypeMomentary) SendRecord(kMsgMomentary, {0, m_nControlId, state});
    if (m_nControlType == kTypeSwitch) SendRecord(kMsgSwitch, {m_nControlId, state});
    return this;
}

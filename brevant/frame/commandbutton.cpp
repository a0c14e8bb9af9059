/*
 * Sets up a button's look from its constructor arguments and turns a press into a record for the
 * controller.
 */
#include "brevant/frame/commandbutton.h"

#include "common/serversend.h"

CCommandButton::CCommandButton(CQMWindow* parent, const CQMRect& rect, const CQMString& caption, int fontSize,
                               int iconSelector, COLORREF textColour, COLORREF faceColour, const CQMString& iconName,
                               int controlId, int controlType)
    : CQM3DButton(parent, rect, controlId), m_nControlId(controlId), m_nControlType(controlType) {
    if (fontSize) m_nFontSize = fontSize;
    if (faceColour) SetFaceColor(faceColour);
    // Set even when zero, which is black, unlike the font size and face colour above.
    m_textColor = textColour;
    if (iconSelector == 0)
        SetText(caption, 0, 0);
    else
        SetSymbolOrIcon(iconSelector, iconName);
}

CQMWindow* CCommandButton::SendCommand(int id) {
    // Other ids keep the base class's handling and send no record.
    if (id != m_nControlId) return CQM3DButton::SendCommand(id);
    SendRecord(kMsgCommand, {0, m_nControlId});
    return this;
}

void CCommandButton::SendRecord(std::int16_t messageId, std::initializer_list<int> ints) { SendInts(0, messageId, ints); }

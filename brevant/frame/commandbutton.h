#pragma once
#include <cstdint>

#include "brevant/ui/qm3dbutton.h"

// A button of the home layout that sends its control id to the controller when pressed
// (record 10023 {0, id}).
class CCommandButton : public CQM3DButton {
public:
    static constexpr std::int16_t kMsgCommand = 10023;
    static constexpr int kIconSelectorNamed = 22;

    // Icon selector 0 shows the caption; 22 the named icon; others a built-in symbol. Zero font
    // size and face colour keep the theme's.
    CCommandButton(CQMWindow* parent, const CQMRect& rect, const CQMString& caption, int fontSize, int iconSelector,
                   COLORREF textColour, COLORREF faceColour, const CQMString& iconName, int controlId,
                   int controlType);

    int GetControlId() const { return m_nControlId; }
    int GetControlType() const { return m_nControlType; }

    CQMWindow* SendCommand(int id) override;

protected:
    // Sends the record with sender 0 while the link is there.
    static void SendRecord(std::int16_t messageId, std::initializer_list<int> ints);

    int m_nControlId;
    int m_nControlType;
};

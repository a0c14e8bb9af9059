#pragma once
#include <cstdint>

#include "brevant/pages/media/controls/layoutkeycommand.h"
#include "brevant/ui/cutoutbutton.h"
#include "brevant/ui/qm3dbutton.h"

// A button of a layout that sends a key command to the device the layout stands for, as a click
// or, with style flag 0x10, as a press and a release; other commands go up the window tree.
template <class Face>
class CLayoutKeyButton : public Face {
public:
    CQMWindow* SendCommand(int id) override { return m_command.Send(id) ? this : CQMWindow::SendCommand(id); }

protected:
    CLayoutKeyButton(CQMWindow* parent, const CQMRect& rect, const CLayoutKeyCommand& command)
        : Face(parent, rect, command.controlID), m_command(command) {}

    CLayoutKeyCommand m_command;
};

// Layout control 124. The symbol (the eighth style byte) is shown instead of the caption; 22
// means the icon that the second text names.
class CLayoutCommandButton : public CLayoutKeyButton<CQM3DButton> {
public:
    CLayoutCommandButton(CQMWindow* parent, const CQMRect& rect, int symbol, const CQMString& caption, int fontSize,
                         COLORREF textColor, COLORREF faceColor, const CQMString& iconName, int styleFlags,
                         std::int16_t keyValue, int controlID, int context);
};

// The same control drawn on a direction keypad it overlaps: its face is cut out where its
// siblings lie, so that it reads as part of the pad.
class CLayoutOverlayButton : public CLayoutKeyButton<CCutoutButton> {
public:
    CLayoutOverlayButton(CQMWindow* parent, const CQMRect& rect, int symbol, const CQMString& caption, int fontSize,
                         COLORREF textColor, COLORREF faceColor, const CQMString& iconName, int styleFlags,
                         std::int16_t keyValue, int controlID, int context);
};

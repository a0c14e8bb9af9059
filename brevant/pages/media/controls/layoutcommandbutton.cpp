#include "brevant/pages/media/controls/layoutcommandbutton.h"

namespace {

// The symbol, or the caption when there is none; press and release commands in that mode.
void ShowContent(CQMButton* button, const CLayoutKeyCommand& command, int symbol, const CQMString& iconName) {
    if (symbol) button->SetSymbolOrIcon(symbol, iconName);
    if (command.IsPressAndRelease())
        button->SetCommands(CLayoutKeyCommand::kPressCommand, CLayoutKeyCommand::kReleaseCommand);
}

}  // namespace

CLayoutCommandButton::CLayoutCommandButton(CQMWindow* parent, const CQMRect& rect, int symbol,
                                           const CQMString& caption, int fontSize, COLORREF textColor,
                                           COLORREF faceColor, const CQMString& iconName, int styleFlags,
                                           std::int16_t keyValue, int controlID, int context)
    : CLayoutKeyButton(parent, rect, {context, controlID, styleFlags, keyValue}) {
    SetFaceColor(faceColor);
    SetTextColor(textColor);
    if (fontSize != 0) SetFontSize(fontSize);
    if (!symbol) SetText(caption, 0, 0);
    ShowContent(this, m_command, symbol, iconName);
}

// The overlay kind keeps its text colour and takes a face colour only when one is given.
CLayoutOverlayButton::CLayoutOverlayButton(CQMWindow* parent, const CQMRect& rect, int symbol,
                                           const CQMString& caption, int fontSize, COLORREF, COLORREF faceColor,
                                           const CQMString& iconName, int styleFlags, std::int16_t keyValue,
                                           int controlID, int context)
    : CLayoutKeyButton(parent, rect, {context, controlID, styleFlags, keyValue}) {
    if (faceColor != 0) SetFaceColor(faceColor);
    if (fontSize != 0) SetFontSize(fontSize);
    if (!symbol) m_strText = caption;
    ShowContent(this, m_command, symbol, iconName);
}

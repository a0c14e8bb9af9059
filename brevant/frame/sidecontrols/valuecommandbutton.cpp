/*
 * Dresses a push button from a control definition and, when pressed, sends a message to the server
 * instead of handing the command to its base class.
 */
#include "brevant/frame/sidecontrols/valuecommandbutton.h"

#include "brevant/core/controldef.h"
#include "common/serversend.h"

CValueCommandButton::CValueCommandButton(CQMWindow* parent, const CQMRect& rect, int layoutParameter,
                                         const CControlDef& def)
    : CQM3DButton(parent, rect, kOwnCommand), m_nDefinitionId(def.m_id), m_nLayoutParameter(layoutParameter) {
    SetText(def.m_caption, 0, 0);
    // A set theme flag leaves the theme's value in place; the definition's own value counts only
    // when the flag is clear.
    if (!(def.m_flags & CControlDef::kThemeTextColour)) SetTextColor(def.m_textColor);
    if (!(def.m_flags & CControlDef::kThemeColours)) SetFaceColor(def.m_faceColor);
    if (!(def.m_flags & CControlDef::kThemeFontSize)) SetFontSize(def.m_fontSize);
    // A variant of 0 means no symbol.
    if (def.m_variant) {
        SetSymbol(def.m_variant);
        m_nLayoutCode = static_cast<std::uint8_t>(def.m_style2);
    }
}

CQMWindow* CValueCommandButton::SendCommand(int id) {
    if (id != kOwnCommand) return CQM3DButton::SendCommand(id);
    SendInts(0, kMsgPress, {m_nLayoutParameter, m_nDefinitionId});
    return this;
}

#include "brevant/ui/keybutton.h"

CKeyButton::CKeyButton(CQMWindow* parent, const CQMRect& rect, int commandId, char16_t lower, char16_t upper)
    : CQM3DButton(parent, rect, commandId), m_lower(lower), m_upper(upper) {
    SetShift(false);
}

void CKeyButton::SetShift(bool shifted) {
    char16_t shown = shifted ? m_upper : m_lower;
    if (!shifted && shown >= u'a' && shown <= u'z') shown = static_cast<char16_t>(shown - 0x20);
    const char16_t caption[2] = {shown, 0};
    SetText(CQMString(caption), 0, 1);
}

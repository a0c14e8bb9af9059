/*
 * Sets the look once, from theme colour 37 and font metric 41; a client 100 pixels wide gives an
 * inner width of 97.
 */
#include "brevant/ui/stripbutton.h"

#include "brevant/ui/theme.h"

CStripButton::CStripButton(CQMWindow* parent, const CQMRect& rect, int commandId, CQMWindow* owner)
    : CQM3DButton(parent, rect, commandId) {
    SetOwner(owner);
    m_textColor = CTheme::CurrentColour(37);
    m_nFontSize = CTheme::CurrentMetric(41);
    SetStyle(kFlat, 1);
    SetShape(0, 0, 0);
}

CQMRect CStripButton::GetFrameInnerRect() const {
    CQMRect r = GetClientRect();
    r.x += 3;
    r.width -= 3;
    return r;
}

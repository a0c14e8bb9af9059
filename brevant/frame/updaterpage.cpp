/*
 * Sets both page colours to the same theme colour and spreads the label over the client area.
 */
#include "brevant/frame/updaterpage.h"

#include "brevant/ui/theme.h"

CUpdaterPage::CUpdaterPage(CQMWindow* parent, const CQMRect& rect) : CPageWnd(parent, rect, nullptr) {
    SetColors(CTheme::CurrentColour(2), CTheme::CurrentColour(2));
    CreateLabelAligned(GetClientRect(), CQMString("Updating System, Please Wait..."), kFontSize, 1);
}

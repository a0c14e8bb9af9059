/*
 * Lays out a translated text beside a spinner as one centred block, then advances the spinner on
 * each idle pass.
 */
#include "brevant/ui/connectingwnd.h"

#include "brevant/graphics/fontserver.h"
#include "brevant/ui/busyspinner.h"
#include "common/localstring.h"

CConnectingWnd::CConnectingWnd(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {
    const CQMString text = LoadLocalString("Connecting, Please Wait...", "", 0);
    const int textWidth = g_pFontServer ? g_pFontServer->GetTextExtent(kFontSize, text).width : 0;
    CQMRect box = GetClientRect();
    box.CenterDownTo(textWidth + kSpinnerSize + kGap, kSpinnerSize);
    const CQMRect spinner = box.BreakOffLeft(kSpinnerSize + kGap, kGap);
    m_pSpinner = std::make_unique<CBusySpinner>(spinner, this, kSpinnerLevel);
    CreateLabel(box, text, kFontSize);
}

// Defined here because unique_ptr needs the complete CBusySpinner to delete it, and the header
// only declares that class.
CConnectingWnd::~CConnectingWnd() = default;

int CConnectingWnd::OnIdle(int busy) {
    // Busy while the spinner turns, so that the main loop keeps coming back.
    if (m_pSpinner && m_pSpinner->Step() && busy != -1) busy = 1;
    // A busy value of -1 is passed on unchanged, though the spinner has still stepped.
    return CQMWindow::OnIdle(busy);
}

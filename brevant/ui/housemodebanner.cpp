#include "brevant/ui/housemodebanner.h"

#include "brevant/ui/housemodelist.h"
#include "brevant/ui/housemoderecord.h"
#include "brevant/ui/windowhost.h"

CHouseModeBanner::CHouseModeBanner(CQMWindow* parent, const CQMRect& rect) : CTextLabel(parent, rect) {
    if (parent) SetBackColor(parent->GetFaceColor());
    SetTextColor(kTextColour);
    housemode::AskCurrentMode(this);
}

CHouseModeBanner::~CHouseModeBanner() { housemode::StopListening(this); }

void CHouseModeBanner::OnMessage(CQMMSG* record) {
    std::int32_t mode = 0;
    std::int32_t second = 0;
    if (!housemode::ReadModeRecord(record, &mode, &second)) return;
    const CHouseModeList* modes = g_pMainWnd ? g_pMainWnd->GetHouseModeList() : nullptr;
    CQMString name = modes ? modes->GetNameOrError(mode) : CQMString("ERROR", "");
    // The format is the dictionary's checked text: it asks for exactly one string.
    CQMString format("House is in %s Mode", "House Mode");
    CQMString text;
    text.Format(static_cast<const char16_t*>(format), static_cast<const char16_t*>(name));
    const int redraw = m_bDrawn && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this));
    SetText(text, 0, redraw);
}

/*
 * Registers the view with its zone's model for exactly the view's own lifetime; a null zone is
 * accepted and skips both steps.
 */
#include "brevant/pages/media/tuner/tunerview.h"

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

CTunerView::CTunerView(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone)
    : CQMWindow(parent, rect, kKindPlain), m_pZone(zone) {
    if (m_pZone) m_pZone->AddSink(this);
}

CTunerView::~CTunerView() {
    if (m_pZone) m_pZone->RemoveSink(this);
}

bool CTunerView::IsOnShownPage() {
    CQMWindow* page = GetPage();
    // A view without a page, or one asked while there is no main window, counts as not shown.
    return page && g_pMainWnd && g_pMainWnd->GetCurrentPage() == page;
}

CTextLabel* CTunerView::AddLabel(const CQMRect& rect, int format) {
    auto* label = new CTextLabel(this, rect);
    label->SetFontSize(rect.height);
    label->SetTextColor(CTheme::CurrentColour(kTextColour));
    label->SetTextFormat(format);
    AddChild(label);
    return label;
}

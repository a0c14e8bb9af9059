/*
 * Puts a settings view into the content area of the headed panel and turns its source commands
 * into a source selection for the zone, after which the popup holding the panel closes.
 */
#include "brevant/pages/media/zone/mediasettingspanel.h"

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/zone/mediasettingsview.h"
#include "brevant/ui/windowhost.h"

CMediaSettingsPanel::CMediaSettingsPanel(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone,
                                         CMediaSideBar* sideBar)
    : CMediaPageHeader(parent, rect, sideBar, zone, CQMString("Settings", "Media"),
                       CQMString("MAIN\\96PT\\SIDEBAR\\SETTINGS"), 0) {
    SetFaceColor(0);
    SetBackColor(0);
    CQMRect content;
    GetContentRect(&content);
    m_pSettingsView = new CMediaSettingsView(this, content, kKindPlain, zone ? zone->GetZoneOptions() : 0,
                                             zone ? zone->GetZoneID() : 0);
    AddChild(m_pSettingsView);
}

CQMWindow* CMediaSettingsPanel::SendCommand(int id) {
    if (id >= kFirstSourceCommand && id <= kLastSourceCommand) {
        // A source the zone does not have leaves the popup up.
        CAudioZoneData* zone = GetZone();
        // Command 1012 gives index 2, so the zone needs at least three sources for it.
        const int index = id - kFirstSourceCommand;
        if (!zone || index >= zone->GetSourceCount()) return this;
        zone->SelectSource(zone->GetSource(index));
    }
    // Ids outside the source range come straight here: they close the popup and leave the zone as
    // it is.
    if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
    return this;
}

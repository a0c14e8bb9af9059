#pragma once

#include "brevant/pages/media/zone/mediapageheader.h"

class CMediaSettingsView;

// The settings panel the media side bar opens for a zone: the "Settings" header over the zone's
// settings layout. Picking one of the zone's sources in it selects that source; any command
// closes the popup that shows the panel.
class CMediaSettingsPanel : public CMediaPageHeader {
public:
    static constexpr int kFirstSourceCommand = 1010;
    static constexpr int kLastSourceCommand = 1110;

    CMediaSettingsPanel(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, CMediaSideBar* sideBar);

    CMediaSettingsView* GetSettingsView() const { return m_pSettingsView; }

    CQMWindow* SendCommand(int id) override;

private:
    CMediaSettingsView* m_pSettingsView;  // a child
};

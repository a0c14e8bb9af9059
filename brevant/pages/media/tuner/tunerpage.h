#pragma once
#include <memory>

#include "brevant/core/sink.h"
#include "brevant/pages/media/tuner/tunerpagelink.h"
#include "brevant/ui/qmwindow.h"

class CAudioZoneData;
class CDIBDC;
class CStripButton;
class CTabStripPanel;
class CTunerControls;
class CTunerGenrePanel;
class CTunerPresetList;
class CTunerPresetPanel;

// What the media page shows for a tuner source: a tab strip whose row carries the tabs, the tuner
// display and the band and add buttons, over one side panel at a time (the favourites, the keypad
// and arrows, or the satellite channel browser). A tuner with both AM/FM and satellite bands gets
// the page rebuilt in the other shape when it moves between the two.
class CTunerPage : public CQMWindow, public CObjectSink, public CTunerPageLink {
public:
    // commands
    static constexpr int kPresetsPanel = 1010;
    static constexpr int kControlsPanel = 1011;
    static constexpr int kChannelsPanel = 1012;
    static constexpr int kAddCommand = 1305;
    static constexpr int kBandCommand = 1307;
    static constexpr int kZoneBand = 5014;
    static constexpr int kAddButtonWidth = 90;
    static constexpr int kMinBandButtonWidth = 90;
    static constexpr int kInfoLinesExtra = 18;

    CTunerPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, int kind);
    ~CTunerPage() override;

    CQMWindow* SendCommand(int id) override;
    void OnShow(int show, int force) override;
    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int id, int bits) override;

    CTunerView* GetTunerDisplay() override { return m_pDisplay; }
    void EnableAddButton() override;

    CTabStripPanel* GetTabPanel() const { return m_pTabs; }
    CStripButton* GetAddButton() const { return m_pAddButton; }
    CStripButton* GetBandButton() const { return m_pBandButton; }
    CQMWindow* GetSidePanel() const { return m_pShown; }
    int GetShownPanelID() const { return m_nShownID; }
    int IsSatelliteShape() const { return m_bSatellite; }
    CTunerPresetList* GetPresetList() const { return m_pPresets.get(); }
    // The window whose idle pass paces the slides; none: the strip.
    void SetSlideHook(CQMWindow* hook) { m_pSlideHook = hook; }

private:
    void Build();
    void ShowSidePanel(int id);
    CQMWindow* SidePanel(int id);
    void DropPanels();
    void ChangeShape();
    // Whether the station playing may be stored: not a favourite already (and tuned, when asked).
    int AddAllowed(bool needsFrequency) const;
    int IsVisible();

    CAudioZoneData* m_pZone;
    CTabStripPanel* m_pTabs = nullptr;  // a child
    int m_nShownID = -1;
    int m_bSatellite = 0;
    int m_nBandWidth = kMinBandButtonWidth;
    CTunerView* m_pDisplay = nullptr;  // a child of the strip
    std::unique_ptr<CTunerPresetPanel> m_pPresetPanel;
    std::unique_ptr<CTunerControls> m_pControls;
    std::unique_ptr<CTunerGenrePanel> m_pChannels;
    CQMWindow* m_pShown = nullptr;  // one of the three
    CStripButton* m_pAddButton = nullptr;   // children of the strip, null when absent
    CStripButton* m_pBandButton = nullptr;
    std::unique_ptr<CTunerPresetList> m_pPresets;
    CQMWindow* m_pSlideHook = nullptr;
    int m_bCreated = 0;
};

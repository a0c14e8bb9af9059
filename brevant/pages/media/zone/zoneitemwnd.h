#pragma once
#include "brevant/core/sink.h"
#include "brevant/frame/itemwnd.h"

class CAudioZoneData;
class CBarGauge;
class CQM3DButton;
class CQMPushButton;

// A zone as a row of the media tab's vertical view: its name, its source (which opens the source
// selection), off, mute, held volume buttons and, for zones with volume control, a level gauge.
class CZoneItemWnd : public CItemWnd, public CObjectSink {
public:
    static constexpr int kCmdVolumeUp = 2008;
    static constexpr int kCmdVolumeUpReleased = 2009;
    static constexpr int kCmdVolumeDown = 2010;
    static constexpr int kCmdVolumeDownReleased = 2011;
    static constexpr int kCmdMute = 2012;
    static constexpr int kCmdOff = 2050;
    static constexpr int kCmdFirstSource = 2100;
    static constexpr int kCmdLastSource = 2199;
    static constexpr int kCmdSource = 2200;
    static constexpr int kCmdName = 2201;
    static constexpr int kRampArgument = 25;
    static constexpr int kGaugeCells = 25;
    static constexpr int kVolumeControl = 0x10000;
    static constexpr int kZoneMuteToggle = 5019;

    CZoneItemWnd(CQMWindow* parent, const CQMRect& rect, CTabItem* item, CTabView* view, CAudioZoneData* zone);
    ~CZoneItemWnd() override;

    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;
    // The buttons follow the zone's source (bit 0x0001) and volume (bit 0x0004).
    virtual void Update(int zoneId, int bits, int animate);

    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int zoneId, int bits) override;

    CAudioZoneData* GetZone() const { return m_pZone; }
    CQMPushButton* GetSourceButton() const { return m_pSourceButton; }
    CQMPushButton* GetOffButton() const { return m_pOffButton; }
    CQMPushButton* GetMuteButton() const { return m_pMuteButton; }
    CQM3DButton* GetVolumeDownButton() const { return m_pVolumeDown; }
    CQM3DButton* GetVolumeUpButton() const { return m_pVolumeUp; }
    CBarGauge* GetGauge() const { return m_pGauge; }

private:
    void LayOut();
    bool HasVolumeControl() const;
    // The source selection zooms open over the view's column.
    void OpenSourcePage();

    CQMPushButton* m_pSourceButton = nullptr;
    CAudioZoneData* m_pZone;
    CBarGauge* m_pGauge = nullptr;
    CQM3DButton* m_pVolumeDown = nullptr;
    CQM3DButton* m_pVolumeUp = nullptr;
    CQMPushButton* m_pMuteButton = nullptr;
    CQMPushButton* m_pOffButton = nullptr;
};

#pragma once
#include <cstdint>

#include "brevant/pages/media/tuner/tunerview.h"

class CTextLabel;

// The tuner display of the satellite bands: the channel number the zone's tuner reports, counted
// up to each new number while its page shows, the station name and two information lines.
// Commands sent to it travel on up to the tuner page.
class CSatelliteDisplay : public CTunerView {
public:
    static constexpr std::uint32_t kRampMs = 250;
    static constexpr int kChannelWidth = 125;
    static constexpr int kInfoIndent = 30;

    CSatelliteDisplay(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone);

    int OnIdle(int busy) override;
    void SetStatusText(const CQMString& text) override;
    void Refresh(int) override { NotifyState(0, kAllBits); }
    int NotifyState(int id, int bits) override;
    using CTunerView::NotifyState;

    int GetShownNumber() const { return m_nShown; }
    bool IsRamping() const { return m_pRamp != nullptr; }
    CTextLabel* GetChannelLabel() const { return m_pChannel; }
    CTextLabel* GetStationLabel() const { return m_pStation; }
    CTextLabel* GetInfoLine(int n) const { return n == 1 ? m_pInfo1 : m_pInfo2; }

private:
    int DrawsNow();
    void ShowNumber(int n, int redraw);

    int m_nShown = -1;
    CTextLabel* m_pChannel = nullptr;  // children
    CTextLabel* m_pStation = nullptr;
    CTextLabel* m_pInfo1 = nullptr;
    CTextLabel* m_pInfo2 = nullptr;
    int m_bCreated = 0;
};

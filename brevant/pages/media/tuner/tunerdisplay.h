#pragma once
#include <cstdint>

#include "brevant/pages/media/tuner/tunerfrequencyentry.h"
#include "brevant/pages/media/tuner/tunerview.h"

class CTextLabel;

// The AM/FM tuner display: the frequency the zone's tuner reports, ramped to each new value,
// with optional information lines. It owns the tuning: keypad entry, seek, band, hold-tuning and
// HD sub-channel commands all end here and leave as zone commands; the result comes back as the
// zone's tuner state.
class CTunerDisplay : public CTunerView {
public:
    // commands
    static constexpr int kBandOffCommand = 1000;
    static constexpr int kBandAMCommand = 1001;
    static constexpr int kBandFMCommand = 1002;
    static constexpr int kSeekUpCommand = 1003;
    static constexpr int kSeekDownCommand = 1004;
    static constexpr int kTuneUpArrow = 1005;
    static constexpr int kTuneDownArrow = 1006;
    static constexpr int kTuneUpPress = 1007;
    static constexpr int kTuneDownPress = 1008;
    static constexpr int kTuneRelease = 1009;
    static constexpr int kSubChannelUp = 1309;
    static constexpr int kSubChannelDown = 1310;
    // zone commands
    static constexpr int kZoneSeekDown = 5005;
    static constexpr int kZoneSeekUp = 5009;
    static constexpr int kZoneTune = 5013;
    static constexpr int kZoneBand = 5014;
    // timing
    static constexpr int kFirstStepMs = 200;
    static constexpr int kSecondStepMs = 300;
    static constexpr int kRepeatStepMs = 100;
    static constexpr std::uint32_t kRampMs = 250;
    static constexpr std::uint32_t kTunePressQuietMs = 500;
    static constexpr int kMaxFrequencyHeight = 60;

    CTunerDisplay(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone);
    ~CTunerDisplay() override;

    CQMWindow* SendCommand(int id) override;
    void OnTimer() override;
    int OnIdle(int busy) override;
    void SetStatusText(const CQMString& text) override;
    void Refresh(int) override { RedrawFrequency(); }
    int NotifyState(int id, int bits) override;
    using CTunerView::NotifyState;

    int GetDisplayedFrequency() const { return m_nDisplayed; }
    bool IsRamping() const { return m_pRamp != nullptr; }
    CTextLabel* GetFrequencyLabel() const { return m_pFrequency; }
    CTextLabel* GetInfoLine(int n) const { return n == 1 ? m_pInfo1 : m_pInfo2; }

private:
    int Band() const;
    int Word() const;
    bool DrawsNow();
    void RedrawFrequency();
    void KeypadKey(int command);
    void StartHold(int command);
    void EndHold();
    bool StepSubChannel(int command);
    void ClearInfoLines();
    void StartTimer(int ms);

    int m_bHD;  // of the source word at construction
    CTextLabel* m_pFrequency = nullptr;  // children
    CTextLabel* m_pInfo1 = nullptr;
    CTextLabel* m_pInfo2 = nullptr;
    int m_bSkipAnimation = 0;
    std::uint32_t m_dwLastTunePress;
    int m_nDisplayed = 0;
    CQMString m_strStation;
    int m_nStep = 0;
    CTunerFrequencyEntry m_entry;
    int m_nRepeatPhase = 0;
    int m_bHold = 0;
    int m_bCreated = 0;
};

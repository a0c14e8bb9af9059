#pragma once
#include <string>
#include <string_view>

#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CNilesGXR2;

// A tuner module inside a GXR2 (AM/FM, AM/FM with HD Radio, XM or Sirius): it sends through the
// controller whose input it feeds and learns its state from the display lines the controller
// passes on.
class CNilesGXR2Tuner : public CAudioTuner, public CTraceProducer {
public:
    static constexpr int kAMFM = 11042;
    static constexpr int kHD = 11043;
    static constexpr int kXM = 11044;
    static constexpr int kSirius = 11045;
    // A frequency echo within this time is taken only when it is the one asked for.
    static constexpr std::uint32_t kEchoHoldMs = 700;

    explicit CNilesGXR2Tuner(CSystemComponentDef* def);

    int IsXMTuner() override { return ComponentType() == kXM; }
    int IsSiriusTuner() override { return ComponentType() == kSirius; }
    int IsHDTuner() override { return ComponentType() == kHD; }
    void RegisterEventServer() override {}
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;

    void SetController(CNilesGXR2* controller) { m_pController = controller; }
    // A "USC,4" display line of the zone whose input the tuner feeds.
    void ParseDisplay(std::string_view line);

private:
    // Queued on the controller right after the zone's selection; false without controller or zone.
    bool Send(CAudioZone* zone, const std::string& text, std::uint32_t replyTimeoutMs = 600, std::uint32_t gapMs = 0);
    bool Band(CAudioZone* zone, int band);
    void ClearTexts();
    void StoreText(CLockedText& field, const std::string& text, const char* trace);
    bool EchoDue(int value) const;
    void FrequencyItem(const std::string& text);
    void HDChannelItem(const std::string& text);

    CNilesGXR2* m_pController = nullptr;
    int m_nPendingFrequency = 0;
    CQMTimer m_tuneTimer;
    bool m_bHDFormat = false;
    CLockedText m_strAlbum;
};

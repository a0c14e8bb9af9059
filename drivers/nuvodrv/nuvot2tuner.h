#pragma once
#include <string>
#include <string_view>

#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

// Tuner A or B of a Nuvo T2 box (its "Tuner ID" 1 or 2): AM/FM, XM, or AM/FM/Sirius (NV-T2SIR).
// Commands go to the box's line by letter; the box's lines for this letter set the status and the
// station, artist and title texts.
class CNuvoT2Tuner : public CAudioTuner, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kAMFM = 11021;
    static constexpr int kXM = 11022;
    static constexpr int kSirius = 11047;
    static constexpr std::uint32_t kInfoDelayMs = 1500;

    static bool IsT2Type(int type) { return type == kAMFM || type == kXM || type == kSirius; }

    explicit CNuvoT2Tuner(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    int IsXMTuner() override { return ComponentType() == kXM ? 1 : 0; }
    int IsSiriusTuner() override { return ComponentType() == kSirius && m_bSirius ? 1 : 0; }
    int IsAMFMSiriusTuner() override { return ComponentType() == kSirius ? 1 : 0; }
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int TunerSirius() override;
    int TunerOn() override;
    int TunerOff() override;
    int SeekUp(CAudioZone*) override;
    int SeekDown(CAudioZone*) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;

    char Letter() const { return m_cLetter; }
    // One line of the box, from '#' up to its CR (not included).
    void ParseReply(std::string_view line);

private:
    void Queue(const std::string& text);
    void QueueRaw(const std::string& text);
    void ClearTexts();
    void SetText(CLockedText& text, const std::string& value);
    void ParseOn(std::string_view payload, std::string_view line);
    void ParseSiriusInfo(std::string_view payload);

    char m_cLetter = 'A';
    int m_bSirius = 0;
    int m_bInfoRequest = 0;
    CQMTimer m_infoTimer;
};

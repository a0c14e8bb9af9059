#pragma once
#include <string>

#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CAnthemInterface;

// The Statement D2's internal AM/FM tuner, a second client of the Anthem link. It keeps the band
// itself (a band switch retunes to the band's stored frequency) and sets and asks for the
// frequency with "T" lines: every second for ten seconds after a seek, else every five, while it
// is in use.
class CAnthemTuner : public CAudioTuner, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = 11020;
    static constexpr std::uint32_t kSeekPollMs = 1000;
    static constexpr std::uint32_t kSettledPollMs = 5000;
    static constexpr std::uint32_t kSeekPeriodMs = 9999;

    explicit CAnthemTuner(CSystemComponentDef* def);
    ~CAnthemTuner() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    int NextPressed() override { return SeekUp(nullptr); }
    int PrevPressed() override { return SeekDown(nullptr); }
    int IsXMTuner() override { return 0; }
    int TunerOn() override;
    int TunerOff() override { return CAudioTuner::TunerOff(); }
    int TunerAM(CAudioZone* zone) override { return SwitchBand(kBandAM, zone); }
    int TunerFM(CAudioZone* zone) override { return SwitchBand(kBandFM, zone); }
    int SeekUp(CAudioZone*) override { return Seek("T+"); }
    int SeekDown(CAudioZone*) override { return Seek("T-"); }
    int TuneTo(int value, int param, CAudioZone* zone) override;

    // A reply line of the link, without its LF.
    virtual void ParseReply(const std::string& line);

private:
    CAnthemInterface* Port() const;
    int Queue(const std::string& text, bool poll = false);
    int SwitchBand(int band, CAudioZone* zone);
    int Seek(const char* text);

    CQMTimer m_pollTimer;
    CQMTimer m_seekTimer;
};

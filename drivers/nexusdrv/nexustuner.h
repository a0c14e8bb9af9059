#pragma once
#include <string>

#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CNexusInterface;

// A Nexus T-2 AM/FM or XM tuner, or the C-6's internal AM/FM tuner, as a client of the Nexus
// link. Band, tuning and seek commands go as lines; the AM/FM tuners' frequency is polled (every
// second while a seek settles, else every ten) while the tuner is in use, and the channel line
// "MON1" is asked for every minute, whose fields give the XM tuner's channel, artist and track.
class CNexusTuner : public CAudioTuner, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kTypeAmFm = 11026;
    static constexpr int kTypeXM = 11027;
    static constexpr int kTypeInternal = 11028;
    static constexpr int kSeekPollMs = 1000;
    static constexpr int kSettledPollMs = 10000;
    static constexpr std::uint32_t kChannelPollMs = 60000;

    explicit CNexusTuner(CSystemComponentDef* def);
    ~CNexusTuner() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    int NextPressed() override { return SeekUp(nullptr); }
    int PrevPressed() override { return SeekDown(nullptr); }
    int IsXMTuner() override { return ComponentType() == kTypeXM ? 1 : 0; }
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int TunerOn() override;
    int TunerOff() override { return CAudioTuner::TunerOff(); }
    int SeekUp(CAudioZone*) override { return Seek("SEEK+\r\n"); }
    int SeekDown(CAudioZone*) override { return Seek("SEEK-\r\n"); }
    int TuneTo(int value, int param, CAudioZone* zone) override;

    // A reply line of the link, without its CR LF.
    virtual void ParseReply(const std::string& line);
    int FrequencyPollInterval() const { return m_nFrequencyPollMs; }

private:
    CNexusInterface* Port() const;
    int Queue(const std::string& text, int expectsReply, bool poll = false);
    int Seek(const char* text);
    void ParseFrequency(const std::string& line);
    void ParseChannel(const std::string& fields);

    CQMTimer m_channelTimer;
    CQMTimer m_frequencyTimer;
    int m_nFrequencyPollMs = kSettledPollMs;
    int m_bFirstPass = 1;
};

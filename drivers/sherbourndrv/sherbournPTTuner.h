#pragma once
#include <cstdint>
#include <string>

#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CSherbournPT;

// The AM/FM tuner inside the PT-7010A, fed to the controller's input 0. It has no port of its
// own: the controller that links it lends it its port and hands it the tuner's messages. The band
// and frequency change only when the device reports them. A seek holds the controller's status
// polling back until it ends (a second seek key, a tune, a band change or report, the Main Zone
// leaving the tuner, or a minute).
class CSherbournPTTuner : public CAudioTuner, public CTraceProducer {
public:
    static constexpr int kTypeId = 11008;
    static constexpr std::uint32_t kSeekLimitMs = 60000;
    static constexpr std::uint32_t kSeekHoldEveryMs = 1000;
    static constexpr std::uint32_t kSeekPollMs = 2000;

    explicit CSherbournPTTuner(CSystemComponentDef* def);
    ~CSherbournPTTuner() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;

    CSherbournPT* Controller() const { return m_pController; }
    void SetController(CSherbournPT* controller) { m_pController = controller; }
    int IsSeeking() const { return m_bSeeking; }
    void EndSeek();
    // "14J", "11y" or "11z" from the controller, without the start byte.
    void ApplyTunerReply(const std::string& text);

private:
    int Seek(const char* code);
    // The band command of the band the tuner is on, which also stops a seek.
    void SendBandCommand();
    void Send(const char* text);

    CSherbournPT* m_pController = nullptr;
    int m_bSeeking = 0;
    CQMTimer m_seekTimer;
    CQMTimer m_secondTimer;
};

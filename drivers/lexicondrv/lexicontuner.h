#pragma once
#include <atomic>
#include <cstdint>

#include "drivers/lexicondrv/lexiconcommand.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CLexicon;

// The AM/FM tuner inside the Lexicon receiver. It has no port: the receiver links it through its
// "Tuner" input, carries its packets and hands it every text packet, whose first line gives the
// frequency ("TUNER   FM 101.1") or the tuning mode ("AUTO" / "MANUAL").
class CLexiconTuner : public CAudioTuner, public CTraceProducer {
public:
    static constexpr std::uint32_t kSeekEndMs = 750;

    explicit CLexiconTuner(CSystemComponentDef* def);
    ~CLexiconTuner() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    // A text packet the receiver forwards: FE 03 n, two lines of 20 characters.
    virtual void ProcessMessage(const std::uint8_t* packet, int count);
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int TuneTo(int frequency, int step, CAudioZone* zone) override;

    // The receiver's link (null: none).
    void SetController(CLexicon* controller) { m_pController = controller; }
    CLexicon* Controller() const { return m_pController; }
    int IsAutoTuning() const { return m_bAutoTuning; }
    int IsSeeking() const { return m_bSeeking; }

private:
    int Band(std::uint8_t code);
    int Seek(std::uint8_t x, std::uint8_t y);
    void Send(std::uint8_t code, int gapMs = 0);
    void SendPacket(const CLexiconCommand& command);
    void OnTunerLine(const char* line, int length);

    std::atomic<CLexicon*> m_pController{nullptr};
    int m_bAutoTuning = 0;
    int m_bSeeking = 0;
    CQMTimer m_timer;
};

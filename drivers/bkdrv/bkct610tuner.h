#pragma once
#include <string>
#include <string_view>

#include "varkel/audiotuner.h"
#include "varkel/traceproducer.h"

class CBKCT610;

// The CT610's internal AM/FM tuner. It has no link of its own: it sends through the controller it
// is attached to, and sees every message of the link after the controller. Steps: AM n is
// 510 + 10 n kHz, FM n is 87.5 + 0.2 (n - 1) MHz.
class CBKCT610Tuner : public CAudioTuner, public CTraceProducer {
public:
    explicit CBKCT610Tuner(CSystemComponentDef* def);
    ~CBKCT610Tuner() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;

    CBKCT610* Controller() const { return m_pController; }
    void SetController(CBKCT610* controller) { m_pController = controller; }
    // A message of the link, after the controller had it.
    void HandleDIPReply(char command, std::string_view body);

    static int AMStep(int freqX10) { return (freqX10 - 5200) / 100 + 1; }
    static int FMStep(int freqX10) { return (freqX10 - 875) / 2 + 1; }

private:
    // The text with the zone's logical id over "zz" (00 without a zone) and the value over "xx".
    std::string Fill(std::string_view text, const CAudioZone* zone, int value = 0) const;
    int Send(const std::string& text) const;

    CBKCT610* m_pController = nullptr;
};

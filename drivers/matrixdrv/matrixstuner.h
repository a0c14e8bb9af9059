#pragma once
#include <atomic>
#include <string>

#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/traceproducer.h"

class CMatrixS;

// The AM/FM tuner built into a Matrix Series controller on its input 1 or 2. It has no port of
// its own: the controller links it, lends it its line and hands it the "MSST" status lines, whose
// band and frequency become the tuner's state. Every command names its input.
class CMatrixSTuner : public CAudioTuner, public CTraceProducer {
public:
    static constexpr int kUnlinked = 20;

    explicit CMatrixSTuner(CSystemComponentDef* def);
    ~CMatrixSTuner() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int TuneTo(int frequency, int param, CAudioZone* zone) override;

    // One "MSST" line of the controller (kind: its letters), without its LF.
    void ParseTunerStatus(const std::string& kind, const std::string& line, int count);

    // The controller's link: none and kUnlinked, or the controller and input 1 or 2.
    void Link(CMatrixS* controller, int input);
    CMatrixS* Controller() const { return m_pController; }
    int InputNumber() const { return m_nInput; }
    int IsSeeking() const { return m_bSeeking; }

private:
    int Band(int wantAM);
    int Seek(int direction);
    void Send(const std::string& text);

    std::atomic<CMatrixS*> m_pController{nullptr};
    std::atomic<int> m_nInput{kUnlinked};
    int m_bSeeking = 0;
};

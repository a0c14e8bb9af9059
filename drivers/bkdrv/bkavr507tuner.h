#pragma once
#include <string_view>

#include "drivers/bkdrv/bktuner.h"

class CBKAVR507S2;

// The AVR receiver's internal AM/FM tuner, on the main zone: band item 04 (0 AM, 1 FM), AM step
// item 05, FM step item 06. A band change or tuning asks the receiver back from the idle loop.
class CBKAVR507Tuner : public CBKTuner {
public:
    explicit CBKAVR507Tuner(CSystemComponentDef* def);
    ~CBKAVR507Tuner() override;

    void OnComponentIdle() override;
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;

    CBKAVR507S2* Controller() const { return m_pController; }
    void SetController(CBKAVR507S2* controller) { m_pController = controller; }
    // A message of the link, after the receiver had it.
    void HandleDIPReply(char command, std::string_view body);

protected:
    const CBKDIPClient* Link() const override;

private:
    CBKAVR507S2* m_pController = nullptr;
    int m_bFMFollowUp = 0;
    int m_bAMFollowUp = 0;
};

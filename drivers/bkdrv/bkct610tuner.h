#pragma once
#include <string>
#include <string_view>

#include "drivers/bkdrv/bktuner.h"

class CBKCT610;

// The CT610's internal AM/FM tuner, on any zone of the unit: its band is the zone's audio input
// (0 FM, 1 AM), its frequency zone items 08 (AM) and 09 (FM).
class CBKCT610Tuner : public CBKTuner {
public:
    explicit CBKCT610Tuner(CSystemComponentDef* def);
    ~CBKCT610Tuner() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;

    CBKCT610* Controller() const { return m_pController; }
    void SetController(CBKCT610* controller) { m_pController = controller; }
    // A message of the link, after the controller had it.
    void HandleDIPReply(char command, std::string_view body);

protected:
    const CBKDIPClient* Link() const override;

private:
    // The text with the zone's logical id over "zz" (00 without a zone) and the value over "xx".
    static std::string Fill(std::string_view text, const CAudioZone* zone, int value = 0);

    CBKCT610* m_pController = nullptr;
};

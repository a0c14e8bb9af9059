#pragma once
#include <cstdint>

#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/traceproducer.h"

class CArcamAVP700;

// The AVP700's internal AM/FM tuner. It has no port: the processor it is linked to carries its
// band and seek commands and hands it the frequency answers ("@", then the frequency in two
// bytes). Tuning to a frequency is left to the tuner's own seek; the processor takes no such
// command.
class CArcamAVP700Tuner : public CAudioTuner, public CTraceProducer {
public:
    static constexpr int kType = 11010;

    explicit CArcamAVP700Tuner(CSystemComponentDef* def);
    ~CArcamAVP700Tuner() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;

    // A frequency answer from its "@" on, its length counted from there.
    void ParseTunerReply(const std::uint8_t* answer, int length);

    CArcamAVP700* Controller() const { return m_pController; }
    void SetController(CArcamAVP700* controller) { m_pController = controller; }

private:
    // The band command of zone 1 or zone 2 ("116", "126"; "117", "127"); none for other zones.
    void QueueBand(CAudioZone* zone, char band);

    CArcamAVP700* m_pController = nullptr;
};

#pragma once
#include <cstdint>
#include <string>

#include "drivers/parasounddrv/parasoundtextcommand.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"

// The Parasound Z-tuner (and the AMC XT, at 38400 baud) on its own RS-232 line: commands
// "W 1 n v" and the status query "R 1 13"; it reports itself in status lines "*PWp BDb ... FRf" CR.
class CParasoundZ2Tuner : public CAudioTuner, public CDeviceInterface {
public:
    static constexpr int kType = 11023;
    static constexpr int kXTType = 11053;
    static constexpr int kBufferSize = 128;
    // A status line with its power, band and frequency fields, the CR counted.
    static constexpr int kStatusLine = 22;

    explicit CParasoundZ2Tuner(CSystemComponentDef* def);
    ~CParasoundZ2Tuner() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int TunerOn() override;
    int TunerOff() override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;
    // One status line "*" ... CR.
    void ProcessStatus(const std::uint8_t* bytes, int count);

    void Connected(int state) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

private:
    void Queue(const std::string& text) { m_queue.Add(std::make_unique<CZ2TunerCommand>(text)); }

    CPacedQueue<CZ2TunerCommand> m_queue;
    CByteBuffer<kBufferSize> m_buffer;
};

#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "drivers/adcomdrv/adcomcommand.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

class CAdcomGFRTuner;

// The Adcom GFR-700HD or GTP-870HD receiver on its own RS-232 line at 9600 baud: a main zone and
// zone 2, six inputs, listen modes and the internal tuner, which it links and whose keys it
// carries. Commands are 4-byte keys "{c1 c2}", one in flight until the receiver's ">" prompt;
// it answers with CR-terminated lines ("PWR=ON", "RM2SOURCE=CD", "FM_FREQ=10110"). Volume moves
// only by ramping: the step key repeated between a begin and an end command.
class CAdcomGFR : public CAudioZoneCtlr, public CDeviceInterface {
public:
    static constexpr int kType = 10042;
    static constexpr int kTunerType = 11030;
    static constexpr int kSources = 6;
    static constexpr int kBufferSize = 256;
    static constexpr int kZone2PowerGapMs = 3000;
    static constexpr std::uint32_t kRampUpMs = 200;
    static constexpr std::uint32_t kRampDownMs = 150;
    static constexpr std::uint32_t kPresetEntryMs = 3000;
    static constexpr int kPresets = 32;
    // Zone commands of the volume ramp.
    static constexpr int kCmdRampUp = 5015;
    static constexpr int kCmdRampDown = 5016;
    static constexpr int kCmdRampEndUp = 5017;
    static constexpr int kCmdRampEndDown = 5018;

    explicit CAdcomGFR(CSystemComponentDef* def);
    ~CAdcomGFR() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentIdle() override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int SystemCommand(CAudioZone* zone, int command) override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override;
    int NInputs() override { return MaxSources(); }
    void NotifySourceConfigChanged(CAudioSource* source) override;

    void Connected(int state) override;
    int ProcessStatusQuery() override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;
    // One line from the receiver, its CR at the end.
    void ParseLine(const std::string& line);

    // For the tuner: a key into the send queue; and the tuner going away.
    void QueueCommand(const CAdcomCommand& command);
    void ForgetTuner(CAdcomGFRTuner* tuner);
    int BandFlag() const { return m_bBandFM; }

private:
    void Queue(std::uint8_t c1, std::uint8_t c2, int gapMs = 0) { QueueCommand(CAdcomCommand(c1, c2, gapMs)); }
    void RampPass(int index);
    void LinkTuner();
    void RegisterOff(CAudioZone* zone);
    void OnSource(int index, const std::string& text);
    void OnFrequency(bool fm, long value);

    CPacedQueue<CAdcomCommand> m_queue;
    CByteBuffer<kBufferSize> m_buffer;
    std::array<int, 2> m_ramp{};
    std::array<CQMTimer, 2> m_rampTimers;
    // The mute state the receiver last reported for each zone.
    std::array<int, 2> m_deviceMute{};
    int m_nPresetNumber = 0;
    CQMTimer m_presetTimer;
    std::atomic<CAdcomGFRTuner*> m_pTuner{nullptr};
    int m_bLinkPending = 1;
    int m_bBandFM = 1;
    int m_nLastFM = 0;  // 0.1 MHz
    int m_nLastAM = 0;  // 0.1 kHz
};

#pragma once
#include <cstdint>

#include "drivers/parasounddrv/parasoundcommand.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

// The Parasound New Classic 7100 controller on its own RS-232 line (9600 8N1): a main zone with
// tone and listen modes, zone 2, eleven inputs. It takes key and value commands and reports its
// state in replies "code value FF"; the status query E3 makes it report everything.
class CParasound7100 : public CAudioZoneCtlr, public CDeviceInterface {
public:
    static constexpr int kType = 10040;
    static constexpr int kBufferSize = 128;
    static constexpr int kInputs = 11;
    static constexpr int kZone2Inputs = 6;
    // A source selection still waiting for its input reply.
    static constexpr std::uint32_t kPendingRepliesMs = 5000;
    static constexpr std::uint32_t kPendingIdleMs = 30000;
    // Volume replies this soon after a volume command are the device catching up.
    static constexpr std::uint32_t kVolumeHoldMs = 500;
    // Tone steps count as at rest after this.
    static constexpr std::uint32_t kToneRestMs = 1000;
    static constexpr int kToneSteps = 24;

    explicit CParasound7100(CSystemComponentDef* def);
    ~CParasound7100() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentIdle() override;
    // One reply: code, value, FF.
    virtual void ProcessMessage(const std::uint8_t* bytes, int count);
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override;
    int NInputs() override { return kInputs; }
    int SoundAdjustmentsAvailable(CAudioZone* zone) override { return ZoneIndex(zone) == 0 ? 1 : 0; }
    int AdjustSound(CAudioZone* zone, int attribute, int percent) override;

    void Connected(int state) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

private:
    // Bass (attribute 0) or treble (1): the step the device reported, the step asked for, and the
    // time since the last key.
    struct CTone {
        CTone(std::uint8_t up, std::uint8_t down, const char* toneName) : upKey(up), downKey(down), name(toneName) {}
        std::uint8_t upKey, downKey;
        const char* name;
        int reported = 12;
        int requested = 12;
        CQMTimer timer;
    };

    void Queue(const CParasoundCommand& command);
    void QueueKey(std::uint8_t key) { Queue(CParasoundCommand::Key(key)); }
    // The key that moves the tone one step toward the requested one; false when it is there.
    bool StepTone(CTone& tone);
    void ClearPending();
    void RememberSource(CAudioZone* zone);
    void OnVolume(int zone, int percent);
    void OnMute(int zone, int value);
    void OnPower(int zone, int value);
    void OnInput(int zone, int value);
    void OnTone(int attribute, int step);

    CPacedQueue<CParasoundCommand> m_queue;
    CByteBuffer<kBufferSize> m_buffer;
    int m_nPendingZone = -1;
    int m_nPendingKey = -1;
    CQMTimer m_sourceTimer;
    int m_deviceMute[2] = {};
    CQMTimer m_volumeTimer;
    CTone m_tones[2] = {{0x44, 0x45, "Bass"}, {0x46, 0x47, "Treble"}};
};

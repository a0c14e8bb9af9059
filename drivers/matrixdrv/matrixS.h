#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "drivers/matrixdrv/matrixcommand.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CMatrixSInterface;
class CMatrixSTuner;

// A Matrix Series 4, 6 or 8 controller, alone or with expansion (16 or 32 zones), on its line:
// its zones, eight inputs and the internal tuners on inputs 1 and 2, which it links and hands
// their status lines. Zone operations become text commands; the controller's replies become zone
// state. It polls the zones shown on some panel tab while no command waits.
class CMatrixS : public CAudioZoneCtlr, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kInputs = 8;
    static constexpr int kTunerType = 11006;
    // Saved data before this version holds exactly eight zones.
    static constexpr int kZoneListVersion = 105;
    static constexpr int kOldZoneCount = 8;
    static constexpr std::uint32_t kStartPollMs = 20000;
    static constexpr std::uint32_t kToneFreezeMs = 1000;

    explicit CMatrixS(CSystemComponentDef* def);
    ~CMatrixS() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void UnInstall() override;
    void OnComponentIdle() override;
    void ClientActivatedZone(CAudioZone* zone) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int on) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    void NotifyAudioSysComponentsChanged(int, int) override { LinkTuners(); }
    void NotifySourceConfigChanged(CAudioSource*) override { LinkTuners(); }
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 1; }
    int AdjustSound(CAudioZone* zone, int kind, int percent) override;

    // One reply line from the controller, without its LF.
    void OnReply(const std::string& line);
    void LinkTuners();
    void UpdatePollInterval();
    std::uint32_t PollInterval() const { return m_nPollInterval; }
    CMatrixSTuner* Tuner(int input) const;
    // A tuner going away.
    void ForgetTuner(const CMatrixSTuner* tuner);
    CMatrixSInterface* Port() const;

private:
    CAudioZone* ZoneOfNumber(int number) const;
    int ZoneNumber(const CAudioZone* zone) const { return ZoneIndex(zone) + 1; }
    // Queued on the main queue; a keyed command first removes the waiting ones of its key.
    void QueueMain(const std::string& text, int key = CMatrixCommand::kNoKey);
    void QueueStatus(const std::string& text);
    void UnlinkTuners();
    void PollStatus();
    void ZoneOffReported(CAudioZone* zone);
    void SourceReported(CAudioZone* zone, int input);
    void ToneReported(CAudioZone* zone, int kind, int value);
    void OnVolume(const std::vector<int>& values);
    void OnZoneStatus(const std::vector<int>& values);

    std::atomic<CMatrixSTuner*> m_tuners[2] = {nullptr, nullptr};
    CQMTimer m_pollTimer;
    std::uint32_t m_nPollInterval = kStartPollMs;
    CQMTimer m_toneTimer;
    int m_bFirstPass = 1;
};

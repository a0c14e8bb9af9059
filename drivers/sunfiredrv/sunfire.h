#pragma once
#include <string>
#include <vector>

#include "drivers/sunfiredrv/sunfirecommand.h"
#include "drivers/sunfiredrv/sunfirei.h"
#include "drivers/sunfiredrv/sunfirereceiver.h"
#include "varkel/runtime/qmtimer.h"

// A first-generation Sunfire receiver (TGR-3, TGP-5): a main and a second zone, ten inputs and
// the listen modes, on the first-generation link. Reports come back through ParseReply; a report
// that arrives while the receiver is still settling after the controller's own change is dropped,
// so that a panel is not pushed back by stale state.
class CSunfire : public CSunfireReceiver<CSunfireInterface, CSunfireCommand> {
public:
    static constexpr int kSelectTimeout = 2000;
    static constexpr int kSelectAfterPowerOnTimeout = 8000;
    static constexpr int kPowerOnTimeout = 3500;
    static constexpr std::uint32_t kPowerSettleMs = 11000;
    static constexpr std::uint32_t kPowerReportHoldMs = 2500;
    static constexpr std::uint32_t kSourceHoldMs = 1000;
    static constexpr std::uint32_t kVolumeHoldMs = 500;
    static constexpr std::uint32_t kToneHoldMs = 800;
    static constexpr std::uint32_t kToneRegisterMs = 2000;

    explicit CSunfire(CSystemComponentDef* def);
    ~CSunfire() override;

    int ReadData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    void RegisterEventServer() override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int SystemCommand(CAudioZone* zone, int command) override;
    int NCommands() override { return 7; }
    CQMString CommandName(int index) override;
    int ExecuteCommand(CAudioZone* zone, int index) override;
    using CAudioZoneCtlr::ExecuteCommand;
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 1; }
    int AdjustSound(CAudioZone* zone, int kind, int percent) override;

    // One message from the link, from its "*" (length counts the bytes the link gives).
    void ParseReply(const char* message, int length);

protected:
    CSunfireCommand* MakeCommand(const std::string& text) override { return new CSunfireCommand(text.c_str(), 1); }
    CSunfireCommand* PowerCommand(int zoneIndex, int on) override;
    CSunfireCommand* MuteCommand(int zoneIndex, int on) override;
    std::vector<std::string> StatusQueries(int zoneIndex) override;

private:
    void SourceReply(CAudioZone* zone, const char* b, int n);
    void PowerReply(CAudioZone* zone, int zoneIndex, const char* b, int n);
    void VolumeReply(CAudioZone* zone, const char* b, int n);
    void MuteReply(CAudioZone* zone, const char* b, int n);
    void ToneReply(int attrib, const char* b, int n);
    // A tone step the user chose: sent when it changed, registered from the idle pass later.
    void AdjustTone(int attrib, int percent);

    CQMTimer m_powerTimer;
    CQMTimer m_sourceTimer;
    CQMTimer m_volumeTimer;
    CQMTimer m_toneTimer;
    int m_nPendingSource = -1;
    int m_nLastTone[2] = {10, 10};         // bass, treble: the receiver's step 0-20
    int m_nPendingTonePercent[2] = {-1, -1};
    int m_bTonePending = 0;
};

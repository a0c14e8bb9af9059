#pragma once
#include <string>
#include <vector>

#include "drivers/sunfiredrv/sunfire401command.h"
#include "drivers/sunfiredrv/sunfire401i.h"
#include "drivers/sunfiredrv/sunfirereceiver.h"
#include "varkel/runtime/qmtimer.h"

// A second-generation Sunfire receiver (TGR-401, TGP-401): a main and a second zone, twelve
// inputs, its listen modes and remote keys, on the second-generation link. Every command and
// report names its zone by a digit ("1" the main zone, "2" the second).
class CSunfire401 : public CSunfireReceiver<CSunfire401Interface, CSunfire401Command> {
public:
    static constexpr int kPowerOnTimeout = 1500;
    static constexpr std::uint32_t kPowerSettleMs = 2000;
    static constexpr std::uint32_t kVolumeHoldMs = 650;
    static constexpr std::uint32_t kToneHoldMs = 800;
    static constexpr int kSiriusInput = 9;
    static constexpr int kTunerInput = 10;

    explicit CSunfire401(CSystemComponentDef* def);
    ~CSunfire401() override;

    void RegisterEventServer() override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int NCommands() override { return 21; }
    CQMString CommandName(int index) override;
    int ExecuteCommand(CAudioZone* zone, int index) override;
    using CAudioZoneCtlr::ExecuteCommand;
    int SoundAdjustmentsAvailable(CAudioZone* zone) override { return ZoneIndex(zone) == 0 ? 1 : 0; }
    int AdjustSound(CAudioZone* zone, int kind, int percent) override;

    // One message from the link, from its "~" (length counts the zero byte in the CR's place).
    void ParseReply(const char* message, int length);

protected:
    CSunfire401Command* MakeCommand(const std::string& text) override { return new CSunfire401Command(text.c_str()); }
    CSunfire401Command* PowerCommand(int zoneIndex, int on) override;
    CSunfire401Command* MuteCommand(int zoneIndex, int on) override;
    std::vector<std::string> StatusQueries(int zoneIndex) override;

private:
    void SourceReply(CAudioZone* zone, const char* b, int n);
    void VolumeReply(CAudioZone* zone, const char* b, int n);
    void ToneReply(CAudioZone* zone, int attrib, const char* b, int n);
    // The tuner's state, asked for when a zone switched to one of the tuner inputs.
    void QueryTuner(int index);

    CQMTimer m_powerTimer;
    CQMTimer m_volumeTimer;
    CQMTimer m_toneTimer;
    int m_nPendingSource = -1;
    int m_nLastStep[2] = {10, 10};  // bass, treble: the receiver's step -14 to +14
};

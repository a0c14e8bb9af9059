#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "drivers/bkdrv/bkdipclient.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CBKCK12Keypad;
class CBKCT610Tuner;
class CBKCT610Zone;

// The B&K CT310/600/610 multi-zone controller on the DIP link: 19 zones whose numbers, names and
// groups are read from the unit, 16 sources (inputs 1-9, the internal tuner and the zones' local
// sources). Operations queue DIP messages; the unit's replies become zone state, held back for a
// while after our own change so that a stale reply does not push a panel's slider back.
class CBKCT610 : public CAudioZoneCtlr, public CBKDIPClient, public CTraceProducer {
public:
    static constexpr int kZones = 19;
    static constexpr int kSources = 16;
    static constexpr int kTunerSource = 9;
    static constexpr int kKeypadInputs = 12;
    static constexpr int kDefaultFirmware = 251;
    static constexpr int kUnitAddress = 0;
    // Replies after our own change are not registered for so long.
    static constexpr std::uint32_t kVolumeHoldMs = 800;
    static constexpr std::uint32_t kToneHoldMs = 1000;
    static constexpr std::uint32_t kSourceHoldMs = 1700;
    static constexpr std::uint32_t kSyncLimitMs = 15000;
    static constexpr std::uint32_t kSetupRetryMs = 8000;

    explicit CBKCT610(CSystemComponentDef* def);
    ~CBKCT610() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void UnInstall() override;
    void OnPostSystemInit() override;
    void OnComponentIdle() override;
    void Reset() override;
    void ClientActivatedZone(CAudioZone* zone) override;
    CQMString SourceName(CAudioSource* source) override;
    int LocalZoneIDForSource(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int mute) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override;
    int NInputs() override { return 10; }
    void NotifyAudioSysComponentsChanged(int a, int b) override;
    void NotifySourceConfigChanged(CAudioSource* source) override;
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 1; }
    int AdjustSound(CAudioZone* zone, int which, int level) override;
    CQMString GetFJ40DeviceTitle(int code, CAudioZone* zone) override;
    int GetFJ40NPages(int code, CAudioZone* zone) override;
    CQMString GetFJ40BtnText(int code, CAudioZone* zone, int page, int button) override;

    void Connected(int state) override;
    void HandleDIPReply(int address, char command, std::string_view body) override;

    int Firmware() const { return m_nFirmware; }
    int ZoneGroups(int zoneIndex) const;
    int KeypadDevice(int inputCode) const;
    int SetupTriesLeft() const { return m_nSetupTries; }
    int Syncing() const { return m_bSyncing; }
    CBKCT610Tuner* Tuner() const { return m_pTuner; }
    CBKCK12Keypad* Keypad() const { return m_pKeypad; }
    void ForgetTuner(CBKCT610Tuner* tuner);
    CBKCT610Zone* BKZone(int index) const;

private:
    // Replies by body group.
    void ReplyZoneList(std::string_view body);
    void ReplyLinkSettings(std::string_view items);
    void ReplySettings(std::string_view items);
    void ReplyZoneParameters(std::string_view body);
    void ReplyZoneItem(std::string_view body);
    void ReplyFrontPanel(std::string_view items);
    void TraceEcho(int value);
    void TraceFeedback(int value);
    void ZoneAudioInput(CBKCT610Zone* zone, int code);
    void NoteVolumeQueryWanted(int zoneIndex);

    void StartSync();
    void RunSetup();
    void QueryZoneStatus(CAudioZone* zone);
    void QueryZoneStatusPending(CBKCT610Zone* zone);
    void QueryRelatedZoneStatus(int zoneIndex);
    void QueryRelatedZoneVolume(int zoneIndex);
    bool SharesGroup(int a, int b) const;
    void SaveLocalSource(CAudioZone* zone);
    void NameZones(bool keepIds);
    void LogEvent(const CQMString& text);

    int SourceIndexForCode(int code, int zoneIndex) const;
    void FindTuner(bool takeOver);
    void AttachTuner(CBKCT610Tuner* tuner, int line);
    void FindKeypad();
    int MapKeypadDevice(int code, CAudioZone* zone) const;
    int KeypadButton(CAudioZone* zone, int command, int deviceCode, int page);

    // The text with the zone's logical id over every "zz" and the value over every "xx", each as
    // two hex digits.
    static std::string Fill(std::string_view text, const CAudioZone* zone, int value = 0);

    int m_nFirmware = kDefaultFirmware;
    unsigned char m_zoneGroups[kZones] = {};
    int m_keypadDevices[kKeypadInputs] = {};
    CBKCT610Tuner* m_pTuner = nullptr;
    CBKCK12Keypad* m_pKeypad = nullptr;
    int m_bInitPending = 0;
    int m_bSyncing = 0;
    int m_nSetupTries = 0;
    int m_nSyncLastZone = -1;
    int m_nVolumeQueryZone = -1;
    int m_nPollLastZone = -1;
    int m_nLastSourceCode = -1;
    int m_nLastSourceZone = -1;
    CQMTimer m_statusTimer;
    CQMTimer m_setupTimer;
    CQMTimer m_syncTimer;
    CQMTimer m_sourceTimer;
    CQMTimer m_volumeTimer;
    CQMTimer m_toneTimer;
    CQMTimer m_volumeQueryTimer;
};

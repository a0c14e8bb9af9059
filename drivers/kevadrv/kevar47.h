#pragma once
#include <cstdint>

#include "common/qmstring.h"
#include "drivers/kevadrv/r39image.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CKEVAInterface;
class CKEVAFields;
class CR47Input;
class CR47Output;
class CR47Zone;

// The makers' multi-zone audio controllers: the R47 family (Oktave37, eight zones per chassis) and
// the R39 family (R3.9 AV, six), one to four chassis, on the shared KEVA link. Operations register
// the expected state at once and queue device lines; reports from the device correct it later.
class CKEVAR47 : public CAudioZoneCtlr, public CBridgeClient, public CTraceProducer {
public:
    enum class Family { R47, R39 };
    static constexpr int kTriggerKey = 0x40000;
    static constexpr int kMaxZones = 32;
    static constexpr std::uint32_t kPollMs = 2000;
    static constexpr std::uint32_t kVolumeRepeatMs = 300;
    static constexpr std::uint32_t kVolumeHoldMs = 800;

    explicit CKEVAR47(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void UnInstall() override;
    void OnPostSystemInit() override;
    void OnComponentIdle() override;
    CQMString CleanName(const CQMString& name) override;
    int DisplayVolume(int volume) override;
    int GetConfigInt(CAudioZone* zone, int key) override;
    void SetConfigInt(CAudioZone* zone, int key, int value) override;
    int TrebleMin() override { return -ToneLimit(); }
    int TrebleMax() override { return ToneLimit(); }
    int BassMin() override { return -ToneLimit(); }
    int BassMax() override { return ToneLimit(); }
    int SetBass(CAudioZone* zone, int dB) override;
    int SetTreble(CAudioZone* zone, int dB) override;
    CQMString SourceName(CAudioSource* source) override;
    int LocalZoneIDForSource(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int mute) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int TurnOffAllZones() override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override;
    void LoadInOutRoutingOptions(CQMObList* inputs, CQMObList* outputs) override;
    int ExecuteInOutRoute(int input, int output) override;
    int NGlobalCommands() override { return IsR47() ? 4 : 7; }
    CQMString GlobalCommandName(int n) override;
    int ExecuteGlobalCommand(int n) override;
    void NotifySourceConfigChanged(CAudioSource* source) override;
    void NotifyZoneNameChange(CAudioZone* zone) override;
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 1; }
    int AdjustSound(CAudioZone* zone, int kind, int position) override;
    int MaxSrcNameChars() override { return IsR47() ? 9 : 15; }
    int Transfer(int value, CQMMSG* msg) override;
    int LoadConfigData(int pageId, CServerClient* client, std::int16_t sinkId, void* data) override;
    void NotifyAZCConfigChanged(int pageId, CQMMSG* msg, CServerClient* client, std::int16_t sinkId,
                                CQMObList* objects) override;

    // The configuration pages, for the transfer procedures on the comm thread: 1 success, 0 failure.
    int ReadConfigPage(CKEVAInterface* link, int pageId, int mask, CAudioZone* zone);
    int WriteConfigPages(CKEVAInterface* link, int pageId, int mask, CQMObList& objects);
    // The page read last, as the client's reply carries it (idle loop).
    void AppendConfigPage(CQMMSG& msg, int pageId, CAudioZone* zone);
    // The controller's own IR port routing (R47), a setting of the sources page.
    int m_nIRPortRouting = 0;

    // The report lines the link hands back, without the device prefix and the CR (idle loop).
    void ProcessReply(const CQMString& line);
    void ProcessPeerLine(const CQMString& line);

    const CQMString& DevicePrefix() const { return m_prefix; }
    bool IsR47() const { return m_family == Family::R47; }
    int Chassis() const { return m_nChassis; }
    int ZonesPerChassis() const { return IsR47() ? 8 : 6; }
    int SharedSources() const { return IsR47() ? 12 : 8; }
    // The device's attenuation step (0 loudest, 48 silent) of a volume 0 to 100.
    int VolumeStep(int volume) const;
    // A zone about to be turned on starts within its turn-on volume range.
    void ClampTurnOnVolume(CAudioZone* zone);
    // The sense-input and trigger-output components this controller owns, or null.
    CR47Input* SenseInputs();
    CR47Output* TriggerOutputs();

private:
    int ToneLimit() const { return IsR47() ? 18 : 12; }
    CR47Zone* R47Zone(int index) const;
    // Queues prefix + text on the link's priority queue; false without a link.
    bool Queue(const CQMString& text, int expectsReply, int key = -1);
    bool QueueNormal(const CQMString& text);
    void Construct();
    void AddModeCategories();
    bool CreateSenseInputs();
    void CreateTriggerOutputs();

    // Reports.
    void Poll();
    void ProcessPower(const CKEVAFields& f, CAudioZone* zone);
    void ProcessSource(const CKEVAFields& f, CAudioZone* zone);
    void ProcessVolume(const CKEVAFields& f, CAudioZone* zone);
    void ProcessTone(const CKEVAFields& f, CAudioZone* zone, int attribute);
    void ProcessQuery(const CQMString& line, const CKEVAFields& f);
    // The zone index a six-byte status record names.
    static int ZoneOfRecord(const std::uint8_t* bytes);
    void ProcessZoneStatus(int chassis, int record, const std::uint8_t* bytes);
    void ProcessSense(const CKEVAFields& f, int base);
    void ProcessSourceName(const CKEVAFields& f);

    // Configuration transfer.
    void ConfigProgress(int percent, const CQMString& text);
    int ReadImages(CKEVAInterface* link, int mask, const char* progress);
    void DecodeImages();
    int WriteImages(CKEVAInterface* link, int mask);
    int WriteImage(CKEVAInterface* link, int ch);

    Family m_family;
    int m_nChassis;
    CQMString m_prefix;
    int m_bPollRequest = 1;
    CQMTimer m_pollTimer;
    std::uint8_t m_triggers[kMaxZones] = {};
    // The R39 memory images, one per chassis, as last read.
    CR39Image m_images[4];
    int m_bImagesRead = 0;
    int m_nSavedSetting = 1;
};

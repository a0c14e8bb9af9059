#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "drivers/korbixdrv/korbixclient.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/traceproducer.h"

class CKorbixI;
struct CKorbixPacket;
class CQMMSG;
class CSenseInputs;
class CServerClient;
class CW3434FZone;

// The W3434F audio matrix on the bus (types 10147 single chassis, 10148 two chassis working as
// one): sixteen inputs routed to the zones of up to sixteen units. Zone commands become matrix
// packets; the units' zone reports come back as zone state, and their change counters say which
// reports to ask for. Whole-house music and eight listening groups are kept here, and the units'
// configuration blocks are exchanged with the configuration clients.
class CW3434F : public CAudioZoneCtlr, public CTraceProducer, public CKorbixClient {
public:
    static constexpr int kSingleType = 10147;
    static constexpr int kDualType = 10148;
    static constexpr int kMaxUnits = 16;
    static constexpr int kSources = 16;
    static constexpr int kBlockBytes = 256;
    static constexpr int kLineBytes = 16;
    static constexpr int kCounterBytes = 18;
    static constexpr int kHighestSubTag = 17;
    static constexpr int kGroups = 8;
    static constexpr int kArrays = 14;
    static constexpr int kMaxZoneNumber = 64;
    // Destination and sub-addresses of the matrix's packets.
    static constexpr std::uint8_t kDestination = 255;
    static constexpr std::uint8_t kCommandSub = 11;
    static constexpr std::uint8_t kQuerySub = 2;
    static constexpr std::uint8_t kFirstUnitSource = 0x20;
    // Matrix commands.
    enum Command : std::uint8_t {
        kVolume = 16,
        kBass = 17,
        kTreble = 18,
        kSelectSource = 19,
        kLoudness = 20,
        kPower = 21,
        kDoNotDisturb = 22,
        kMute = 24,
        kDoorbell = 28,
        kGroupMusic = 30,
        kScene = 31,
    };
    // Sound attributes of a zone.
    enum Attribute { kAttrBass = 0, kAttrTreble = 1, kAttrLoudness = 2, kAttrWholeHouse = 3, kAttrGroup = 4, kAttrDoNotDisturb = 5 };
    using Block = std::array<std::uint8_t, kBlockBytes>;
    using Line = std::array<std::uint8_t, kLineBytes>;

    explicit CW3434F(CSystemComponentDef* def);
    ~CW3434F() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void UnInstall() override;
    void OnPostSystemInit() override;
    void RegisterEventServer() override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int on) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int TurnOffAllZones() override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int type, int option) override;
    int NCommands() override { return 4; }
    CQMString CommandName(int index) override;
    int ExecuteCommand(CAudioZone* zone, int index) override;
    using CAudioZoneCtlr::ExecuteCommand;
    int NGlobalCommands() override { return 18; }
    CQMString GlobalCommandName(int index) override;
    int ExecuteGlobalCommand(int index) override;
    int LoadConfigData(int messageId, CServerClient* client, std::int16_t sinkId, void*) override;
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 1; }
    int AdjustSound(CAudioZone* zone, int attribute, int percent) override;

    // The configuration client's side: the write of the images to the units, the custom data
    // out and in, and the zone and source counts.
    void ExeConfigProc();
    void GetCustomData(CQMMSG* request, CQMMSG* reply);
    void SetCustomData(CQMMSG* record);
    int ResetNZones(int n);
    int ResetNSources(int n);

    // Zone index and source index; false without a bus layer or out of range.
    bool SetZoneSource(int zone, int source);
    // Reports from the bus layer: a unit's report of a sub-tag, and a unit's counter block.
    void HandleStatus(int unit, int subTag, const std::uint8_t* p, int n);
    void HandleCounters(int unit, const std::uint8_t* bytes, int n);

    CKorbixI* Bus() const;
    CW3434FZone* MatrixZone(int z) const;
    bool IsDual() const { return ComponentType() == kDualType; }
    int Units() const { return m_nUnits; }
    // The units on the bus: two for each configured unit in dual chassis mode.
    int PhysicalUnits() const { return IsDual() ? 2 * m_nUnits : m_nUnits; }
    Block& UnitMap() { return m_unitMap; }
    Block& Image(int unit) { return m_images[static_cast<std::size_t>(unit)]; }
    const std::array<std::uint8_t, kCounterBytes>& Counters(int unit) const { return m_counters[static_cast<std::size_t>(unit)]; }
    bool WholeHouseActive() const { return m_bWholeHouse; }
    bool GroupActive(int g) const { return m_groups[static_cast<std::size_t>(g - 1)]; }
    // Array a (1 to 14) of the zone settings.
    std::vector<std::uint8_t>& Array(int a) { return m_arrays[static_cast<std::size_t>(a - 1)]; }
    CSenseInputs* SenseInputs() const { return m_pSenseInputs; }
    // The next OnPostSystemInit clears the change counters (after a configuration write).
    void SetStartup() { m_bStartup = true; }

    // A matrix packet ([command, target, value], not escaped) or a query.
    static std::unique_ptr<CKorbixPacket> Packet(std::uint8_t command, std::uint8_t target, std::uint8_t value);
    static std::unique_ptr<CKorbixPacket> Query(int unit, int subTag);

private:
    bool Queue(std::uint8_t command, std::uint8_t target, std::uint8_t value);
    // The zone number of source and power-off commands: array 1's, or the zone's own.
    std::uint8_t ZoneNumber(int z);
    bool HasWholeHouseMode(int z) const;
    // The zone's group (1 to 8), or 0.
    int GroupOf(int z) const;
    void SetWholeHouse(bool on) { m_bWholeHouse = on; }
    void SetGroup(int g, bool on) { m_groups[static_cast<std::size_t>(g - 1)] = on; }
    void EndAllGroups();
    void Synchronise();
    void BroadcastSound(CAudioZone* zone);
    void RememberSource(CAudioZone* zone);
    // Listen-mode types 1 and 2 (whole-house and group) with the option; false when their
    // conditions fail, after setting the zone's attribute (and broadcasting it when asked).
    bool HouseMode(int z, int type, bool on, bool broadcast);
    void TakeZoneReport(const std::uint8_t* p);
    void TakeAudioDetect(const std::uint8_t* p);
    void NewZone(int number);
    void NewSource(int number);
    // The matrix's inputs are named by their numbers, for the house and the panels alike.
    static void NameSource(CAudioSource* source, int number);
    void ResizeUnits(int units);
    void ResizeArrays();
    void ResizeNames();
    void ApplyArraysToZones();
    void DeriveUnitBlocks();
    bool ReadArrays(CQMFile* file, int n);
    bool ReadNames(CQMFile* file);
    void PutArrays(CQMMSG* reply);

    int m_nUnits = 1;
    Block m_unitMap{};
    std::vector<Block> m_images;
    std::array<std::array<std::uint8_t, kLineBytes>, 3> m_unitBlocks{};
    std::array<std::vector<std::uint8_t>, kArrays> m_arrays;
    std::vector<CQMString> m_names;
    int m_nSettingA = 0;
    int m_nSettingB = 0;
    std::array<std::array<std::uint8_t, kCounterBytes>, kMaxUnits> m_counters{};
    // Set by the core's command threads, read on the idle pass.
    std::atomic<bool> m_bWholeHouse{false};
    std::array<std::atomic<bool>, kGroups> m_groups{};
    CSenseInputs* m_pSenseInputs = nullptr;
    std::atomic<bool> m_bStartup{true};
};

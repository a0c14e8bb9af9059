#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/textentry.h"
#include "common/qmstring.h"

class CPoolModel;
class CQMMSG;

// One circuit of the pool controller, keyed by its id in every record.
struct CPoolCircuitEntry {
    static constexpr std::uint16_t kNoRunTimeLimit = 720;  // takes no program slot
    static constexpr std::uint8_t kGroupNever = 6;

    CPoolModel* m_pOwner = nullptr;
    CQMString m_strName;
    std::uint8_t m_byAttribute = 0;
    std::uint16_t m_wRunTime = 0;  // minutes before the controller switches it off
    std::int32_t m_nID = 0;
    std::uint8_t m_byFunction = 0;  // 1 spa, 2 pool: the bodies
    std::uint8_t m_byGroup = 0;
    std::uint8_t m_byPosition = 0;  // place in the colour swim
    std::uint8_t m_byColour = 0;
    std::uint8_t m_byDelay = 0;     // half seconds
    std::uint8_t m_byNumber = 0;    // 1..n on the controller
    std::uint8_t m_byOptions = 0;   // bit 0: no Smart Start
    std::uint8_t m_byPending = 0;
    std::int32_t m_nState = -1;     // level 0-100; 0 off
    void* m_pViewLink = nullptr;    // the window showing the circuit, not owned
};

// One program of the controller's table, the eight ints of its record in order.
struct CPoolProgramEntry {
    static constexpr int kSetsHeatPoint = 0x2;
    static constexpr int kSmartStart = 0x4;
    static constexpr int kHeatNoChange = 4;

    std::int32_t m_nNumber = 0;
    std::int32_t m_nCircuitID = 0;
    std::int32_t m_nStartTime = 0;  // minutes after midnight
    std::int32_t m_nStopTime = 0;
    std::int32_t m_nDays = 0;       // bit 0 Monday ... bit 6 Sunday
    std::int32_t m_nFlags = 0;
    std::int32_t m_nHeatCommand = 0;
    std::int32_t m_nHeatSetPoint = 0;

    // Fields in order; false when the record ended first.
    bool Read(CQMMSG* record);
    void Put(CQMMSG& record) const;
    // A reply of 12542: the count, then the programs; the count is held to what the bytes carry.
    // False without a count.
    static bool ReadList(CQMMSG* reply, std::vector<std::unique_ptr<CPoolProgramEntry>>& programs);
};

using PoolCircuitList = std::vector<CPoolCircuitEntry*>;

// The panel's model of one pool and spa controller: the equipment configuration it reports once,
// the live status it broadcasts and the chemistry block. Plain data: the windows that receive
// pool records hand them to it and redraw.
class CPoolModel {
public:
    static constexpr int kBodies = 2;
    static constexpr int kPool = 0;
    static constexpr int kSpa = 1;
    static constexpr int kChemistryEntries = 42;
    static constexpr int kStatusWords = 7;
    static constexpr int kPumpSlots = 8;
    static constexpr int kConfigurationTimeoutMs = 30000;
    static constexpr int kNoTemperature = 255;
    // equipment flags
    static constexpr std::uint32_t kSolar = 0x1;
    static constexpr std::uint32_t kHeatPump = 0x2;
    static constexpr std::uint32_t kPumpBits = 0xFF0;
    static constexpr std::uint32_t kChemistryController = 0x8000;
    // options word
    static constexpr int kScheduleOptions = 0x1E;
    static constexpr int kHistoryOption = 0x20;

    // From the reply given; without one it asks 12532 itself and waits up to 30 s. The model is
    // loaded only when a configuration was read.
    CPoolModel(int controllerId, CQMMSG* reply);
    virtual ~CPoolModel();
    CPoolModel(const CPoolModel&) = delete;
    CPoolModel& operator=(const CPoolModel&) = delete;

    // Records 12500 and 12527; others are ignored.
    void ReadStatus(CQMMSG* record);
    // Records 12505 and 12593; others are ignored.
    void ReadChemistry(CQMMSG* record);

    CPoolCircuitEntry* FindCircuit(int id) const;
    CPoolCircuitEntry* FindCircuitByNumber(int number) const;
    CPoolCircuitEntry* FindCircuitByFunction(int function) const;
    void CollectGroup(PoolCircuitList& list, int group) const;
    static void MoveFunctionToFront(PoolCircuitList& list, int function);
    // Each circuit goes before the first of equal or greater position: equal positions reverse.
    static void SortByPosition(PoolCircuitList& list);

    bool IsCircuitAvailable(const CPoolCircuitEntry* circuit) const;
    // The next (previous) available circuit after the given one, wrapping; none when the walk
    // returns to it.
    CPoolCircuitEntry* NextAvailableCircuit(const CPoolCircuitEntry* circuit) const;
    CPoolCircuitEntry* PrevAvailableCircuit(const CPoolCircuitEntry* circuit) const;
    // The circuits that keep a run time of their own and the programs share one table.
    bool IsProgramTableFull(int programCount) const;

    bool IsOnline() const { return m_byConnectionState == 1; }
    bool IsSynchronizing() const { return m_byConnectionState == 2; }
    bool IsServiceMode() const { return m_byConnectionState == 3; }
    bool HasAlerts() const { return m_statusWords[6] != 0; }
    static bool IsBodyCircuit(const CPoolCircuitEntry* circuit);
    bool IsVariablePump(int slot) const;
    int GetExpansionCount() const { return m_byExpansion >> 6; }

    int GetColourCount() const { return static_cast<int>(m_colours.size()); }
    CTextEntry* GetColour(int index) const;
    int GetCircuitCount() const { return static_cast<int>(m_circuits.size()); }
    CPoolCircuitEntry* GetCircuit(int index) const;

    // Commands, sent at once from sender 0.
    void SetCircuitOn(CPoolCircuitEntry* circuit, int on);
    void SendLightSettings(const CPoolCircuitEntry* circuit);
    void SetLightColour(CPoolCircuitEntry* circuit, int colour);
    // Stores a changed run time; sends 12550 unless controllerId is -1 (a record told it).
    void SetRunTime(CPoolCircuitEntry* circuit, int controllerId, int minutes);
    // Queries; true when a reply came.
    bool CancelDelays();
    bool EnableRemotes(int on);

    // Texts (pooltext.cpp).
    CQMString TemperatureText(int degrees) const;
    CQMString PhOrpText() const;
    CQMString HeatModeText(int mode) const;
    CQMString HeatStatusText(int status) const;
    CQMString SecondHeatSourceText() const;
    static CQMString EnabledText(int enabled);
    CQMString FreezeText() const;
    CQMString PoolBodyName() const;
    CQMString SpaBodyName() const;
    CQMString PumpLabel(int slot) const;
    CQMString FunctionText(int code) const;

    std::int32_t m_nControllerID;
    std::int32_t m_bLoaded = 0;
    std::int32_t m_nConfigValue1 = -1;
    std::uint8_t m_byUnitFlag = 0;  // non-zero: Celsius
    std::int32_t m_nOptions = 127;
    std::uint32_t m_dwEquipment = 0;
    std::uint8_t m_byFreezeActive = 0;
    std::uint8_t m_byRemotesEnabled = 0;
    std::uint8_t m_byPoolPumpDelay = 0;
    std::uint8_t m_bySpaPumpDelay = 0;
    std::uint8_t m_byCleanerDelay = 0;
    std::uint8_t m_byControllerType = 0;
    std::uint8_t m_byModelOptions = 0;
    std::uint8_t m_byExpansion = 0;
    std::vector<std::unique_ptr<CPoolCircuitEntry>> m_circuits;
    std::vector<std::unique_ptr<CTextEntry>> m_colours;
    CQMString m_strName;
    std::uint8_t m_byConnectionState = 0;
    std::array<std::uint8_t, kBodies> m_setPointMin{};
    std::array<std::uint8_t, kBodies> m_setPointMax{};
    std::int32_t m_nAirTemperature = 0;
    std::array<std::int32_t, kBodies> m_waterTemperature{};
    std::array<std::int32_t, kBodies> m_heatStatus{};
    std::array<std::int32_t, kBodies> m_heatSetPoint{};
    std::array<std::int32_t, kBodies> m_coolSetPoint{};
    std::array<std::int32_t, kBodies> m_heatMode{};
    std::array<std::uint8_t, kPumpSlots> m_pumpSlots{};
    std::array<std::int32_t, kChemistryEntries> m_chemistry{};
    std::array<std::int32_t, kStatusWords> m_statusWords{0, 0, 255, 0, 0, 0, 0};
    std::int32_t m_nAlertsAvailable = 0;

private:
    void ReadConfiguration(CQMMSG* reply);
    bool ReadCircuits(CQMMSG* reply);
    bool ReadColours(CQMMSG* reply);
    bool ReadBodies(CQMMSG* reply);
    void ReadCircuitStates(CQMMSG* reply);
    int IndexOf(const CPoolCircuitEntry* circuit) const;
    CPoolCircuitEntry* WalkAvailable(const CPoolCircuitEntry* circuit, int step) const;
};

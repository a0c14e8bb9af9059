/*
 * Joins the pool model that the panels talk to and the serial device that the comm thread drives
 * in one object. The panels' set methods update the local state and queue commands in m_sender, so
 * a return of 1 does not mean that the device has accepted anything. Frames from the bus reach the
 * private handlers, which fill m_equipment, the mode and delay bits and the registered status
 * values; the get methods answer from these without waiting for the bus. Refresh flags and timers
 * record what is still to be asked for.
 */
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "common/qmstring.h"
#include "drivers/pooldrv/pentairmodel.h"
#include "drivers/pooldrv/pentairreceiver.h"
#include "drivers/pooldrv/pentairsender.h"
#include "drivers/pooldrv/poolnames.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/pool/poolcontroller.h"
#include "varkel/runtime/qmtimer.h"

// A Pentair IntelliTouch, EasyTouch or SunTouch pool controller, its own port on the pool's
// RS-485 bus: the model family it reports decides the circuit name table, and the equipment it
// reports the feature bits.
class CPentairController : public CPoolController, public CDeviceInterface {
public:
    static constexpr int kType = 12001;
    static constexpr int kCustomNames = 20;
    // Saved data from this version on holds the house code.
    static constexpr int kHouseCodeVersion = 145;
    static constexpr std::uint32_t kPollMs = 50;
    // A frame within this time keeps the controller online; longer silence takes it offline, well
    // before kReloadMs is reached.
    static constexpr std::uint32_t kOnlineMs = 8000;
    static constexpr std::uint32_t kReloadMs = 60000;
    static constexpr std::uint32_t kConfigChangedMs = 4000;
    static constexpr std::uint32_t kHeatGuardMs = 4000;
    static constexpr std::uint32_t kMinuteMs = 60000;
    static constexpr std::uint32_t kRefreshMs = 30 * 60000;
    static constexpr std::uint32_t kDimmerMs = 500;

    // The constructor looks for this action in each frame written and passes its first data byte
    // to LightsFrameSent.
    static constexpr std::uint8_t kActionLights = 96;
    // Sizes the pump arrays, which count from 0, while the bits of pumpsPresent stand for pumps 1
    // to 8.
    static constexpr int kPumps = 8;
    static constexpr int kPumpConfigSize = 45;
    static constexpr int kPumpShortConfig = 30;
    static constexpr int kPumpStatusSize = 15;
    // The exact length OnChemistry accepts; a longer or shorter reply is refused whole.
    static constexpr int kChemSize = 42;
    // An upper limit, unlike kChemSize: OnChlorinator takes replies from 6 bytes up and keeps at
    // most this many.
    static constexpr int kChlorinatorSize = 22;
    static constexpr std::uint32_t kPumpPollMs = 20000;
    static constexpr std::uint32_t kChemPollMs = 8000;
    static constexpr std::uint32_t kHeatPumpPollMs = 15000;
    // How long SetCalibration holds back the queries after queueing its command.
    static constexpr std::uint32_t kCalibrationHoldMs = 8000;
    // The shortest time between two notifications of a changed pH or ORP reading; kChemRenotifyMs
    // is the time after which even an unchanged one is told again.
    static constexpr std::uint32_t kChemNotifyMs = 30000;
    static constexpr std::uint32_t kChemRenotifyMs = 90000;

    // Pump kinds as GetPumpStatus reports them.
    enum EPumpKind { kNoPump = 0, kVF = 1, kVS = 2, kVSF = 3 };

    // What the controller's replies tell of its equipment: the blocks as received, handed to the
    // panel unchanged.
    struct CEquipment {
        std::array<std::uint8_t, 3> sensors{};  // sensor configuration bytes 0-2
        // Bit 0 tells that there is a pH/ORP controller: HasChemistry and FeatureFlags both test
        // it.
        std::uint8_t settings3 = 0;             // settings byte 3
        // A copy of bit 0 of the chlorinator block. OnChlorinator and SetSCGEnable update both
        // together, and code that changes the bit must do the same.
        int chlorinatorEnabled = 0;
        int pumpsPresent = 0;  // bit k - 1 for variable-speed pump k
        // The version reply from its second byte on.
        std::array<std::uint8_t, 16> version{};
        std::array<std::uint8_t, 8> highSpeed{};
        std::array<std::uint8_t, 24> valves{};
        std::array<std::uint8_t, 44> remotes{};  // four remotes of 10 bytes, then QuickTouch
        std::array<std::uint8_t, 2> delays{};
        std::array<std::uint8_t, 140> macros{};  // ten of 14 bytes
        std::array<std::uint8_t, 12> lightPositions{};
        std::array<std::uint8_t, kPumps * kPumpConfigSize> pumps{};
        std::array<std::uint8_t, kPumps * kPumpStatusSize> pumpStatus{};
        // Not just a record of the last reply: the set methods edit it in place and
        // SendChlorinator builds its frame from it.
        std::array<std::uint8_t, kChlorinatorSize> chlorinator{};
        std::array<std::uint8_t, 16> is10{};
        // Byte 0 is sent back as the first byte of SetChemConfig's frame.
        std::array<std::uint8_t, kChemSize> chem{};
        int heatPumpState = 0;
        // Kept so that OnHeatPump can tell a changed alarm word from a repeated one.
        int heatPumpAlarms = 0;  // 12 bits
    };

    explicit CPentairController(CSystemComponentDef* def);

    int Model() const { return m_nModel; }
    int SubModel() const { return m_nSubModel; }
    void SetModel(int model, int subModel);
    int Version() const { return m_nVersion; }
    void SetVersion(int version) { m_nVersion = version; }
    void SetMode(int mode) { m_nMode = mode; }
    bool IsEasyTouch() const { return pentair::IsEasyTouch(m_nModel); }
    // Decided by exclusion: any known model number that is neither an EasyTouch nor 10 counts as
    // an IntelliTouch.
    bool IsIntelliTouch() const { return m_nModel != pentair::kModelUnknown && !IsEasyTouch() && m_nModel != 10; }
    // Follows m_nModel, so a call to SetModel also changes the source address of new commands, the
    // size of the name table and the number of programs.
    const pentair::CFamily& Family() const { return pentair::FamilyOf(m_nModel); }
    CEquipment& Equipment() { return m_equipment; }
    void SetCustomNameText(int index, const CQMString& name);
    bool Loading() const { return m_bLoading; }
    bool ManualHeatActive() const { return m_bManualHeat; }

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    // Just raises an atomic flag, since the call may come from a thread other than the comm
    // thread.
    void OnSystemTimeChange() override { m_bSetClock = true; }

    int FeatureFlags() override;
    int GetColorSet(CQMMSG* msg) override;
    CQMString CircuitName(CPoolCircuit* circuit) override;
    int NCircuitNames() override;
    int GetCircuitNames(CQMMSG* msg, int first, int count) override;
    int LoadCustomNames(CQMMSG* msg);
    int ResetHouseCode() override;
    CQMString DeviceString() override;
    int DeviceType() override;
    int DeviceData() override;
    int HasCircuitType(int type) override { return type != pool::kDimmableAux; }
    // The mode word is a set of bits: bit 0 is service mode, bit 3 freeze protection and bit 5 the
    // remotes. A mode of 0x28 means freeze protection on and remotes enabled.
    int FreezeMode() override { return (m_nMode >> 3) & 1; }
    int RemotesEnable() override { return (m_nMode >> 5) & 1; }
    // The delay word has one bit each for spa, pool and cleaner: 5 means a spa and a cleaner
    // delay.
    int SpaDelay() override { return m_nDelay & 1; }
    int PoolDelay() override { return (m_nDelay >> 1) & 1; }
    int CleanerDelay() override { return (m_nDelay >> 2) & 1; }
    // Counts waiting control commands only; queued queries do not matter here.
    int CommandsEmpty() override { return m_sender.NControl() == 0 ? 1 : 0; }
    int GetErrors(CQMMSG* msg) override;
    int Alarm() const { return m_bAlarm ? 1 : 0; }

    // The equipment (pumps 0-7).
    int GetPumpAssignments(CQMMSG* msg) override;
    int GetPumpStatus(int pump, CQMMSG* msg) override;
    int SetPumpFlow(int pump, int slot, int value, int isSpeed) override;
    int PumpKind(int pump) const;
    bool PumpPresent(int pump) const;
    int GetSCGConfig(CQMMSG* msg) override;
    int SetSCGEnable(int on) override;
    int SetSCGConfig(CQMMSG* msg) override;
    int GetChemData(CQMMSG* msg) override;
    int SetChemConfig(CQMMSG* msg) override;
    int SetCalibration(int a, int b, int c) override;
    bool HasChemistry() const { return m_equipment.settings3 & 0x01; }
    // Both bits are needed: 0x30 is a heat pump, 0x10 or 0x20 alone is not. OnHeatPump ignores
    // replies while this is false.
    bool HasHeatPump() const { return (m_equipment.sensors[2] & 0x30) == 0x30; }
    int GetEquipConfig(CQMMSG* msg) override;
    int SetEquipConfig(CQMMSG* msg) override;
    int EquipWord() const { return m_nEquipWord; }
    int DoLightsCommand(int show) override;
    int SetCircuitColorConfig(CPoolCircuit* circuit, int colorSet, int position, int swimDelay) override;

    // The panels' set commands.
    int ActivateCircuit(CPoolCircuit* circuit) override;
    int DeactivateCircuit(CPoolCircuit* circuit) override;
    int SetCircuitLevel(CPoolCircuit* circuit, int level) override;
    int SetHeatSP(int body, int setpoint) override;
    int SetCoolSP(int body, int setpoint) override;
    int SetHeatMode(int body, int mode) override;
    int EnableRemotes(int on) override;
    int CancelDelays() override;
    int SetCustomName(int index, const CQMString& name) override;
    // A circuit's new name index, flags and type; what changed goes to the device.
    int SetCircuitConfig(CPoolCircuit* circuit, int nameIndex, int flags, int type);
    // Sends the one program under the number it already has. The overload without an argument
    // renumbers all items and sends every slot, which is needed when items are added or removed.
    void ScheduleChanged(CPoolScheduleItem* item) override;
    void ScheduleChanged() override;

    // The port (its comm thread).
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    int ProcessStatusQuery() override;
    CPentairReceiver& Receiver() { return m_receiver; }
    CPentairSender& Sender() { return m_sender; }

private:
    // Refresh flags: to be requested, requested.
    static constexpr std::uint8_t kDue = 1;
    static constexpr std::uint8_t kAsked = 255;

    // A checked frame of our house: answers the command on the wire, then goes to its handler.
    void ProcessMessage(const std::uint8_t* frame, int size);
    // The data pointer leads into the received frame, so a handler copies what it wants to keep.
    void Dispatch(std::uint8_t action, const std::uint8_t* data, int n);
    // The handlers of the replies and broadcasts (data from frame offset 9, n bytes).
    void OnStatus(const std::uint8_t* data, int n);
    void OnCircuitStates(const std::uint8_t* data);
    void OnSpaManualHeat(const std::uint8_t* data, bool spaCameOn, bool spaWentOff);
    void OnTemperatures(const std::uint8_t* data, int n);
    void OnCustomName(const std::uint8_t* data, int n);
    void OnCircuitFunction(const std::uint8_t* data, int n);
    void OnProgram(const std::uint8_t* data, int n);
    void OnSettings(const std::uint8_t* data, int n);
    void OnDimmer(const std::uint8_t* data, int n);
    void OnProgramExistence(const std::uint8_t* data, int n);
    void OnHeatChange();
    void OnVersion(const std::uint8_t* data, int n);
    // The equipment's replies (Dispatch's second half).
    void DispatchEquipment(std::uint8_t action, const std::uint8_t* data, int n);
    void OnPumpStatus(int pump, const std::uint8_t* status, int n);
    void OnPumpConfig(const std::uint8_t* data, int n, bool extended);
    void OnChlorinator(const std::uint8_t* data, int n);
    void OnChemistry(const std::uint8_t* data, int n);
    // The last value and its timer come in by reference, so pH and ORP each keep their own
    // notification history.
    void RegisterReading(int id, int value, int& last, CQMTimer& notified);
    void OnHeatPump(const std::uint8_t* data, int n);
    void OnLightGroups(const std::uint8_t* data, int n);
    void OnLightEntry(int position, const std::uint8_t* entry);
    void OnBlock(std::uint8_t action, const std::uint8_t* data, int n);
    // The equipment handlers call this after storing their own alarm state; that order matters for
    // a summary to be current.
    void AlarmSummary();
    bool BodyRunning() const;
    void SendLightGroups();
    void SendPumpConfig(int pump);
    void SendChlorinator();
    void LightsFrameSent(std::uint8_t code);
    // The pool and spa heat modes of a heat byte, registered.
    void RegisterHeatModes(std::uint8_t byte);
    void RegisterAir(int air, bool limited);
    int GroupOf(int number, int type) const;
    // Traces a reply shorter than it reads.
    bool Short(const char* what, int n, int needed);
    void DeleteProgram(int program);
    void Progress(int percent, const char* text);

    // A class other than 0 lets DropClass remove queued commands of one kind once newer ones
    // replace them.
    std::unique_ptr<CPentairCommand> Command(std::uint8_t action, std::uint8_t reply, std::initializer_list<std::uint8_t> data,
                                             int commandClass = 0) const;
    // Without data a query still carries one zero byte; Command itself adds none.
    void Query(std::uint8_t action, std::uint8_t reply, std::initializer_list<std::uint8_t> data = {0});
    void Control(std::uint8_t action, std::initializer_list<std::uint8_t> data);
    void SendTemperatureSettings();
    // Not const, because it notes in the circuit which program its egg timer was given.
    std::unique_ptr<CPentairCommand> ProgramFrame(int program);
    void QueueBasicConfiguration();
    void FlagEverything();
    void Reload();

    int m_nModel = pentair::kModelUnknown;
    int m_nSubModel = 0;
    int m_nVersion = 0;
    int m_nMode = 0;
    int m_nDelay = 0;
    int m_nSensorErrors = 0;
    // Valid while a frame is being handled; the next frame overwrites it.
    int m_nFrameSource = 0;  // the source address of the frame in hand
    CEquipment m_equipment;
    std::array<std::uint8_t, kPumps> m_pumpFlags{};
    std::array<bool, kPumps> m_pumpAlarms{};
    std::array<CQMTimer, kPumps> m_pumpPolls;
    bool m_bExtendedPumps = false;  // the controller answers the long pump configuration
    bool m_bChlorinatorAlarm = false;
    bool m_bChemAlarm = false;
    bool m_bAlarm = false;
    // The value last told to others, which can differ from the one last read.
    int m_nLastPH = 0;
    int m_nLastORP = 0;
    CQMTimer m_phNotified;
    CQMTimer m_orpNotified;
    int m_nEquipWord = 0;
    CQMTimer m_chlorinatorRound;
    CQMTimer m_chemRound;
    CQMTimer m_heatPumpRound;
    // Byte 4, when not zero, turns on the spa's manual heat: activating the spa then heats it
    // whatever its saved mode.
    std::array<std::uint8_t, 10> m_settings{};
    std::array<CQMString, kCustomNames> m_customNames;
    std::array<std::uint8_t, kCustomNames> m_nameFlags{};
    std::array<std::uint8_t, 50> m_circuitFlags{};
    std::array<std::uint8_t, 99> m_programFlags{};
    std::array<bool, 50> m_dimmerFlags{};
    bool m_bPrograms = true;
    bool m_bLights = true;
    std::atomic<bool> m_bSetClock{false};  // set by whichever thread moved the clock
    // Set when a spa circuit is activated with m_settings[4] on, and cleared when it is
    // deactivated or a spa heat mode is chosen.
    bool m_bManualHeat = false;
    // The spa mode that SendTemperatureSettings goes back to when manual heat ends.
    int m_nSavedSpaMode = 0;
    int m_nLastAir = -1;
    // While this is true Progress broadcasts the loading steps; afterwards it does nothing.
    bool m_bLoading = true;
    bool m_bReloaded = false;
    bool m_bConfigChanged = false;
    CQMTimer m_configTimer;
    CQMTimer m_heatGuard;
    CQMTimer m_heatPoll;
    CQMTimer m_refreshRound;
    CQMTimer m_minuteRound;
    CQMTimer m_lightsRound;
    CQMTimer m_dimmerRound;
    // The receiver and sender come last so that they are built after, and destroyed before, the
    // state their callbacks use. A member that those callbacks need belongs above them.
    CPentairReceiver m_receiver;
    CPentairSender m_sender;
};

#pragma once
#include <atomic>
#include <memory>

#include "drivers/carrierdrv/CZII_DataBlock.h"
#include "drivers/carrierdrv/interfaceczii.h"
#include "drivers/carrierdrv/messageczii.h"
#include "drivers/infrastructure_drv/SM_StateMachine.h"
#include "drivers/infrastructure_drv/devicenetworkcmd.h"

class CHVACSchedule;
class CThermostatCZII;

// The interface of one ComfortZone II system on its RS-485 bus (9600 baud, 8N1): one request
// frame at a time to the master, each answered by the row or a short acknowledge or rejection.
// Each status query while idle reads the clock, every zone thermostat's seven schedule rows, the
// temperature, operating, set point and humidity rows, and hands them to the thermostats of the
// zones (their DeviceNetID). The last set point, operating and humidity rows are kept so that a
// thermostat writes a change as a modified copy. A request unanswered for five seconds is sent
// again twice, then the master's error row is read; a rejected write likewise.
class CInterfaceCZII_COM : public CInterfaceCZII, public CSMStateMachine {
public:
    static constexpr int kInterfaceId = 60;
    static constexpr int kReceiveSize = 2048;
    static constexpr unsigned long kNetworkParam = 63000;
    static constexpr int kCommandTimeoutMs = 5000;
    // A command is sent at most three times.
    static constexpr int kMostRetries = 2;
    enum StateID { kIdle = 0, kStatusQuery = 1, kConfig = 2, kDiscoverTStats = 3 };

    class Command;
    class CCZII_Interface_State;
    class CSt_Idle;
    class CSt_StatusQuery;
    class CSt_Config;
    class CSt_DiscoverTStats;

    explicit CInterfaceCZII_COM(CDeviceInterfaceDef* def);
    ~CInterfaceCZII_COM() override;

    void Build() override;
    void OnInterfaceIdle() override;
    void SendCommand(CDeviceNetworkCmd* cmd) override;
    void BeginDiscovery() override;

    // Takes ownership of the row.
    void QueueBlockCommand(int function, CDataBlockCZII* row, int targetState, int atHead);
    void QueueStatusCycle();
    // Whether reads of a status cycle still wait in the queue.
    bool StatusReadsQueued();
    // A read of the error row at the head.
    void QueueErrorRead();
    // The last command once more, at the head, its retry count raised.
    void RetryLastCommand();
    // Every queued status read but those of the error row.
    void PurgeStatusCommands();
    void WriteClock();
    // On link-up: the clock, the thermostats' schedules, the system mode in auto with every zone
    // flag clear.
    void ConfigureBus();
    // 1 when a thermostat was made for the zone.
    int AddZoneThermostat(int zone);
    // The discovery failed: its success flag clears and, when tracing, the reason is traced.
    void ReportDiscoveryError(int code, const char* text);

    // The status rows, each valid.
    void ReportError(const CDataBlockCZII_Error* row);
    void OnHumidityRow(const CDataBlockCZII_Humidity* row);
    void OnOperatingRow(const CDataBlockCZII_Operating* row);
    void OnSetpointRow(const CDataBlockCZII_Setpoint* row);
    void OnTimeRow(const CDataBlockCZII_Time* row);
    void OnTemperatureRow(const CDataBlockCZII_Temperature* row);
    void OnScheduleRow(const CDataBlockCZII_Schedule* row);

    // The last valid rows read, for the thermostats' writes; null until the first.
    CDataBlockCZII_Setpoint* SetpointRow() const { return m_pSetpointRow.load(); }
    CDataBlockCZII_Operating* OperatingRow() const { return m_pOperatingRow.load(); }
    CDataBlockCZII_Humidity* HumidityRow() const { return m_pHumidityRow.load(); }

    CThermostatCZII* ThermostatOfZone(int zone);
    const Command* LastCommand() const { return m_pLastCommand.get(); }
    CCZII_Interface_State* Current();
    int NQueued();
    static const char* InterfaceStateText(int stateId);
    // Both are writes of the same row.
    static int IsSameWrite(const CDeviceNetworkCmd& a, const CDeviceNetworkCmd& b);
    using CSMStateMachine::FireTransition;
    using CSMStateMachine::GotoState;

protected:
    void OnLinkStateChanged(int state) override;
    int AcceptsClientType(int typeId) override;
    void OnReset() override;
    int OnStatusQuery() override;
    void ParseReceiveBuffer() override;
    void PrioritizeQueue() override;
    void MergeQueuedCommands() override;
    void OnCommandSent(CDeviceNetworkCmd* cmd) override;
    int CommandTimeout() override { return kCommandTimeoutMs; }
    void OnCommandTimeout(int elapsedMs) override;

private:
    template <typename Row>
    Row* Cache(std::atomic<Row*>* cached, const Row& row);
    void RegisterModeOnEveryZone(int mode);
    void TraceFrame(const char* direction, const char* stateName, const CMessageCZII& message, const char* tail);

    std::unique_ptr<Command> m_pLastCommand;
    // Made once by the comm thread, read by the thermostats' threads; each guarded by its own lock.
    std::atomic<CDataBlockCZII_Setpoint*> m_pSetpointRow{nullptr};
    std::atomic<CDataBlockCZII_Operating*> m_pOperatingRow{nullptr};
    std::atomic<CDataBlockCZII_Humidity*> m_pHumidityRow{nullptr};
};

// A queue entry: one request frame and the state that reads its answer (1 status and error
// reads, 2 writes, 3 the discovery's access read).
class CInterfaceCZII_COM::Command : public CDeviceNetworkCmd {
public:
    // Takes ownership of the row.
    Command(int function, CDataBlockCZII* row, int targetState) : CDeviceNetworkCmd(new CMessageCZII(function, row), targetState) {}
    explicit Command(const CDeviceNetworkCmd& other) : CDeviceNetworkCmd(other) {}

    const CMessageCZII& CZIIMessage() const { return *static_cast<const CMessageCZII*>(Message()); }
    int Function() const { return CZIIMessage().Function(); }
    const CDataBlockCZII& Row() const { return CZIIMessage().Block(); }
    bool IsErrorRead() const { return Row().Id() == CDataBlockCZII::kError; }
};

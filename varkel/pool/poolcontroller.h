#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "common/qmstring.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/pool/poolcircuit.h"
#include "varkel/pool/poolscheduleitem.h"
#include "varkel/runtime/qmcritical.h"

class CQMMSG;

// The base of every pool and spa controller: the status table, the circuits and the programs the
// drivers keep current, and the slots through which the panels command the device. Every
// register, broadcast and schedule write is recorded in the call log.
class CPoolController : public CSystemComponent {
public:
    // Status table ids.
    enum EStatus {
        kAirTemp = 0,
        kPoolTemp = 1,
        kSpaTemp = 2,
        kPoolHeatSP = 3,
        kSpaHeatSP = 4,
        kPoolHeatMode = 5,
        kSpaHeatMode = 6,
        kPoolSPMin = 7,
        kPoolSPMax = 8,
        kSpaSPMin = 9,
        kSpaSPMax = 10,
        kPoolHeating = 11,
        kSpaHeating = 12,
        kPoolRunning = 13,
        kSpaRunning = 14,
        kLightOn = 15,
        kPoolCoolSP = 16,
        kPH = 17,
        kORP = 18,
        kPHDosing = 21,
        kORPDosing = 22,
        kAlarm = 23,
        kSaturation = 24,
        kSalt = 25,
        kTank1 = 26,
        kTank2 = 27,
    };
    // Heat modes (status 5 and 6).
    enum EHeatMode { kHeatOff = 0, kSolarOnly = 1, kSolarPreferred = 2, kHeaterOnly = 3 };

    explicit CPoolController(CSystemComponentDef* def);
    ~CPoolController() override;

    // Status table: a value that changes raises the status-changed flag when notify is set.
    virtual void RegisterStatus(int id, int value, int notify);
    int StatusInt(int id) const;
    // A temperature given in degrees Fahrenheit, in the controller's unit.
    int ToControllerTemp(int fahrenheit) const;

    int StatusChanged() const { return m_bStatusChanged; }
    void SetStatusChanged() {
        m_bStatusChanged = 1;
        ++m_nChanges;
    }
    // Counts every change of the status table, the circuits and the online flag: the panels'
    // service pushes the status when it moved.
    unsigned Changes() const { return m_nChanges; }
    // Tells the panels of the status table and the circuits; clears the status-changed flag.
    void BroadcastStatus(void* unused);
    int Online() const { return m_bOnline; }
    void SetOnline(int on);
    int Celsius() const { return m_bCelsius; }
    void SetCelsius(int on) { m_bCelsius = on ? 1 : 0; }
    // A colour-light show command on its way, expected to take that long.
    void ColorCommandStatus(int command, int durationMs);
    int ColorCommand() const { return m_nColorCommand; }
    int ColorCommandDuration() const { return m_nColorDurationMs; }

    CQMCritical& Lock() const { return m_lock; }
    CPoolCircuit* AddNewCircuit();
    void RemoveCircuits();
    int NCircuits() const;
    CPoolCircuit* Circuit(int index) const;
    CPoolCircuit* CircuitByID(int id) const;
    CPoolCircuit* CircuitByDeviceID(int deviceId) const;
    CPoolCircuit* CircuitByType(int type) const;

    virtual CPoolScheduleItem* AddNewScheduleItem();
    int NScheduleItems() const;
    CPoolScheduleItem* ScheduleItem(int index) const;
    CPoolScheduleItem* ScheduleItemByProgramNumber(int number) const;
    void DeleteScheduleItem(CPoolScheduleItem* item);
    // The programs changed: the panels are told; counts up with every write.
    void WriteSchedule();
    int ScheduleWrites() const { return m_nScheduleWrites; }

    // The drivers' slots; the base answers 0, "Unknown", an empty list.
    virtual int InterfaceTabFlags() { return 0; }
    virtual int FreezeMode() { return 0; }
    virtual int RemotesEnable() { return 0; }
    virtual int PoolDelay() { return 0; }
    virtual int SpaDelay() { return 0; }
    virtual int CleanerDelay() { return 0; }
    virtual int SetCircuitLevel(CPoolCircuit*, int) { return 0; }
    // A panel's switch of the circuit with that id: 0 off, 1 or 100 on, a dimmer level otherwise.
    virtual int SetCircuitOnOffLevel(int circuitId, int value);
    // The base switches the circuit in the model; the drivers also tell the device.
    virtual int ActivateCircuit(CPoolCircuit* circuit);
    virtual int DeactivateCircuit(CPoolCircuit* circuit);
    virtual int FeatureFlags() { return 0; }
    virtual int EnableRemotes(int) { return 0; }
    virtual int CancelDelays() { return 0; }
    virtual int GetErrors(CQMMSG*) { return 0; }
    virtual void ScheduleChanged(CPoolScheduleItem*) {}
    virtual void ScheduleChanged() {}
    virtual int CommandsEmpty() { return 1; }
    virtual int GetColorSet(CQMMSG*) { return 0; }
    // A colour light's group settings: the base keeps them on the circuit.
    virtual int SetCircuitColorConfig(CPoolCircuit* circuit, int colorSet, int position, int swimDelay);
    virtual int DoLightsCommand(int) { return 0; }
    virtual CQMString CircuitName(CPoolCircuit*) { return CQMString("Unknown"); }
    virtual int SetCustomName(int, const CQMString&) { return 0; }
    virtual int ResetHouseCode() { return 0; }
    virtual CQMString DeviceString() { return CQMString(""); }
    virtual int DeviceType() { return 0; }
    virtual int DeviceData() { return 0; }
    // Body 0 is the pool, 1 the spa.
    virtual int SetHeatSP(int, int) { return 0; }
    virtual int SetCoolSP(int, int) { return 0; }
    virtual int SetHeatMode(int, int) { return 0; }
    virtual int NCircuitNames() { return 0; }
    virtual int GetCircuitNames(CQMMSG*, int, int) { return 0; }
    virtual int HasCircuitType(int type) { return CircuitByType(type) != nullptr; }
    // The equipment on the controller's bus: pumps (index 0-7), the salt chlorinator, the
    // chemistry controller and the configuration blocks the panel edits whole.
    virtual int GetPumpAssignments(CQMMSG*) { return 0; }
    virtual int GetPumpStatus(int, CQMMSG*) { return 0; }
    virtual int SetPumpFlow(int, int, int, int) { return 0; }
    virtual int GetEquipConfig(CQMMSG*) { return 0; }
    virtual int SetEquipConfig(CQMMSG*) { return 0; }
    virtual int GetSCGConfig(CQMMSG*) { return 0; }
    virtual int SetSCGEnable(int) { return 0; }
    virtual int SetSCGConfig(CQMMSG*) { return 0; }
    virtual int GetChemData(CQMMSG*) { return 0; }
    virtual int SetChemConfig(CQMMSG*) { return 0; }
    // A probe calibration; the base records it.
    virtual int SetCalibration(int a, int b, int c);

private:
    mutable CQMCritical m_lock;
    std::map<int, int> m_status;
    std::vector<std::unique_ptr<CPoolCircuit>> m_circuits;
    std::vector<std::unique_ptr<CPoolScheduleItem>> m_schedule;
    std::atomic<int> m_bStatusChanged = 0;
    std::atomic<unsigned> m_nChanges = 0;
    int m_bOnline = 0;
    int m_bCelsius = 0;
    int m_nColorCommand = 0;
    int m_nColorDurationMs = 0;
    std::atomic<int> m_nScheduleWrites = 0;
};

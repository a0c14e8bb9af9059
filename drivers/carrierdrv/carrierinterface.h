#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "drivers/carrierdrv/carrierlinequeue.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmtimer.h"

class CCarrierTStat;

// The bus interface of one Carrier Infinity system access module on a serial line: ASCII lines
// ended by CR LF, one request naming system 1 or 2 (and zone 1 to 8) and one answer line each.
// Commands of the thermostats and the clock go on the send queue, status queries on the poll
// queue; one line is outstanding at a time. Its discovery makes a thermostat of every zone that
// answers, and it keeps the mode of each system and four sensor inputs (outside temperature and
// humidity of each system).
class CCarrierInterface : public CDeviceNetwork {
public:
    static constexpr int kInterfaceId = 32;
    static constexpr int kReceiveSize = 1024;
    static constexpr int kAnswerTimeoutMs = 5000;
    static constexpr int kFragmentMs = 1000;
    static constexpr int kPollMs = 10000;
    static constexpr int kClockMs = 360000;
    static constexpr int kMaxSendQueue = 1024;
    static constexpr int kMaxPollQueue = 128;
    static constexpr int kMaxAckWaits = 5;
    static constexpr int kSystems = 2;
    static constexpr int kZones = 8;
    // The sensor inputs by user data.
    enum { kOutsideTemp1 = 0, kOutsideTemp2 = 1, kHumidity1 = 2, kHumidity2 = 3 };

    // What a system's MODE answer says: its mode (0 off, 1 heat, 2 emergency heat, 3 cool, 4
    // auto) and whether the fan, the heating and the cooling run.
    struct SystemMode {
        int mode = 0;
        int fanOn = 0;
        int heatOn = 0;
        int coolOn = 0;
        int system = 0;
    };

    explicit CCarrierInterface(CDeviceInterfaceDef* def);
    ~CCarrierInterface() override;

    void Connected(int connected) override;
    void Reset() override;
    int CanAccept(int typeId) override;
    void OnInterfaceIdle() override;
    int ProcessStatusQuery() override { return 1; }
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    // One received line, without its terminator.
    virtual int ProcessLine(const char* line, int length);
    // A line for the send queue (the thermostats' commands).
    virtual void QueueLine(const std::string& text, int key, int waitAck);

    void QueueSystemCommand(const std::string& command);
    void QueueZoneQuery(int netId, const char* key);
    CCarrierTStat* ThermostatByNetID(int netId);
    CCarrierTStat* AddThermostat(int system, int zone, int typeId);
    void ParseModeReply(const char* value, SystemMode* record);
    void UpdateSensor(int userData, const char* text, int length);
    void RegisterModeState(int system, int zoneMask, const SystemMode& record);
    void SetSystemMode(int system, int mode);
    void RemoveQueuedLines(int key, int waitAck);

    // What the tests look at.
    int NSendQueue() const { return m_sendQueue.Count(); }
    int NPollQueue() const { return m_pollQueue.Count(); }
    int PendingKey() const { return m_nPendingKey; }
    int NBuffered() const { return m_nBuffered; }
    SystemMode SystemModeOf(int system) const;

private:
    static constexpr int kKeyField = 16;
    static constexpr int kValueField = 128;

    bool WaitACK();
    void ProcessZoneAnswer(const char* line, int length);
    // The answer's thermostat, made when an "RT" answer names a zone without one; false when
    // the answer is left unanswered (the wait runs on to its time-out).
    bool FindOrAddThermostat(int system, int zone, CCarrierTStat** thermostat);
    void QueueSystemPolls();
    void QueueNextZonePolls();
    void QueueClock();
    // The record of system 1 for 1, of system 2 for any other number; under m_modeLock.
    SystemMode& RecordOf(int system) { return system == 1 ? m_system1 : m_system2; }

    std::unique_ptr<std::uint8_t[]> m_pBuffer;
    int m_nBufferSize = kReceiveSize;
    int m_nBuffered = 0;
    CCarrierLineQueue m_sendQueue;
    CCarrierLineQueue m_pollQueue;
    std::atomic<int> m_nPendingKey{-1};
    CQMTimer m_responseTimer;
    CQMTimer m_fragmentTimer;
    // A thermostat's mode command changes its system's record from the command's thread.
    mutable std::mutex m_modeLock;
    SystemMode m_system1;
    SystemMode m_system2;
    CQMTimer m_pollTimer;
    CQMTimer m_clockTimer;
    int m_nNextClient = 0;
};

#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "drivers/haidrv/haitframe.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CHAITStat;

// HAI thermostats on a line of their own (300 baud, 8N1), without an Omni controller: the driver
// reads and writes their registers, one request out at a time, each reply credited to the
// thermostat it was asked of. Whenever the queue runs empty every thermostat is polled; their
// clocks are set every 10 minutes and the outside temperature is passed on. A reset searches the
// addresses 1..32 and adds the thermostats that answer.
class CHAITInterface : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr int kInterfaceId = 5;
    static constexpr std::uint32_t kReplyMs = 2500;
    static constexpr std::uint32_t kClockMs = 600000;
    static constexpr int kMaxQueued = 50;
    static constexpr int kLastAddress = 32;
    // Five time-outs in a row and the thermostats are lost.
    static constexpr int kTimeoutsAllowed = 4;
    // Message kinds.
    enum { kRead = 0, kWrite = 1, kGroup1 = 2, kGroup2 = 3 };
    // Registers.
    enum {
        kDayOfWeek = 58,
        kCoolSetpoint = 59,
        kHeatSetpoint = 60,
        kMode = 61,
        kFan = 62,
        kHold = 63,
        kSeconds = 65,
        kMinutes = 66,
        kHours = 67,
        kOutsideTemp = 68,
        kRelays = 72,
        kHumidSetpoint = 134,
        kDehumidSetpoint = 135,
    };

    explicit CHAITInterface(CDeviceInterfaceDef* def);

    int CanAccept(int typeId) override;
    void Reset() override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    int ProcessStatusQuery() override;
    void OnInterfaceIdle() override;

    void WriteRegister(int address, int reg, int value);
    // The local time into registers 58 (day of week), 67, 66 and 65 (hour, minute, second).
    void SendClock(int address);
    // Under the lock; past kMaxQueued messages the oldest go.
    void QueueFrame(std::vector<std::uint8_t> frame);

    CHAITStat* ThermostatByAddress(int address);
    // What the tests look at.
    int SearchAddress() const { return m_nSearch; }
    bool AwaitingReply() const { return m_bAwaitingReply; }
    std::vector<std::vector<std::uint8_t>> Queued();

private:
    void HandleReply(const std::uint8_t* reply, int size);
    void ApplyReply(CHAITStat& thermostat, int kind, const std::uint8_t* data, int n);
    void AddThermostat(int address);
    // The request is done with (answered or timed out): a search moves on to the next address.
    void FinishLastSent();
    void ReportSearch();
    void TimeOut();
    void CountReceiveError();

    CHAITFrameReader m_reader;
    std::deque<std::vector<std::uint8_t>> m_queue;  // under the CQMCritical
    std::vector<std::uint8_t> m_lastSent;           // empty: none
    bool m_bAwaitingReply = false;
    CQMTimer m_replyTimer;
    int m_nTimeouts = 0;
    int m_nSearch = 0;  // the address asked, 0 while no search runs
    bool m_bAdded = false;
    CQMTimer m_clockTimer;
};

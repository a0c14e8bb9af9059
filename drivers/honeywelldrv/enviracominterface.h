#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drivers/honeywelldrv/enviracomlines.h"
#include "drivers/honeywelldrv/enviracommessage.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CEnviracom;
class CQMMSG;
class CWeekMap;

// The serial Enviracom interface, at 19200 baud: the bus of the Enviracom thermostats, each
// attached by its zone instance. Queries and changes wait on the command queue, schedule entries
// behind them on the schedule queue; each is sent and its answer of the same class awaited, up
// to 10 times. Every valid message received goes to the received queue and is decoded on the
// idle pass into reports for the thermostats. After a connect the clock is set and every
// thermostat polled; then one thermostat is polled every 5 s and the clock set every 2 hours.
class CEnviracomInterface : public CDeviceNetwork {
public:
    static constexpr int kInterfaceId = 2;
    static constexpr int kTries = 10;
    static constexpr std::uint32_t kAnswerMs = 5000;
    static constexpr std::uint32_t kReadWaitMs = 25;
    static constexpr std::uint32_t kPollMs = 5000;
    static constexpr std::uint32_t kZoningQueryMs = 60000;
    static constexpr std::uint32_t kClockMs = 7200000;
    // Message classes.
    enum {
        kOutdoorHumidity = 0x1280,
        kOutdoorTemp = 0x1290,
        kRoomTemp = 0x12C0,
        kSchedule = 0x1F80,
        kFan = 0x22C0,
        kSystemSwitch = 0x22D0,
        kSetpoints = 0x2330,
        kEquipment = 0x3110,
        kClock = 0x313F,
    };
    // The kinds of the reports handed to the thermostats, and of their commands.
    enum {
        kReportRoomTemp = 1,
        kReportHeat = 2,
        kReportCool = 4,
        kReportFan = 8,
        kReportMode = 16,
        kReportZoning = 32,
        kReportRelays = 64,
        kReportProgram = 256,
    };
    // The outdoor inputs' user data.
    enum { kHumidityInput = 0, kTemperatureInput = 1 };

    explicit CEnviracomInterface(CDeviceInterfaceDef* def);
    ~CEnviracomInterface() override;

    int CanAccept(int typeId) override;
    // The zoning option: 0 "Simple Zoning", 1 "Zone Manager Present".
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    int ZoningOption() const { return m_nZoningOption; }
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    void OnInterfaceIdle() override;
    void Connected(int connected) override;

    // The thermostats' commands and polls, queued for the comm thread.
    int SendThermostatCommand(CEnviracom* thermostat, int kind, int value);
    int SendSetpoints(CEnviracom* thermostat, int heat, int cool);
    void QueueSchedule(CEnviracom* thermostat, const CWeekMap& week);
    void ResendSchedule(CEnviracom* thermostat);
    void PollZone(CEnviracom* thermostat);
    void SetClock();
    // One decoded value for the thermostat with that id, or for all (instance 0).
    void DispatchReport(int instance, int kind, int value);
    CEnviracom* Thermostat(int instance);
    std::vector<CEnviracom*> Thermostats();
    // Whether a message of that class for that thermostat waits on either send queue.
    bool HasQueued(int instance, int messageClass);

    // What the tests look at: the queued messages' texts, in order.
    std::vector<std::string> QueuedCommands();
    std::vector<std::string> QueuedSchedules();

private:
    using Queue = std::deque<std::unique_ptr<CEnviracomMessage>>;

    void Append(Queue& queue, std::unique_ptr<CEnviracomMessage> message);
    // Removes the queued messages of that thermostat that match.
    void Remove(Queue& queue, int instance, const std::function<bool(const CEnviracomMessage&)>& match);
    void ClearQueues();
    int FormatAndWrite(const CEnviracomMessage& message);
    // Waits for an answer of that class: it, null after the wait, or null and *failed on a read error.
    std::unique_ptr<CEnviracomMessage> AwaitAnswer(int messageClass, bool* failed);
    // Cuts the buffered lines into messages: each valid one queued for decoding, the first of the
    // class asked for (0: none) also handed back.
    std::unique_ptr<CEnviracomMessage> ExtractMessages(int messageClass);
    int ExchangeMessage(const CEnviracomMessage& message);
    // 2 when the thermostat holds the entry as sent, 1 when it holds another, 0 without an answer.
    int ValidateSchedule(const CEnviracomMessage& sent);
    void DecodeReport(const CEnviracomMessage& message);
    void DecodeSetpoint(const CEnviracomMessage& message, int at, int kind);
    void SetOutdoor(int userData, const char* what, double value);
    void Poll(CEnviracom* thermostat, int messageClass, int length);

    CQMCritical m_lock;  // the three queues
    Queue m_commands;
    Queue m_schedules;
    Queue m_received;
    CEnviracomLines m_lines;
    CQMTimer m_pollTimer;
    CQMTimer m_zoningTimer;
    CQMTimer m_clockTimer;
    int m_bStartup = 1;
    int m_nPollIndex = 0;
    int m_nZoningOption = 0;
};

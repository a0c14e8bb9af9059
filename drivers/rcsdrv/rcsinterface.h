#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drivers/rcsdrv/rcscommand.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CHVACSchedule;
class CRCSTStat;

// The port of an RCS thermostat network: one RS-232 line to TR16 and TR40/TR60 thermostats,
// each at its own address, speaking ASCII lines ended by CR ("A=12 R=1" out, "A=0 O=12 T=71
// ..." back). Lines wait on a queue; one reply is awaited at a time, and nothing goes out
// within 100 ms of a received byte or within the last line's pause. The status poll runs back
// to back while the queue is empty; TR40s get the outside temperature every minute, and their
// clock and week schedule when it changes.
class CRCSInterface : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr int kInterfaceId = 6;
    static constexpr int kReceiveSize = 1024;
    static constexpr std::uint32_t kSilenceMs = 100;
    static constexpr std::uint32_t kReplyTimeoutMs = 2000;
    static constexpr std::uint32_t kOutsideTempMs = 60000;
    static constexpr int kWakePauseMs = 1000;
    static constexpr int kScheduleLinePauseMs = 100;
    // How often the core asks for the status poll: the poll only queues lines while the queue
    // is empty, so this is how soon a finished poll is followed by the next.
    static constexpr std::uint32_t kStatusQueryMs = 100;

    explicit CRCSInterface(CDeviceInterfaceDef* def);
    ~CRCSInterface() override;

    void Connected(int connected) override;
    int CanAccept(int typeId) override;
    int ProcessStatusQuery() override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    // The thermostats' commands, each queued as one line.
    void SetHVACState(int address, int mode);
    void SetFanState(int address, int fan);
    void SetHeatSP(int address, int degrees, int typeId);
    void SetCoolSP(int address, int degrees, int typeId);
    void SetRunMode(CRCSTStat* thermostat, int run);
    void SetRunModeFromState(int address, int run);
    // The clock and the week's 28 schedule events of a TR40/TR60.
    void WriteSchedule(CRCSTStat* thermostat, const CHVACSchedule* schedule);
    bool HasQueuedCommands();
    void PollThermostat(CRCSTStat* thermostat, bool full);
    CRCSTStat* ThermostatByAddress(int address);

    // What the tests look at.
    std::vector<CRCSCommand> QueuedCommands();
    int NHeld() const { return m_nHeld; }
    bool Waiting() const { return m_bWaiting; }
    int AwaitedAddress() const { return m_nAwaited; }

private:
    void Queue(int address, int expectsReply, int pause, const char* format, ...) __attribute__((format(printf, 5, 6)));
    void ClearQueue();
    void ReceiveError();
    std::vector<CRCSTStat*> Thermostats();
    void ParseLine(const std::string& line);
    void ParseMode(CRCSTStat* thermostat, char letter, const std::optional<int>& setpoint, int assertLine);
    void SetModeInvalid(CRCSTStat* thermostat, int assertLine);
    void ParseRelays(CRCSTStat* thermostat, const std::string& line);
    void ParseScheduleControl(CRCSTStat* thermostat, int value);

    std::deque<std::unique_ptr<CRCSCommand>> m_queue;  // under the CQMCritical
    std::unique_ptr<std::uint8_t[]> m_pBuffer;
    int m_nHeld = 0;
    CQMTimer m_receiveTimer;
    CQMTimer m_sendTimer;
    CQMTimer m_outsideTempTimer;
    // The comm thread's alone.
    bool m_bWaiting = false;
    int m_nAwaited = 0;
    bool m_bSkipNextSend = false;
    int m_nPause = 0;
};

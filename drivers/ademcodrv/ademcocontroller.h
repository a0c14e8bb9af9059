#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "drivers/ademcodrv/ademcocommand.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/ownedqueue.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/security/securitysystem.h"

// A VISTA-128BP, VISTA-250BP or FA1660C panel on its own RS-232 line at 1200 baud. It learns the
// partitions and zones from the panel's reports, event notifications and printer lines, follows
// their states, and arms and disarms with the user's code. The panel is asked for its arming and
// zone status (and, each minute, its zone-to-partition report) every 2 s for a while after
// start-up, a connect or a user command, and every 2 minutes otherwise. One request awaits its
// reply at a time; the comm thread only moves bytes, and every decoding runs on the idle pass.
class CAdemcoController : public CSecuritySystem, public CDeviceInterface {
public:
    static constexpr int kType = 1002;
    static constexpr int kBufferBytes = 1024;
    static constexpr int kZones = 96;
    static constexpr int kPartitions = 8;
    static constexpr std::uint32_t kFastPollMs = 2000;
    static constexpr std::uint32_t kSlowPollMs = 120000;
    static constexpr std::uint32_t kStartWindowMs = 30000;
    static constexpr std::uint32_t kCommandWindowMs = 10000;
    static constexpr std::uint32_t kReplyMs = 5000;
    static constexpr std::uint32_t kSilenceMs = 60000;
    static constexpr std::uint32_t kZonePartitionMs = 60000;

    // What the two variants do differently in the shared steps.
    struct CVariant {
        const char* source;  // the assertion reports' source
        int missingMessageLine;
        int eventLength;
        bool lowerCaseEvents;  // "nq" as well as "NQ"
        bool longerReports;    // ZP and ZS of at least 96 characters
    };

    explicit CAdemcoController(CSystemComponentDef* def);
    ~CAdemcoController() override;

    // The security slots.
    int CanArmPartition(CSecPartition* partition) override;
    int StopAlarmPartition(CSecPartition* partition, const std::string& code) override;
    int DisarmPartition(CSecPartition* partition, const std::string& code) override;
    int ArmPartition(CSecPartition* partition, int mode, const std::string& code) override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnComponentIdle() override;

    // The port (its comm thread).
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessStatusQuery() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    // The received message, on the idle pass.
    virtual void ProcessPanelMessage(const CAdemcoCommand* message);
    // An event notification's data.
    virtual void ProcessEvent(const std::string& data);
    // An arm ('a' away, 'h' stay) or disarm ('d') with the user's code; false when nothing goes.
    virtual bool QueueArmCommand(char subtype, int user, const std::string& code, int partition);

    // Polls every 2 s for the next ms.
    void OpenFastPoll(std::uint32_t ms);
    void StatusRequest();
    bool Waiting() const { return m_bWaiting; }
    int NStatusQueued() { return m_status.Size(); }
    int NCommandsQueued() { return m_commands.Size(); }
    int FaultWord() const { return m_nFaultWord; }

protected:
    CAdemcoController(CSystemComponentDef* def, const CVariant& variant);

    void QueueStatus(char type, char subtype);
    // A code the packet can carry: at least four characters, the first four digits.
    static bool Sendable(const std::string& code);
    // The arm or disarm, and the fast-poll window after it.
    void QueueArm(char subtype, const std::string& data);

    // Shared steps of the events (ademcoevents.cpp).
    bool IgnoredPastZones(int number);
    // The zone of that number, made when missing ("Fire Alarm (Zone %d)" when fire); false
    // when the event must stop.
    bool DetectZone(int number, bool fire);
    void Recompute(CSecZone* zone);
    void SetFaultBit(int bit, bool on) { m_nFaultWord = on ? m_nFaultWord | bit : m_nFaultWord & ~bit; }
    void ClearFaults() { m_nFaultWord = 0; }
    static int Hex(const std::string& text, std::size_t from, std::size_t n);
    void RebuildFaults(int before);
    void TraceEvent(const std::string& data);
    static void Alarm(CSecPartition& partition);
    static void FireAlarm(CSecPartition& partition);
    static void AlarmCleared(CSecPartition& partition);
    static void Armed(CSecPartition& partition, int mode);
    static void Disarmed(CSecPartition& partition);
    static void Delays(CSecPartition& partition);

    // The reports (ademcoreports.cpp).
    void ArmingReport(const std::string& data);
    void ZonePartitionReport(const std::string& data);
    void ZoneStatusReport(const std::string& data);
    void PrinterLine(const std::string& line);
    void UpdatePartitionReady(CSecPartition* partition);
    // A partition of that panel number, made as the panel's; null when it could not be.
    CSecPartition* AddPartition(int number, const char* nameFormat);
    static void Announce();

private:
    void SendPacket(const CAdemcoCommand& command);
    void HandleLine(const char* text, int length);
    void SetStateEverywhere(int bits, bool on = true);
    void QueueFullStatus();
    // The reply time-out, on the idle pass.
    void CheckReply();

    const CVariant m_variant;
    COwnedQueue<CAdemcoCommand> m_status;
    COwnedQueue<CAdemcoCommand> m_commands;
    COwnedQueue<CAdemcoCommand> m_received;
    COwnedQueue<std::string> m_printer;
    CByteBuffer<kBufferBytes> m_buffer;
    std::atomic<bool> m_bWaiting{false};
    // The timers and the fast-poll window: the comm thread, the idle pass and the users' arming
    // calls all reach them.
    std::mutex m_timerLock;
    CQMTimer m_sendTimer;
    CQMTimer m_receiveTimer;
    CQMTimer m_zonePartitionTimer;
    CQMTimer m_fastPollTimer;
    bool m_bFastPoll = false;
    std::uint32_t m_nFastPollMs = 0;
    std::array<std::uint8_t, kZones> m_detections{};
    int m_nFaultWord = 0;
};

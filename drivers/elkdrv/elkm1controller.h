#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "drivers/elkdrv/elkm1command.h"
#include "varkel/links/ownedqueue.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/security/securitysystem.h"

class CELKOutput;

// An ELK M1 panel on its own RS-232 line at 9600 baud: areas 1-8 are its partitions, zones 1-208
// its zones, its troubles the system's faults. It learns the zones, areas and names from the
// panel, follows the arming, zone, trouble, output and temperature reports, and sends the arm,
// disarm and bypass commands. One request is outstanding at a time; commands go before the
// status requests, which repeat every minute.
class CELKM1Controller : public CSecuritySystem, public CDeviceInterface {
public:
    static constexpr int kType = 1008;
    static constexpr int kAreas = 8;
    static constexpr int kZones = 208;
    static constexpr int kBufferBytes = 512;
    static constexpr int kLogEntries = 512;
    static constexpr std::uint32_t kReplyMs = 5000;
    static constexpr std::uint32_t kStatusMs = 60000;

    explicit CELKM1Controller(CSystemComponentDef* def);
    ~CELKM1Controller() override;

    // The security slots.
    int CanArmPartition(CSecPartition* partition) override;
    int StopAlarmPartition(CSecPartition* partition, const std::string& code) override;
    int DisarmPartition(CSecPartition* partition, const std::string& code) override;
    int ArmPartition(CSecPartition* partition, int mode, const std::string& code) override;
    int AutoArmPartition(CSecPartition* partition, int mode) override;
    int BypassZone(CSecPartition* partition, CSecZone* zone) override;
    int UnbypassZone(CSecPartition* partition, CSecZone* zone) override;
    int NumericZone(CSecZone* zone) override;
    int NumericZoneValue(CSecZone* zone) override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    void Reset() override;
    void UnInstall() override;

    // The port (its comm thread).
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessStatusQuery() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    // An output command for the panel (the output module's).
    void QueueCommand(std::unique_ptr<CELKM1Command> command);
    CELKOutput* OutputModule() const;
    bool Waiting() const { return m_bWaiting; }
    int NStatusQueued() { return m_status.Size(); }

private:
    struct CTrouble {
        const char* name;
        int setEvent;
        int clearEvent;
        bool active;
    };

    void Queue(std::string_view code, std::string_view data = {});
    void QueueStatusRequests();
    void RequestName(int type, int number);
    void Send(const CELKM1Command& command);
    void HandleReceivedLine(const char* text, int length);
    void SetStateEverywhere(int bits);
    void RestartReplyTimer();
    // The reply time-out, on the idle pass.
    void CheckReply();
    bool CreateOutputModule();

    // The reports (elkm1reports.cpp).
    void HandleReport(const CELKM1Command& report);
    void ZoneDefinitions(const std::string& data);
    void ZoneAreas(const std::string& data);
    void NameText(const std::string& data);
    void ZoneStates(const std::string& data);
    void ArmingStatus(const std::string& data);
    void LogEntry(const std::string& data);
    void OutputStates(const std::string& data);
    void Temperatures(const std::string& data);
    void ZoneStatus(int number, char state);
    void ZoneDefinition(int number, char definition);

    using CELKM1Queue = COwnedQueue<CELKM1Command>;
    CELKM1Queue m_commands;
    CELKM1Queue m_status;
    CELKM1Queue m_received;
    CByteBuffer<kBufferBytes> m_buffer;
    std::atomic<bool> m_bWaiting{false};
    std::mutex m_replyLock;  // the reply timer: the comm thread restarts it, the idle pass reads it
    CQMTimer m_replyTimer;
    CQMTimer m_statusTimer;
    std::array<CTrouble, 8> m_troubles;
};

#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "drivers/boschdrv/boschcommand.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/security/securitysystem.h"

// A D7412G or D9412G panel on its own RS-232 line at 9600 baud: panel areas 1-8 are its
// partitions, points 1-248 its zones, the panel's fault word the system's faults. One frame is
// awaited at a time; user frames (arming, bypass) go before poll frames (the combined status, the
// reset, zone texts), and the combined status is asked again whenever the line is idle. Replies
// are decoded on the comm thread. Both queues are guarded by this component's own lock.
class CBoschController : public CSecuritySystem, public CDeviceInterface, public CQMCritical {
public:
    static constexpr int kType = 1004;
    static constexpr int kAreas = 8;
    static constexpr int kPoints = 248;
    static constexpr int kBufferBytes = 1000;
    static constexpr std::uint32_t kReplyMs = 5000;
    static constexpr int kArmPauseMs = 2000;
    // Time-outs in a row after which the areas count as out of touch.
    static constexpr int kTimeoutsLost = 3;

    explicit CBoschController(CSystemComponentDef* def);
    ~CBoschController() override;

    // The security slots.
    int StopAlarmPartition(CSecPartition* partition, const std::string& code) override;
    int DisarmPartition(CSecPartition* partition, const std::string& code) override;
    int ArmPartition(CSecPartition* partition, int mode, const std::string& code) override;
    int AutoArmPartition(CSecPartition* partition, int mode) override;
    int BypassZone(CSecPartition* partition, CSecZone* zone) override;
    int UnbypassZone(CSecPartition* partition, CSecZone* zone) override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    void Reset() override;

    // The port (its comm thread).
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessStatusQuery() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    // One valid frame from the panel, checksum included.
    void ProcessMessage(const std::uint8_t* frame, int length);

    bool Waiting() const { return m_bWaiting; }
    int NPollQueued();
    int NUserQueued();

private:
    void QueuePoll(std::unique_ptr<CBoschCommand> command);
    void QueueUser(std::unique_ptr<CBoschCommand> command);
    void StatusPoll();
    int SendFrame(const CBoschCommand& command);
    void CheckReply();
    void SetStateEverywhere(int bits, bool on);
    // A key-code frame for the area: 16, area index, the keys given, the code's digits, then last;
    // null when the code is not digits alone or the frame would not hold it.
    std::unique_ptr<CBoschCommand> KeyCodes(const CSecPartition& partition, const std::vector<std::uint8_t>& keys,
                                            const std::string& code, std::uint8_t last);

    // The replies (boschreplies.cpp).
    void FaultWord(const std::uint8_t* data);
    void ArmingStates(const std::uint8_t* data);
    CSecPartition* AreaPartition(int area);
    void ReadyByte(std::uint8_t ready);
    void AlarmBytes(const std::uint8_t* data);
    void ZoneBitmap(const std::uint8_t* data, bool bypass);
    void ZoneText(const std::uint8_t* data);
    void ZoneConfiguration(const std::uint8_t* data);
    bool AddPoint(int point);

    std::deque<std::unique_ptr<CBoschCommand>> m_poll;
    std::deque<std::unique_ptr<CBoschCommand>> m_user;
    CByteBuffer<kBufferBytes> m_buffer;
    std::atomic<bool> m_bWaiting{false};
    // The timers and the pause: the comm thread restarts them at each send, the idle pass reads
    // the reply timer; under this component's lock.
    CQMTimer m_replyTimer;
    CQMTimer m_pauseTimer;
    int m_nPauseMs = 0;
    std::atomic<int> m_nTimeouts{0};
    std::atomic<int> m_nAwaitedZone{-1};
    unsigned m_nFaultWord = 0;
};

#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "drivers/napcodrv/napcoframe.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/security/securitysystem.h"

class CQMMSG;

// A Gemini GEM-X255 panel on its own RS-232 line at 9600 baud, even parity: panel areas 0-7 are
// its partitions, zones 0-95 its zones, both built from the panel's 20 KB memory image, which is
// kept in the component's data. Each burst of requests opens the line with the panel's CTS
// handshake and the security packet, and one request is awaited at a time; commands go before
// polls. Both queues are guarded by this component's own lock.
class CNapcoController : public CSecuritySystem, public CDeviceInterface, public CQMCritical {
public:
    static constexpr int kType = 1005;
    static constexpr const char* kTypeName = "Napco Gemini GEM-X255, P9600";
    static constexpr int kAreas = 8;
    static constexpr int kZones = 96;
    static constexpr int kImageBytes = 20480;
    static constexpr int kBlockBytes = 128;
    static constexpr int kLogBytes = 8000;
    static constexpr int kBufferBytes = 1000;
    static constexpr std::uint32_t kReplyMs = 5000;
    // The memory the user codes are in: three bytes at 10 + 5u for users 0-95.
    static constexpr int kUserCodeEnd = 512;
    static constexpr int kCodeDigits = 6;
    static constexpr std::uint8_t kLogRead = 50;
    static constexpr std::uint8_t kSecurityResult = 64;
    // A zone's option (kept as its second driver value): how its loop reads as faulted.
    enum ZoneOption { kNormal = 0, kNormallyClosed = 1, kNormallyOpen = 2 };

    explicit CNapcoController(CSystemComponentDef* def);
    ~CNapcoController() override;

    // The zone options the configuration client offers: count, then number and name of each.
    void GetZoneOptions(CQMMSG* msg) const;
    static int ZoneOptionOf(const CSecZone& zone) { return zone.UserData32(); }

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

    // The panel user whose code this is (0-95), or -1: codes of one to six digits only.
    int FindPanelUser(const std::string& code);
    // A code's six digits as the panel keeps them: '1'-'9' as 1-9, '0' as 10, missing ones 0.
    static std::vector<std::uint8_t> CodeDigits(const std::string& code);
    // A valid frame from the panel, answering the request (null: none, or the security packet).
    void HandleFrame(const CNapcoFrame& frame, const CNapcoFrame* request);
    // An event from a status message or the log: area, event code, zone (both 1-based).
    void ApplyEvent(int area, int event, int zone, bool apply);

    bool Waiting() const { return m_bWaiting; }
    bool LinkOpen() const { return m_bLinkOpen; }
    int NPollQueued();
    int NCommandsQueued();
    const std::vector<std::uint8_t>& MemoryImage() const { return m_image; }

private:
    struct CTrouble {
        const char* name;
        int raise;
        int clear;
        bool active;
    };

    // The link (napcolink.cpp).
    void QueuePoll(CNapcoFrame request);
    void QueueRequest(CNapcoFrame request);
    void PollStatus();
    void ReadMemory();
    // Reads of the blocks from one address up to another, on the command queue.
    void ReadMemory(int from, int to);
    bool OpenLink();
    void CloseLink();
    // Reads CTS every 50 ms for up to 1000 ms until it is as asked: 1 reached, 0 not, -1 the read
    // failed (traced as told).
    int WaitCts(bool high, const char* readFailed);
    int SendAwaited(const CNapcoFrame& frame, const CNapcoFrame* answering);
    // The request being answered, out of its queue (null: none, or the security packet's).
    std::unique_ptr<CNapcoFrame> TakeAnswered();
    void CheckReply();
    void CutFrames(std::vector<CNapcoScan>* found);
    void SetStateEverywhere(int bits, bool on);
    // Kind 25 for the area with the user whose code this is (null: automatic arming, user 0).
    int CommandArea(CSecPartition* partition, std::uint8_t action, const std::string* code);

    // The replies (napcoreplies.cpp).
    void MemoryBlock(int address, const CNapcoFrame& frame);
    void LogReply(const CNapcoFrame& frame);
    void ReplayLog();
    void FormattedStatus(int kind, const std::vector<std::uint8_t>& data);
    void ArmedAreas(std::uint8_t armed);
    void RebuildFromImage();
    void UpdateReadiness();
    void UnbypassZonesOf(const CSecPartition& partition);
    void SendBypassMap();
    bool ImageBit(int address, int bit) const;
    bool ApplyTroubles(int event, bool apply);

    std::deque<std::unique_ptr<CNapcoFrame>> m_polls;
    std::deque<std::unique_ptr<CNapcoFrame>> m_commands;
    // The queued request being answered (null: none, or the security packet).
    const CNapcoFrame* m_pAnswering = nullptr;
    CByteBuffer<kBufferBytes> m_buffer;
    std::atomic<bool> m_bWaiting{false};
    std::atomic<bool> m_bLinkOpen{false};
    std::atomic<int> m_nTimeouts{0};
    // Under this component's lock: the reply timer is restarted on the comm thread and read by
    // the idle pass; the poll timers are the status query's.
    CQMTimer m_replyTimer;
    CQMTimer m_userTimer;
    CQMTimer m_pollTimer;
    bool m_bUserCommand = false;
    bool m_bFullPoll = true;

    std::vector<std::uint8_t> m_image = std::vector<std::uint8_t>(kImageBytes, 0);
    std::vector<std::uint8_t> m_log = std::vector<std::uint8_t>(kLogBytes, 0);
    int m_nLogIndex = 0;
    int m_nLogCount = 0;
    std::vector<CTrouble> m_troubles;
};

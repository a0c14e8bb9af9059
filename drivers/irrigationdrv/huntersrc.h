#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "drivers/irrigationdrv/hunterframe.h"
#include "varkel/irrigation/irrigationsystem.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/ownedqueue.h"
#include "varkel/runtime/qmtimer.h"

// A Hunter SRC, Pro-C or ICC controller behind its serial interface (9600 8N1 unless the house
// says otherwise), its own port. The interface takes one zone command at a time in minutes: the
// first active zone runs with its minutes rounded up, and a second command after the odd seconds
// takes it down to the time it has left; a run too long for one command is sent again before it
// ends. A status poll every half second keeps the run state and the rain sensor current.
class CHunterSRC : public CIrrigationSystem, public CDeviceInterface {
public:
    static constexpr int kType = 7003;
    static constexpr int kZones = 64;
    static constexpr int kMaxMinutes = 99;
    static constexpr std::uint32_t kPollMs = 500;
    static constexpr std::uint32_t kReplyTimeoutMs = 2000;
    static constexpr std::uint32_t kRepeatPauseMs = 1000;
    static constexpr int kRepeats = 3;
    static constexpr std::uint32_t kLongRunRefreshS = 5930;

    explicit CHunterSRC(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    void SetSystemOff() override;
    void SetSystemAuto() override;
    void SetTimedRunState(int value, int seconds) override;
    int SetZoneState(CIrrigationZone* zone, int on) override;
    int MaxZones() override { return kZones; }

    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;


private:
    void Queue(HunterFrame frame);
    void SendZones();
    void Received(const HunterFrame& frame);

    COwnedQueue<HunterFrame> m_queue;
    std::atomic<bool> m_bMarked = false;
    std::mutex m_zonesMutex;
    std::array<int, kZones> m_sentStates;  // -1: nothing sent yet
    // The idle pass's.
    std::optional<HunterFrame> m_delayed;
    std::uint32_t m_nDelayMs = 0;
    CQMTimer m_delayTimer;
    CQMTimer m_pollTimer;
    bool m_bRefresh = false;
    CQMTimer m_refreshTimer;
    // The comm thread's.
    bool m_bAwaiting = false;
    CQMTimer m_replyTimer;
    CHunterFrameCutter m_cutter;
};

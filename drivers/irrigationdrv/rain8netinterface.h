#pragma once
#include <cstdint>
#include <deque>

#include "drivers/irrigationdrv/rain8netframe.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CRain8net;

// The Rain8net network (4800 8N1) shared by the Rain8net units: one message at a time, each
// awaiting its unit's answer for up to 5 s and at least 250 ms apart; while nothing else waits,
// every unit is asked for its status.
class CRain8netInterface : public CDeviceNetwork {
public:
    static constexpr int kInterfaceId = 9;
    static constexpr std::uint32_t kGapMs = 250;
    static constexpr std::uint32_t kAnswerTimeoutMs = 5000;

    explicit CRain8netInterface(CDeviceInterfaceDef* def);

    int CanAccept(int typeId) override;
    void OnInterfaceIdle() override;
    int ProcessStatusQuery() override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    void Queue(const Rain8netFrame& frame);
    // The unit's component on the bus, or null.
    CRain8net* Unit(int address);

private:
    void Received(const Rain8netFrame& frame);

    CQMCritical m_lock;
    std::deque<Rain8netFrame> m_send;
    int m_nAwaited = -1;
    Rain8netFrame m_lastSent;
    CQMTimer m_responseTimer;
    CQMTimer m_gapTimer;
    CRain8netFrameCutter m_cutter;
};

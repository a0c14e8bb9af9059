#pragma once
#include <string_view>

#include "drivers/displayframe/timeddisplay.h"
#include "varkel/runtime/qmtimer.h"

// The JVC and Maxx LCOS projectors on their own RS-232 lines (8N1; 9600 baud the Maxx, 19200 the
// JVC): "!1 " commands ended by CR, each with its own reply time-out, and "?1" queries answered
// "@" ... CR. Its power is polled, every 2 s while a power change is awaited and every 12 s
// otherwise, and the end of its warm-up or cool-down raises an event of its own.
class CMaxx : public CTimedDisplay {
public:
    static constexpr int kMaxxType = 19010;
    static constexpr int kJVCType = 19018;
    static constexpr int kQueryPower = 1;
    static constexpr int kQueryInput = 2;
    static constexpr int kEventPoweredUp = 2953;
    static constexpr int kEventPoweredDown = 2954;
    static constexpr int kInputHoldOffMs = 1000;
    static constexpr int kInputTimeoutMs = 2500;
    static constexpr int kPowerOnTimeoutMs = 16000;
    static constexpr int kPoweredUpQueryHoldOffMs = 8000;
    static constexpr std::uint32_t kPendingPollMs = 2000;
    static constexpr std::uint32_t kPollMs = 12000;

    explicit CMaxx(CSystemComponentDef* def);

    void Install() override;
    void OnComponentIdle() override;
    CQMString ModeName(int n) override;
    int SetMode(int n) override;
    int SetDisplaySourceActive(int index) override;
    int SetDisplayActive(int on) override;
    int CanAccept(int typeId) override { return typeId == kMaxxType || typeId == kJVCType ? 1 : 0; }

    bool PowerUpPending();
    bool PowerDownPending();

protected:
    void QueuePower(int on) override;
    int ParseReply(int kind, const char* text, int length) override;

private:
    // "!1 " and the text, with its CR.
    void Queue(std::string_view text, int timeoutMs = CTimedCommand::kDefaultTimeoutMs, int holdOffMs = 0);

    CQMTimer m_idle;
    bool m_bPowerUpPending = false;
    bool m_bPowerDownPending = false;
};

#pragma once
#include <string_view>

#include "drivers/displayframe/timeddisplay.h"
#include "varkel/runtime/qmtimer.h"

// The Sharp XV-Z projector on its own RS-232 line (9600 8N1): 9-byte commands of four letters,
// three spaces and one parameter character, ended by CR, each with its own reply time-out. Its
// power is polled, every 2 s while a power change is awaited and every 12 s otherwise, and the
// end of its warm-up or cool-down raises an event of its own.
class CSharpXVZ : public CTimedDisplay {
public:
    static constexpr int kType = 19017;
    static constexpr int kQueryPower = 1;
    static constexpr int kQueryInput = 2;
    static constexpr int kEventPoweredUp = 2953;
    static constexpr int kEventPoweredDown = 2954;
    static constexpr int kInputHoldOffMs = 1000;
    static constexpr int kInputTimeoutMs = 2500;
    static constexpr int kPowerOnTimeoutMs = 3000;
    static constexpr std::uint32_t kPendingPollMs = 2000;
    static constexpr std::uint32_t kPollMs = 12000;

    explicit CSharpXVZ(CSystemComponentDef* def);

    void Install() override;
    void OnComponentIdle() override;
    CQMString ModeName(int n) override;
    int SetMode(int n) override;
    int SetDisplaySourceActive(int index) override;
    int SetDisplayActive(int on) override;
    int CanAccept(int typeId) override { return typeId == kType ? 1 : 0; }

    bool PowerUpPending();
    bool PowerDownPending();

protected:
    void QueuePower(int on) override;
    int ParseReply(int kind, const char* text, int length) override;

private:
    void Queue(std::string_view command, char parameter, int kind = 0, int timeoutMs = CTimedCommand::kDefaultTimeoutMs,
               int holdOffMs = 0);
    void TraceTime();

    CQMTimer m_idle;
    bool m_bPowerUpPending = false;
    bool m_bPowerDownPending = false;
};

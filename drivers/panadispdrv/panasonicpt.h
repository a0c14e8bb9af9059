#pragma once
#include <string_view>

#include "drivers/displayframe/timeddisplay.h"
#include "varkel/runtime/qmtimer.h"

// The Panasonic PT projector on its own RS-232 line (9600 8N1): STX text ETX commands, each with
// its own reply time-out, an input command followed by the input query, and the power and input
// polled after 5 s without a poll or a power command. A power reply moves the stored state, so a
// projector switched by its remote is seen as it is.
class CPanasonicPT : public CTimedDisplay {
public:
    static constexpr int kType = 19015;
    static constexpr int kQueryPower = 1;
    static constexpr int kQueryInput = 3;
    static constexpr int kInputTimeoutMs = 2000;
    static constexpr std::uint32_t kPollIdleMs = 5000;

    explicit CPanasonicPT(CSystemComponentDef* def);

    void Install() override;
    void OnComponentIdle() override;
    CQMString ModeName(int n) override;
    int SetMode(int n) override;
    int SetDisplaySourceActive(int index) override;
    int SetDisplayActive(int on) override;

protected:
    void QueuePower(int on) override;
    int ParseReply(int kind, const char* text, int length) override;

private:
    void Queue(std::string_view text, int kind = 0, int timeoutMs = CTimedCommand::kDefaultTimeoutMs);

    CQMTimer m_idle;
};

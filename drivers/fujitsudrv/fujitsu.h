#pragma once
#include <string_view>

#include "drivers/displayframe/timeddisplay.h"

// The Fujitsu plasma display on its own RS-232 line (4800 8N1). Its commands are taken only
// inside an opened communication ("@G" opens it, "@Q" closes it), each ended by CR with its own
// reply time-out. A quiet port polls the power every 15 s; the communication is closed 3 s after
// the last command.
class CFujitsu : public CTimedDisplay {
public:
    static constexpr int kType = 19012;
    static constexpr int kOpen = 1;
    static constexpr int kClose = 2;
    static constexpr int kQueryPower = 3;
    static constexpr int kQueryInput = 4;
    static constexpr int kTimeoutMs = 800;
    static constexpr int kInputTimeoutMs = 2000;
    static constexpr int kPowerTimeoutMs = 8000;
    static constexpr std::uint32_t kPollMs = 15000;
    static constexpr std::uint32_t kCloseMs = 3000;

    explicit CFujitsu(CSystemComponentDef* def);

    void Install() override;
    void OnComponentIdle() override;
    CQMString ModeName(int n) override;
    int SetMode(int n) override;
    int SetDisplaySourceActive(int index) override;
    int CanAccept(int typeId) override { return typeId == kType ? 1 : 0; }
    // A new line or a lost one: nothing queued for the old one still counts.
    void Connected(int connected) override;

    bool CommunicationOpen();

protected:
    void QueuePower(int on) override;
    int ParseReply(int kind, const char* text, int length) override;

private:
    // The text with its CR.
    void Queue(std::string_view text, int kind = 0, int timeoutMs = kTimeoutMs);

    bool m_bOpen = false;
};

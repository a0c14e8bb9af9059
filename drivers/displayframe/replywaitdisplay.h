#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "drivers/displayframe/displaycommand.h"
#include "drivers/displayframe/serialdisplay.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/pacedqueue.h"

// A serial display that sends one command at a time and waits for any reply before the next:
// a reply, or the end of the display's reply wait, releases it. Replies are cut from a 256-byte
// buffer by the driver's framing rule and traced, never interpreted.
class CReplyWaitDisplay : public CSerialDisplay {
public:
    static constexpr int kBufferSize = 256;
    using Queue = CPacedQueue<CDisplayCommand>;
    // How many of the buffered bytes come before the first reply (they are dropped) and how long
    // that reply is from there; a length of 0 while it is not complete.
    struct CReplyCut {
        int start;
        int length;
    };

    CReplyWaitDisplay(CSystemComponentDef* def, const CDisplayFamily& family, std::uint32_t replyWaitMs);
    ~CReplyWaitDisplay() override;

    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    int QueuedCommands() { return m_queue.Count(); }

    static constexpr std::uint8_t kSTX = 0x02;
    static constexpr std::uint8_t kETX = 0x03;
    // The framing of the STX ... ETX displays: the bytes before the first STX, and the reply's
    // length from there up to its first ETX.
    static CReplyCut CutSTXReply(const std::uint8_t* bytes, int n);

protected:
    void QueueCommand(std::unique_ptr<CDisplayCommand> command) { m_queue.Add(std::move(command)); }
    Queue& Commands() { return m_queue; }

    // The bytes that go on the line for a queued command, and its send trace.
    virtual std::string WireBytes(const CDisplayCommand& command) const;
    virtual void TraceSent(const std::string& wire);
    // The driver's framing rule.
    virtual CReplyCut CutReply(const std::uint8_t* bytes, int n) const = 0;
    virtual void TraceReply(const std::uint8_t* reply, int n);

private:
    Queue m_queue;
    const std::uint32_t m_nReplyWaitMs;
    CByteBuffer<kBufferSize> m_buffer;
};

#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "drivers/arcamdrv/arcamframedcommand.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"

// The line of the AVP700 and of the DV29: commands one at a time, each awaiting the answer that
// names its character up to its reply time-out, and answers cut from the bytes that come back:
// from the line's lead character ("A", "!") to a CR at the fourth byte or later.
class CArcamFramedLink {
public:
    static constexpr int kBufferSize = 128;
    struct CSetup {
        const char* source;  // of the assertion reports
        int oversizeLine;
        int overflowLine;
        std::uint8_t lead;
        const char* sendTrace;
        std::size_t sendTraceBytes;  // at most this much of a sent text is traced
    };
    // One answer, its CR included; the handler may change its bytes.
    using Handler = std::function<void(std::uint8_t* answer, int length)>;

    CArcamFramedLink(CDeviceInterface& port, const CSetup& setup);

    void Queue(std::unique_ptr<CArcamFramedCommand> command) { m_queue.Add(std::move(command)); }
    void RemoveByKey(int key);
    // An answer named the character: the wait for it ends (traced " CTS").
    void Answered(std::uint8_t character);

    int HasCommand();
    int ProcessCommand();
    int ProcessIncomingData(const std::uint8_t* bytes, int count, const Handler& handle);

private:
    CDeviceInterface& m_port;
    const CSetup m_setup;
    CPacedQueue<CArcamFramedCommand> m_queue;
    CByteBuffer<kBufferSize> m_buffer;
};

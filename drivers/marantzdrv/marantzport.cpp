#include "drivers/marantzdrv/marantzport.h"

#include <algorithm>
#include <memory>
#include <string>

#include "varkel/links/deviceinterface.h"

namespace marantz {
namespace {

constexpr int kMaxTracedCommand = 43;
constexpr char kAck = 0x06;
constexpr char kNak = 0x15;

}  // namespace

int SendHead(CCommandQueue& queue, CDeviceInterface& port, const char* lockSource) {
    std::unique_ptr<CMarantzCommand> command;
    {
        CQMCriticalLock lock(queue.Lock(), lockSource, __LINE__);
        command = queue.Take();
        if (!command) return 1;
        // The wait ends as the time-out is reached, not a tick after it.
        const int timeout = std::max(command->ReplyTimeout() - 1, 0);
        if (!port.CommThread()) {
            queue.NoteSent(static_cast<std::uint32_t>(command->HoldOff()), 0);
            return 1;
        }
        port.Trace("send Marantz MSG:  %.*s", std::min(command->TextLength(), kMaxTracedCommand), command->Frame() + 1);
        queue.SetTimeoutTrace(std::string("Command timed out ") + command->Frame()[2] + command->Frame()[3]);
        queue.NoteSent(static_cast<std::uint32_t>(command->HoldOff()), static_cast<std::uint32_t>(timeout),
                       command->ReplyKey());
    }
    return port.Write(command->Frame(), command->Length());
}

bool SettleFrame(CCommandQueue& queue, CDeviceInterface& port, char* frame, int length, const char* lockSource) {
    frame[length - 1] = '\0';
    port.Trace("receive Marantz MSG: %s", frame);
    CQMCriticalLock lock(queue.Lock(), lockSource, __LINE__);
    const int key = length >= 5 ? CMarantzCommand::PackKey(frame + 2) : 0;
    if (key != 0 && queue.Release(key)) {
        port.Trace(" CTS");
    } else if (length < 3 || frame[1] == kNak || frame[1] == kAck) {
        queue.EndWait();
        return false;
    }
    return true;
}

}  // namespace marantz

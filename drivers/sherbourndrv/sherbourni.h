#pragma once
#include <cstdint>
#include <string>

#include "drivers/sherbourndrv/sherbourncommand.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/links/pacedqueue.h"

// The Sherbourn link: the PT-7010A's RS-232 line, shared by the controller (and, through it, the
// internal tuner). Commands go out one at a time, the main queue before the status queue, each
// awaiting the device's answer with the same code for its time-out; messages are cut at the next
// start byte and handed to every controller on the link. It knows nothing of what they mean.
class CSherbournInterface : public CDeviceNetwork {
public:
    static constexpr int kInterfaceId = 18;
    static constexpr int kControllerType = 10009;
    static constexpr int kBufferSize = 512;

    explicit CSherbournInterface(CDeviceInterfaceDef* def);
    ~CSherbournInterface() override;

    // The queues own their commands; safe from any thread.
    void AddCommand(CSherbournCommand* command);
    void AddStatusCommand(CSherbournCommand* command);
    // Queues the command after removing every queued one with its key.
    void ReplaceCommand(CSherbournCommand* command);
    void ClearStatusQueue();
    void ClearQueues();
    int NQueuedCommands();

    int CanAccept(int typeId) override;
    using CDeviceInterface::CanAccept;
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

private:
    // Whether the message waits for more bytes: its code is known and it is not yet long enough.
    static bool IsIncomplete(const std::uint8_t* message, int length);
    // One message, start byte included: ends the reply wait when it answers the command in
    // flight, then goes to every controller.
    void DispatchMessage(const std::string& message);
    int ReleaseWait(char code);

    CPacedQueue<CSherbournCommand> m_queue;
    CByteBuffer<kBufferSize> m_buffer;
};

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "drivers/matrixdrv/matrixcommand.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/links/pacedqueue.h"

class CBridgeClient;

// The RS-232 line (4800 8N1) of a Matrix Series controller, which its CMatrixS components share.
// Commands go out one at a time from a main queue, then a status queue; after each the next
// waits for a reply other than "ACK", or 1000 ms. Received bytes are cut into LF-ended lines and
// every line goes to every CMatrixS on the line. It knows nothing of what the lines mean.
class CMatrixSInterface : public CDeviceNetwork {
public:
    static constexpr int kInterfaceID = 15;
    static constexpr int kBufferSize = 512;
    static constexpr std::uint32_t kReplyWaitMs = 1000;
    static constexpr int kSendTraceChars = 233;
    static constexpr int kReceiveTraceChars = 234;

    explicit CMatrixSInterface(CDeviceInterfaceDef* def);
    ~CMatrixSInterface() override;

    // The queues own what they are given; safe from any thread.
    void QueueMain(std::unique_ptr<CMatrixCommand> command);
    void QueueStatus(std::unique_ptr<CMatrixCommand> command);
    // Removes every waiting command with the key.
    void RemoveQueuedForZone(int key);
    void EmptyMain();
    void EmptyStatus();
    int MainQueueEmpty();

    int CanAccept(int typeId) override;
    using CDeviceInterface::CanAccept;
    void Connected(int state) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

    // One line, LF included: settles the reply wait and goes to every controller on the line.
    void DispatchReply(const std::string& line);

private:
    CPacedQueue<CMatrixCommand> m_queue;
    CByteBuffer<kBufferSize> m_buffer;
};

// The Matrix line the component is attached to, or null.
CMatrixSInterface* MatrixPortOf(const CBridgeClient* client);

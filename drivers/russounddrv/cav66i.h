#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "drivers/russounddrv/cav66command.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

// The RNET link (19200 8N1) shared by the zone controllers, tuners and peripherals. Outgoing
// messages wait in three queues: commands first; status requests only once no command went for a
// second; texts last. Each message's wait holds the next. Incoming bytes are cut from F0 to F7,
// unescaped and handed, on the idle loop, to every component of the link.
class CCAV66Interface : public CDeviceNetwork {
public:
    static constexpr int kBufferBytes = 1000;
    static constexpr std::uint32_t kStatusAfterCommandMs = 1000;
    static constexpr std::uint32_t kPingMs = 20000;
    static constexpr std::uint32_t kSilenceMs = 22000;

    explicit CCAV66Interface(CDeviceInterfaceDef* def);
    ~CCAV66Interface() override;

    // The port owns what it is given.
    void PostCommandFirst(std::unique_ptr<CCAV66Command> command);
    void PostCommand(std::unique_ptr<CCAV66Command> command);
    void PostStatus(std::unique_ptr<CCAV66Command> command);
    void PostText(std::unique_ptr<CCAV66Command> command);
    int CommandCount();
    int StatusCount();
    int TextCount();
    void FlushQueues();
    // The next message may go at once, whatever the last one's wait.
    void ClearWait();

    void Connected(int connected) override;
    int CanAccept(int typeId) override;
    using CDeviceInterface::CanAccept;
    void OnInterfaceIdle() override;
    int ProcessStatusQuery() override { return 1; }
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

private:
    std::unique_ptr<CCAV66Command> TakeNext();
    std::uint32_t Silence();
    void CutMessages();
    void Dispatch(const CCAV66Message& message);
    void EndSourceChange(int zoneId);

    // First list: commands; second list: texts. The status requests and the received messages
    // are kept under its lock too.
    CPacedQueue<CCAV66Command> m_queue;
    std::deque<std::unique_ptr<CCAV66Command>> m_status;
    std::deque<std::unique_ptr<CCAV66Message>> m_received;
    CByteBuffer<kBufferBytes> m_buffer;
    CQMTimer m_commandTimer;
    CQMTimer m_receiveTimer;
    CQMTimer m_pingTimer;
};

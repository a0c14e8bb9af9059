#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "drivers/bkdrv/bkdipmessage.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/links/pacedqueue.h"

// The B&K DIP link (interface 11, RS-232 9600 8N1): the CT610 controller, the AVR receiver and
// their tuners share it. Commands go before queries, one message at a time with its own reply
// wait and gap; received bytes are cut into "(...)" messages, an optional checksum is checked,
// and every message goes to every client.
class CBKDIPInterface : public CDeviceNetwork {
public:
    static constexpr int kInterfaceID = 11;
    static constexpr int kBufferSize = 1024;
    static constexpr std::size_t kMaxTraced = 234;

    explicit CBKDIPInterface(CDeviceInterfaceDef* def);
    ~CBKDIPInterface() override;

    // The link owns what is queued.
    void QueueCommand(std::unique_ptr<CBKDIPMessage> message);
    void QueueQuery(std::unique_ptr<CBKDIPMessage> message);
    int PendingCommands();
    void RemoveQueuedByKey(int key);
    // RemoveQueuedByKey of the message's key, then QueueCommand, as one step.
    void ReplaceCommand(std::unique_ptr<CBKDIPMessage> message);

    int CanAccept(int typeId) override;
    using CDeviceInterface::CanAccept;
    void Connected(int state) override;
    void ConnectionError() override;
    void OnInterfaceInit() override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

private:
    void ParseMessage(std::string_view message);

    CPacedQueue<CBKDIPMessage> m_queue;
    CByteBuffer<kBufferSize> m_buffer;
};

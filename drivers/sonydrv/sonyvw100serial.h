#pragma once
#include <cstdint>
#include <memory>

#include "drivers/sonydrv/sonyvlpframe.h"
#include "drivers/sonydrv/sonyvw100.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"

// A queued frame of the VW100's RS-232 line and how long it waits for an answer.
struct SonyVW100Command {
    SonyVLPFrame frame;
    std::uint32_t replyTimeoutMs = 600;
};

// The VPL-VW100 on its own RS-232 line, in the 8-byte frames of the Sony projectors, on the core's
// comm thread: one command at a time, each waiting up to 600 ms for any frame back. The first
// status query reads the power state and the input once.
class CSonyVW100serial : public CSonyVW100, public CDeviceInterface {
public:
    static constexpr int kType = 19006;
    static constexpr int kBufferSize = 128;

    explicit CSonyVW100serial(CSystemComponentDef* def);
    ~CSonyVW100serial() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // One frame from the projector: traced, and the end of the wait for an answer.
    virtual void ProcessMessage(const std::uint8_t* frame, int length);

    int CanAccept(int typeId) override { return typeId == kType ? 1 : 0; }
    int ProcessStatusQuery() override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

protected:
    void QueueSet(std::uint16_t item, std::uint8_t value) override;
    void QueueGet(std::uint16_t item) override;

private:
    CPacedQueue<SonyVW100Command> m_queue;
    CByteBuffer<kBufferSize> m_buffer;
    int m_bFirstQuery = 1;
};

#include "drivers/sonydrv/sonyvw100serial.h"

#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "sonyVW100ser";
}  // namespace

CSonyVW100serial::CSonyVW100serial(CSystemComponentDef* def)
    : CSonyVW100(def), CDeviceInterface(128, 1000, TypeName()), m_queue(*this, "Command timed out") {
    SetDefaultSerial(0, 38400, 0, 2, 8, 1);
}

CSonyVW100serial::~CSonyVW100serial() { m_queue.Clear(); }

int CSonyVW100serial::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CDisplay::ReadData(file, version)) return 0;
    ResetFlags();
    return 1;
}

int CSonyVW100serial::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CDisplay::WriteData(file, version) ? 1 : 0;
}

void CSonyVW100serial::QueueSet(std::uint16_t item, std::uint8_t value) {
    m_queue.Add(std::make_unique<SonyVW100Command>(SonyVW100Command{{item, SonyVLPFrame::kSet, value}}));
}

void CSonyVW100serial::QueueGet(std::uint16_t item) {
    m_queue.Add(std::make_unique<SonyVW100Command>(SonyVW100Command{{item, SonyVLPFrame::kGet, 0}}));
}

int CSonyVW100serial::ProcessStatusQuery() {
    if (m_bFirstQuery) {
        QueueGet(kPowerItem);
        QueueGet(kInputItem);
        m_bFirstQuery = 0;
    }
    return 1;
}

int CSonyVW100serial::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_queue.PollSendState() == CPacedQueue<SonyVW100Command>::kHolding) return 0;
    return m_queue.IsEmpty() ? 0 : 1;
}

int CSonyVW100serial::ProcessCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    std::unique_ptr<SonyVW100Command> command = m_queue.Take();
    if (!command) return 0;
    if (!CommThread()) return 1;
    const SonyVLPFrame& frame = command->frame;
    Trace("\nsend Sony MSG:  %02x %02x", frame.bytes[1], frame.bytes[2]);
    m_queue.NoteSent(0, command->replyTimeoutMs);
    return Write(frame.bytes.data(), frame.length);
}

int CSonyVW100serial::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (n > kBufferSize - 1) {
        AssertWrap(kSource, 461);
        return 0;
    }
    if (m_buffer.Size() + n > kBufferSize - 1) {
        AssertWrap(kSource, 468);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, n);
    while (m_buffer.Size() > 6) {
        int start = 0;
        while (start < m_buffer.Size() && m_buffer[start] != SonyVLPFrame::kStart) ++start;
        if (start == m_buffer.Size()) {
            m_buffer.DropFront(m_buffer.Size() - 1);
            return 1;
        }
        m_buffer.DropFront(start);
        if (m_buffer.Size() < SonyVLPFrame::kLength) return 1;
        if (SonyVLPFrame::IsValid(m_buffer.Data())) {
            ProcessMessage(m_buffer.Data(), SonyVLPFrame::kLength);
            m_buffer.DropFront(SonyVLPFrame::kLength);
            continue;
        }
        // Not a frame: it is dropped up to the next end byte, or its start byte alone.
        int end = 1;
        while (end < m_buffer.Size() && m_buffer[end] != SonyVLPFrame::kEnd) ++end;
        m_buffer.DropFront(end < m_buffer.Size() ? end + 1 : 1);
    }
    return 1;
}

void CSonyVW100serial::ProcessMessage(const std::uint8_t* frame, int) {
    const std::uint8_t type = frame[3];
    Trace(type == SonyVLPFrame::kAck ? "receive Sony ACK: %02x %02x" : "receive Sony Reply: %02x %02x", frame[1],
          frame[2]);
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        m_queue.Release();
        Trace(" CTS");
    }
    if (type != SonyVLPFrame::kReply) return;
    const std::string meaning = ReplyText(SonyVLPFrame::Item(frame), frame[5]);
    if (!meaning.empty()) Trace("%s", meaning.c_str());
}

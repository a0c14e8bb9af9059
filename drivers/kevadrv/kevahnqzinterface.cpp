#include "drivers/kevadrv/kevahnqzinterface.h"

#include <algorithm>
#include <cstring>

#include "drivers/kevadrv/kevaHNQZTuner.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "kevaHNQZTuner";
constexpr std::size_t kCommandCapacity = 16;
constexpr std::size_t kTracedLength = 12;

}  // namespace

CKevaHNQZInterface::CKevaHNQZInterface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, 256, 1000) {
    SetDefaultSerial(0, 19200, 0, 0, 8, 1);
}

int CKevaHNQZInterface::CanAccept(int typeId) { return typeId == CKevaHNQZTuner::kType ? 1 : 0; }

void CKevaHNQZInterface::Connected(int connected) {
    CDeviceNetwork::Connected(connected);
    if (connected) m_queue.Clear();
}

void CKevaHNQZInterface::Add(const std::string& framed, int wait, int key) {
    auto* command = new CKevaMessage(framed, kCommandCapacity, kWaitMs);
    command->m_bFlag = wait;
    command->m_nKey = key;
    m_queue.Add(command);
}

void CKevaHNQZInterface::AddTunerCommand(int tuner, const std::string& text, int wait, int key) {
    if (tuner != 1 && tuner != 2) {
        AssertWrap(kSource, 804);
        tuner = 1;
    }
    std::string line = "T";
    line += std::to_string(tuner);
    line += text;
    line += '\r';
    Add(line, wait, key);
}

void CKevaHNQZInterface::AddBoxCommand(const std::string& text) { Add(text + "\r", 1, -1); }

std::uint32_t CKevaHNQZInterface::TimerElapsed() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_timer.Elapsed();
}

void CKevaHNQZInterface::RestartTimer() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_timer.Restart();
}

int CKevaHNQZInterface::Waiting() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_bWait;
}

int CKevaHNQZInterface::HasCommand() {
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        if (m_bWait && m_timer.Elapsed() <= kWaitMs) return 0;
        m_bWait = 0;
    }
    return m_queue.IsEmpty() ? 0 : 1;
}

int CKevaHNQZInterface::ProcessCommand() {
    std::unique_ptr<CKevaMessage> command = m_queue.TakeHead();
    if (!command || !PortOpen()) return 1;
    Trace("\nsend HNQZ MSG: %s", command->Text().substr(0, kTracedLength).c_str());
    const int written = Write(command->Bytes(), command->Length());
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_bWait = command->m_bFlag;
    m_timer.Restart();
    return written;
}

// Another controller on the same line: its commands hold ours back as our own would.
int CKevaHNQZInterface::ProcessPeerSendData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return n;
    if (std::memchr(bytes, '\r', static_cast<std::size_t>(n))) {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_bWait = 1;
        m_timer.Restart();
    }
    return n;
}

int CKevaHNQZInterface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    if (n > kBufferSize - 1) {
        Trace("WARNING Buffer Overflow");
        return 0;
    }
    if (m_buffer.Size() + n > kBufferSize - 1) {
        AssertWrap(kSource, 614);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, n);
    CutFrames();
    return 1;
}

// A frame starts with "T" or "X" and ends with the next CR; only whole status frames are read.
void CKevaHNQZInterface::CutFrames() {
    for (;;) {
        int start = 0;
        while (start < m_buffer.Size() && m_buffer[start] != 'T' && m_buffer[start] != 'X') ++start;
        m_buffer.DropFront(start);
        if (m_buffer.Size() < 2) return;
        const void* cr = std::memchr(m_buffer.Data() + 1, '\r', static_cast<std::size_t>(m_buffer.Size() - 1));
        if (!cr) return;
        const int length = static_cast<int>(static_cast<const std::uint8_t*>(cr) - m_buffer.Data()) + 1;
        const std::string frame = m_buffer.Text(0, length);
        m_buffer.DropFront(length);
        {
            CQMCriticalLock lock(*this, kSource, __LINE__);
            m_bWait = 0;
        }
        if (length != kFrameLength) continue;
        Trace("receive HNQZ MSG: %s", frame.substr(0, kHalfLength).c_str());
        for (int i = 0, count = NClients(); i < count; ++i) {
            auto* tuner = dynamic_cast<CKevaHNQZTuner*>(Client(i));
            if (!tuner) continue;
            tuner->ProcessMessage(reinterpret_cast<const std::uint8_t*>(frame.data()), kHalfLength);
            tuner->ProcessMessage(reinterpret_cast<const std::uint8_t*>(frame.data()) + kHalfLength, kHalfLength);
        }
    }
}

/*
 * Runs the command and reply exchange with the tuner box, one command at a time. Commands are
 * framed and queued; HasCommand holds back the next until the reply has come or the time-out has
 * passed, and ProcessCommand sends it and notes its two-letter code. Incoming bytes gather in a
 * buffer that CutLines splits into lines, which may end the wait and then go to the tuners. The
 * awaited code and the timing values are handled under the object's own lock.
 */
#include "drivers/kevadrv/kevazpq6interface.h"

#include <cstring>

#include "drivers/kevadrv/kevaZPQ6Tuner.h"
#include "varkel/runtime/assertwrap.h"
#include "drivers/kevadrv/kevalink.h"

namespace {

constexpr const char* kSource = "kevaZPQ6Tuner";
constexpr std::size_t kCommandCapacity = 16;
constexpr std::size_t kTracedLength = 12;
constexpr int kMoreLines = 3;

// The two letters after "*", as one number.
int CodeOf(const char* text, int length) {
    // Returns 0 for text without a code, which the callers treat as nothing awaited. "*PR" gives
    // 0x5052.
    if (length < 3 || text[0] != '*') return 0;
    return (static_cast<std::uint8_t>(text[1]) << 8) | static_cast<std::uint8_t>(text[2]);
}

}  // namespace

CKevaZPQ6Interface::CKevaZPQ6Interface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, 512, 1000) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

int CKevaZPQ6Interface::CanAccept(int typeId) { return typeId == CKevaZPQ6Tuner::kType ? 1 : 0; }

void CKevaZPQ6Interface::Connected(int connected) {
    CDeviceNetwork::Connected(connected);
    if (!connected) return;
    Trace("KevaZPQ6Interface Connected ...");
    // Commands left from before the connection are dropped, and the two box commands are queued
    // ahead of what the tuners add in ConnectStep.
    m_queue.Clear();
    AddBoxCommand("UN1");
    AddBoxCommand("PR");
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* tuner = dynamic_cast<CKevaZPQ6Tuner*>(Client(i))) tuner->ConnectStep();
}

void CKevaZPQ6Interface::Add(const std::string& framed, std::uint32_t timeoutMs) {
    m_queue.Add(new CKevaMessage(framed, kCommandCapacity, timeoutMs));
}

void CKevaZPQ6Interface::AddTunerCommand(int tuner, const std::string& text, std::uint32_t timeoutMs) {
    // The third tuner's suffix is 31, not 3: text UN for tuner 3 is framed as *UN31 and a CR.
    static const char* const kSuffixes[] = {"1", "2", "31"};
    if (tuner < 1 || tuner > 3) {
        AssertWrap(kSource, 882);
        tuner = 1;
    }
    Add("*" + text + kSuffixes[tuner - 1] + "\r", timeoutMs);
}

void CKevaZPQ6Interface::AddBoxCommand(const std::string& text, std::uint32_t timeoutMs) {
    Add("*" + text + "\r", timeoutMs);
}

std::string CKevaZPQ6Interface::AwaitedCode() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    if (!m_nAwaitedCode) return {};
    return {static_cast<char>(m_nAwaitedCode >> 8), static_cast<char>(m_nAwaitedCode & 0xFF)};
}

int CKevaZPQ6Interface::HasCommand() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // Both the gap and the time-out count from the last send, as ProcessCommand restarts the
    // timer.
    if (m_timer.Elapsed() < m_nGapMs) return 0;
    if (m_nAwaitedCode) {
        if (m_timer.Elapsed() < m_nTimeoutMs) return 0;
        if (m_nTimeoutMs) Trace("Command timed out %d", m_nAwaitedCode);
        m_nAwaitedCode = 0;
    }
    return m_queue.IsEmpty() ? 0 : 1;
}

int CKevaZPQ6Interface::ProcessCommand() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    std::unique_ptr<CKevaMessage> command = m_queue.TakeHead();
    if (!command) return 1;
    m_nTimeoutMs = command->m_nTimeoutMs;
    m_nGapMs = command->m_nGapMs;
    m_timer.Restart();
    // With the port closed, the command has already left the queue and is dropped.
    if (!PortOpen()) return 1;
    Trace("\nsend ZPQ6 MSG: %s", command->Text().substr(0, kTracedLength).c_str());
    // Set before the write, so that even an immediate reply finds its code.
    m_nAwaitedCode = CodeOf(command->Bytes(), command->Length());
    return Write(command->Bytes(), command->Length());
}

int CKevaZPQ6Interface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    if (!TakeKevaChunk(m_buffer, bytes, n, kSource, 730, 737)) return 0;
    CutLines();
    return 1;
}

// A line starts with "*" and ends with CR LF.
void CKevaZPQ6Interface::CutLines() {
    for (;;) {
        const void* star = std::memchr(m_buffer.Data(), '*', static_cast<std::size_t>(m_buffer.Size()));
        // Without a star no line can begin, so the whole buffer is dropped.
        if (!star) {
            m_buffer.Clear();
            return;
        }
        m_buffer.DropFront(static_cast<int>(static_cast<const std::uint8_t*>(star) - m_buffer.Data()));
        int end = 1;
        while (end + 1 < m_buffer.Size() && !(m_buffer[end] == '\r' && m_buffer[end + 1] == '\n')) ++end;
        // An incomplete line stays at the front of the buffer until its CR LF arrives.
        if (end + 1 >= m_buffer.Size()) return;
        const std::string line = m_buffer.Text(0, end);
        m_buffer.DropFront(end + 2);
        Trace("receive ZPQ6 MSG: %s", line.c_str());
        {
            // The lock covers just the code test and is released before the tuners are called.
            CQMCriticalLock lock(*this, kSource, __LINE__);
            if (m_nAwaitedCode && CodeOf(line.data(), static_cast<int>(line.size())) == m_nAwaitedCode) {
                Trace(" CTS");
                m_nAwaitedCode = 0;
            }
        }
        for (int i = 0, count = NClients(); i < count; ++i)
            if (auto* tuner = dynamic_cast<CKevaZPQ6Tuner*>(Client(i))) tuner->ProcessMessage(line);
        // Three bytes or fewer cannot hold a star, two letters and CR LF, so they wait for more
        // data.
        if (m_buffer.Size() <= kMoreLines) return;
    }
}

// The synchronous exchanges of procedures: they run on the comm thread, between commands, and
// read the port themselves, so no other reader runs meanwhile.
#include "drivers/kevadrv/kevacommand.h"
#include "drivers/kevadrv/kevai.h"
#include "drivers/kevadrv/kevar47.h"
#include "drivers/kevadrv/kevatext.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr std::uint32_t kByteTimeoutMs = 500;
constexpr std::uint32_t kAckWindowMs = 2000;
constexpr std::uint32_t kQueryWindowMs = 5000;
constexpr std::size_t kMaxLine = 1024;


}  // namespace

// The trace line is written before the CR is added, so the log shows the command without its
// terminator. A null owner means no prefix and no trace, even with addPrefix set.
int CKEVAInterface::SendNow(CKEVAR47* owner, const CQMString& text, int addPrefix) {
    if (!PortOpen()) return 0;
    std::string line = KevaBytes(text);
    if (addPrefix && owner) line = KevaBytes(owner->DevicePrefix()) + line;
    if (owner) owner->Trace("TX: %s", line.c_str());
    line.push_back('\r');
    return Write(line.data(), static_cast<int>(line.size()));
}

// Returns 0 when a single byte takes longer than 500 ms or the line reaches 1024 bytes, and what
// was collected is then lost. NUL bytes are skipped. CR and LF each end a line, so a CR LF pair
// yields the line and then an empty one, which callers must tolerate.
int CKEVAInterface::ReadLine(CQMString& line) {
    if (!PortOpen()) return 0;
    std::string text;
    for (;;) {
        std::uint8_t byte = 0;
        if (!ReadByte(&byte, kByteTimeoutMs)) return 0;
        if (byte == 0) continue;
        if (byte == '\r' || byte == '\n') break;
        text.push_back(static_cast<char>(byte));
        if (text.size() >= kMaxLine) {
            AssertWrap("kevai", 889);
            return 0;
        }
    }
    line = KevaText(text);
    return 1;
}

// Gives up at the first read that fails, so silence ends the wait after about 500 ms. The 2 s
// window matters only while other lines keep arriving, and they do not extend it.
int CKEVAInterface::WaitForAck(CKEVAR47* owner) {
    CQMTimer window;
    CQMString line;
    while (window.Elapsed() < kAckWindowMs) {
        if (!ReadLine(line)) return 0;
        if (owner) owner->Trace("RX: %s", KevaBytes(line).c_str());
        if (KevaContains(line, "ACK")) return 1;
    }
    return 0;
}

// The answer is the first line whose text after the device prefix starts as the command does;
// "ERROR" fails at once. Every other line gives the device another 5 s.
int CKEVAInterface::Query(CKEVAR47* owner, const CQMString& text, CQMString& reply, int addPrefix) {
    SendNow(owner, text, addPrefix);
    // Three characters are compared, so a shorter command can never match. For "VER?" the head is
    // "VER", and a line "&R47,VER1" is cut after its first comma to "VER1", which matches and
    // becomes the reply.
    const std::string head = KevaBytes(text).substr(0, 3);
    CQMTimer window;
    CQMString line;
    while (PortOpen() && window.Elapsed() < kQueryWindowMs) {
        // A failed read does not restart the window, so silence adds up to the 5 s limit.
        if (!ReadLine(line)) continue;
        if (owner) owner->Trace("RX: %s", KevaBytes(line).c_str());
        std::string rest = KevaBytes(line);
        const std::size_t comma = rest.find(',');
        rest = comma == std::string::npos ? rest : rest.substr(comma + 1);
        if (rest == "ERROR") return 0;
        if (rest.size() >= 3 && rest.compare(0, 3, head) == 0) {
            reply = KevaText(rest);
            return 1;
        }
        window.Restart();
    }
    if (owner) owner->Trace("TIMEOUT");
    return 0;
}

int CKEVAInterface::SendWaitAck(CKEVAR47* owner, const CQMString& text, int addPrefix) {
    SendNow(owner, text, addPrefix);
    CQMTimer window;
    CQMString line;
    while (PortOpen() && window.Elapsed() < kQueryWindowMs) {
        if (!ReadLine(line)) continue;
        if (owner) owner->Trace("RX: %s", KevaBytes(line).c_str());
        // ACK is looked for first, so a line holding both words counts as success. Unlike in
        // Query, ERROR may stand anywhere in the line.
        if (KevaContains(line, "ACK")) return 1;
        if (KevaContains(line, "ERROR")) return 0;
        window.Restart();
    }
    if (owner) owner->Trace("TIMEOUT");
    return 0;
}

// Replies already queued are deleted here because the link owns them; then the port is read until
// ms has passed. The time is checked between lines, so the last read can run past it.
void CKEVAInterface::Drain(CKEVAR47* owner, std::uint32_t ms) {
    while (auto* record = static_cast<CKEVACommand*>(m_replies.RemoveHead())) delete record;
    CQMTimer window;
    CQMString line;
    while (PortOpen() && window.Elapsed() < ms)
        if (ReadLine(line) && owner) owner->Trace("RX: %s", KevaBytes(line).c_str());
}

int CKEVAInterface::WaitForText(const CQMString& text) {
    const std::string wanted = KevaBytes(text);
    if (!PortOpen() || wanted.empty()) return 0;
    std::string tail;
    for (;;) {
        std::uint8_t byte = 0;
        if (!ReadByte(&byte, kByteTimeoutMs)) return 0;
        tail.push_back(static_cast<char>(byte));
        // Keeps just the last wanted.size() bytes, so a match can start at any byte: waiting for
        // "AB", the input "AAB" gives "A", "AA", then "AB".
        if (tail.size() > wanted.size()) tail.erase(0, 1);
        if (tail == wanted) return 1;
    }
}

int CKEVAInterface::SendReadBlock(CKEVAR47* owner, const CQMString& text, const CQMString& waitText,
                                  std::uint8_t* buffer, int count, std::uint32_t timeoutMs) {
    SendNow(owner, text, 1);
    CQMTimer window;
    while (PortOpen() && window.Elapsed() < timeoutMs) {
        // Each retry starts with an empty tail, so a text split by a 500 ms pause is not
        // recognised. The block read gets the full timeoutMs again, whatever the wait used up.
        if (!WaitForText(waitText)) continue;
        return Read(buffer, count, timeoutMs) == count ? 1 : 0;
    }
    if (owner) owner->Trace("TIMEOUT");
    return 0;
}

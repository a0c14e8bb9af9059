// Cutting the bus's byte stream into frames: text lines ending in CR, zone-status reports of a
// fixed length whose raw bytes may hold CR and NUL, and R39 memory dumps.
#include <algorithm>
#include <cstring>

#include "drivers/kevadrv/kevacommand.h"
#include "drivers/kevadrv/kevai.h"
#include "drivers/kevadrv/kevak917.h"
#include "drivers/kevadrv/kevatext.h"
#include "varkel/system/system.h"

namespace {

constexpr int kDevicePrefixLength = 5;  // "&R47,"

bool StartsWith(const std::uint8_t* buffer, int length, const char* text) {
    const int n = static_cast<int>(std::strlen(text));
    return length >= n && std::memcmp(buffer, text, static_cast<std::size_t>(n)) == 0;
}

// "&R39,DUMP,n," or "&R47,QRY,n," with a chassis digit 1 to 4 where the n stands.
bool StartsWithChassis(const std::uint8_t* buffer, int length, const char* head) {
    const int n = static_cast<int>(std::strlen(head));
    return StartsWith(buffer, length, head) && length >= n + 2 && buffer[n] >= '1' && buffer[n] <= '4' &&
           buffer[n + 1] == ',';
}

CKEVACommand* Record(const CQMString& text) { return new CKEVACommand(text, 1, 0); }

// Where the next frame starts inside a zone-status frame that was cut short, or 0. Frames the
// bus carries start "&R" or "&K"; the raw records never hold those two bytes (an "&" there is a
// source byte or a volume step, and what follows it is a mode byte or a tone byte).
int NextFrameStart(const std::uint8_t* buffer, int length) {
    for (int i = 1; i + 1 < length; ++i)
        if (buffer[i] == '&' && (buffer[i + 1] == 'R' || buffer[i + 1] == 'K')) return i;
    return 0;
}

}  // namespace

int CKEVAInterface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (m_bDiscardInput.exchange(false)) m_receive.fill = 0;
    m_receive.fill = ProcessFrames(bytes, n, m_receive, m_replies);
    return 1;
}

int CKEVAInterface::ProcessPeerSendData(const std::uint8_t* bytes, int n) {
    m_peer.fill = ProcessFrames(bytes, n, m_peer, m_peers);
    return m_peer.fill;
}

int CKEVAInterface::ProcessFrames(const std::uint8_t* bytes, int n, CFrameBuffer& buffer, CTSObList& list) {
    if (n < 0 || buffer.fill < 0 || (n > 0 && !bytes)) return 0;
    // Nothing sensible fills the buffer: drop it all and start again.
    if (buffer.fill + n >= kBufferSize) return 0;
    if (n > 0) std::memcpy(buffer.bytes + buffer.fill, bytes, static_cast<std::size_t>(n));
    int fill = buffer.fill + n;
    int start = 0;
    for (;;) {
        while (start < fill && buffer.bytes[start] != '&') ++start;
        if (fill - start <= 5) break;
        const int consumed = ParseFrame(buffer.bytes + start, fill - start, list);
        if (consumed <= 0) break;
        start += consumed < fill - start ? consumed : fill - start;
    }
    std::memmove(buffer.bytes, buffer.bytes + start, static_cast<std::size_t>(fill - start));
    return fill - start;
}

int CKEVAInterface::ParseFrame(const std::uint8_t* buffer, int length, CTSObList& list) {
    if (length >= 10 && StartsWithChassis(buffer, length, "&R39,DUMP,")) return ParseDump(buffer, length, list);

    if (length > 10) {
        int frameLength = 0;
        if (StartsWithChassis(buffer, length, "&R39,QRY,")) frameLength = 48;
        if (StartsWithChassis(buffer, length, "&R47,QRY,")) frameLength = 60;
        if (frameLength) {
            // A frame cut short is dropped; cutting goes on at the frame that follows it.
            if (const int next = NextFrameStart(buffer, std::min(length, frameLength))) return next;
            if (length < frameLength) return 0;
            // Taken by length: the raw records may hold CR bytes.
            list.AddTail(Record(KevaText(buffer + kDevicePrefixLength, frameLength - kDevicePrefixLength - 1)));
            return frameLength;
        }
    }

    const void* cr = length > 1 ? std::memchr(buffer + 1, '\r', static_cast<std::size_t>(length - 1)) : nullptr;
    if (!cr) return 0;
    const int end = static_cast<int>(static_cast<const std::uint8_t*>(cr) - buffer);
    const int frameLength = end + 1;
    if (buffer[1] == 'R') {
        if (end >= kDevicePrefixLength + 1)
            list.AddTail(Record(KevaText(buffer + kDevicePrefixLength, end - kDevicePrefixLength)));
    } else if (buffer[1] == 'K' && frameLength > 2 && buffer[2] >= '0' && buffer[2] <= '9') {
        DispatchSwitcherFrame(buffer, frameLength);
    }
    return frameLength;
}

// The dump of one chassis' memory arrives in pieces; the configuration client sees the progress.
int CKEVAInterface::ParseDump(const std::uint8_t* buffer, int length, CTSObList& list) {
    CSystem* system = CSystem::Instance();
    if (length < kDumpFrameLength) {
        if (system) system->BroadcastConfigUpdate(length * 100 / kDumpFrameLength, "Reading", 1);
        return 0;
    }
    list.AddTail(new CKEVACommand(buffer, kDumpFrameLength, 1, 0));
    if (system) system->BroadcastConfigUpdate(0, CQMString(CQMSTRING_CHAR), 5);
    return kDumpFrameLength;
}

// Switcher lines go to every switcher at once, on the comm thread, and end the reply wait.
void CKEVAInterface::DispatchSwitcherFrame(const std::uint8_t* frame, int length) {
    const CQMString text = KevaText(frame, length);
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* switcher = dynamic_cast<CK917*>(Client(i))) switcher->ProcessFrame(text);
    ClearReplyWait();
}

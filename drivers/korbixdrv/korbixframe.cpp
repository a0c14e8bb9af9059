#include "drivers/korbixdrv/korbixframe.h"

#include <cstring>

#include "drivers/korbixdrv/korbixmsg.h"

namespace KorbixFrame {

namespace {

void PushEscaped(std::vector<std::uint8_t>& out, std::uint8_t byte) {
    if (byte == kStart) {
        out.push_back(kEscape);
        out.push_back(kEscapedStart);
    } else {
        if (byte == kEscape) out.push_back(kEscape);
        out.push_back(byte);
    }
}

}  // namespace

std::vector<std::uint8_t> Encode(const CKorbixMsg& message) {
    std::vector<std::uint8_t> frame{kStart};
    std::uint8_t sum = 0;
    auto push = [&](std::uint8_t byte) {
        sum = static_cast<std::uint8_t>(sum + byte);
        PushEscaped(frame, byte);
    };
    push(message.Type());
    for (int i = 0; i < message.Count(); ++i) push(message.Bytes()[i]);
    if (const CKorbixBytes* extra = message.Extra())
        for (int i = 0; i < extra->Length(); ++i) push(extra->Data()[i]);
    PushEscaped(frame, static_cast<std::uint8_t>(-sum));
    return frame;
}

std::vector<std::uint8_t> Escape(const std::uint8_t* bytes, int n) {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n; ++i) PushEscaped(out, bytes[i]);
    return out;
}

}  // namespace KorbixFrame

bool CKorbixFrameReceiver::Decode(int* at, std::uint8_t* byte) const {
    if (*at >= m_nHeld) return false;
    const std::uint8_t first = m_buffer[(*at)++];
    if (first != KorbixFrame::kEscape) {
        *byte = first;
        return true;
    }
    if (*at >= m_nHeld) return false;
    const std::uint8_t second = m_buffer[(*at)++];
    *byte = second == KorbixFrame::kEscapedStart ? KorbixFrame::kStart : second;
    return true;
}

void CKorbixFrameReceiver::Drop(int n) {
    std::memmove(m_buffer, m_buffer + n, static_cast<std::size_t>(m_nHeld - n));
    m_nHeld -= n;
}

void CKorbixFrameReceiver::Take(const std::uint8_t* bytes, int n, const Sink& sink) {
    if (n <= 0) return;
    if (m_nHeld + n > kCapacity) {
        m_nHeld = 0;
        return;
    }
    std::memcpy(m_buffer + m_nHeld, bytes, static_cast<std::size_t>(n));
    m_nHeld += n;
    bool skipped = false;
    for (;;) {
        int start = 0;
        while (start < m_nHeld && m_buffer[start] != KorbixFrame::kStart) ++start;
        Drop(start);
        if (m_nHeld < 4) return;
        // The type and the count are escaped like the payload: a frame whose type or count is
        // the escape byte decodes like any other.
        int at = 1;
        std::uint8_t type = 0, count = 0;
        if (!Decode(&at, &type) || !Decode(&at, &count)) return;
        if (count >= KorbixFrame::kDamagedCount && !skipped) {
            // Damaged: on to the next start byte, whose frame is taken as it stands.
            int next = 1;
            while (next < m_nHeld && m_buffer[next] != KorbixFrame::kStart) ++next;
            Drop(next);
            skipped = true;
            continue;
        }
        skipped = false;
        auto message = std::make_unique<CKorbixMsg>(type);
        std::uint8_t sum = static_cast<std::uint8_t>(type + count);
        bool cut = false;
        for (int i = 0; i < count && !cut; ++i) {
            // A start byte never stands inside a frame (it goes escaped): the frame was cut off,
            // as when a procedure read the rest of it, and the next one starts here.
            if (at < m_nHeld && m_buffer[at] == KorbixFrame::kStart) {
                cut = true;
                break;
            }
            std::uint8_t byte = 0;
            if (!Decode(&at, &byte)) return;
            sum = static_cast<std::uint8_t>(sum + byte);
            message->Append(&byte, 1);
        }
        if (cut) {
            Drop(at);
            continue;
        }
        message->SetLengthByte(static_cast<std::uint8_t>(count + 1));
        Drop(at);
        if (sum == 0) sink(std::move(message));
    }
}

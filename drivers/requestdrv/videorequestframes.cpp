/*
 * Builds the frames sent to the server and cuts the received byte stream back into frames.
 * Outgoing frames are filled in by the constructors, where a length of 0 marks an empty one.
 * Incoming bytes go through FreeSpace, Added and Parse in that order, and FrameText then takes the
 * text out of a whole frame.
 */
#include "drivers/requestdrv/videorequestframes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint8_t kMark0 = 0xFC;
constexpr std::uint8_t kMark1 = 0xA0;
constexpr int kLengthAt = 6;

// Needs at least 8 bytes in the frame; length bytes 0x01 0x02 mean 258.
int PayloadLength(const std::uint8_t* frame) { return frame[kLengthAt] << 8 | frame[kLengthAt + 1]; }

}  // namespace

CVideoRequestCommand::CVideoRequestCommand(int unit, int kind, int value, int key, const std::uint8_t extra[4]) {
    bytes[0] = kMark0;
    bytes[1] = kMark1;
    bytes[2] = static_cast<std::uint8_t>(unit);
    bytes[3] = static_cast<std::uint8_t>(kind);
    bytes[9] = static_cast<std::uint8_t>(value);
    bytes[10] = 0xFF;
    bytes[11] = static_cast<std::uint8_t>(key);
    int payload = 0;
    switch (kind) {
        case 1: payload = 4; break;
        case 2:
            bytes[12] = extra ? extra[0] : 0;
            payload = 5;
            break;
        case 3:
            for (int i = 0; i < 4; ++i) bytes[12 + i] = extra ? extra[i] : 0;
            payload = 8;
            break;
        // The bytes above are already filled in, but the length stays 0.
        default: return;
    }
    bytes[7] = static_cast<std::uint8_t>(payload);
    length = CVideoRequestBuffer::kHeader + payload;
}

CVideoRequestCommand::CVideoRequestCommand(int start) {
    if (start != kStartUnit) return;
    static constexpr std::uint8_t kStart[] = {0xFC, 0xA0, 0x05, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x06, 0x00};
    std::memcpy(bytes, kStart, sizeof kStart);
    length = static_cast<int>(sizeof kStart);
}

CVideoRequestCommand CVideoRequestCommand::Key(int key) { return CVideoRequestCommand(kKeyUnit, kKey, 0xFF, key, nullptr); }

CVideoRequestCommand CVideoRequestCommand::Digit(int digit) {
    // The digit travels in the last extra byte, at offset 15 of a 17-byte frame.
    const std::uint8_t extra[4] = {0, 0, 0, static_cast<std::uint8_t>(digit)};
    return CVideoRequestCommand(kKeyUnit, kDigit, 0xFF, 0x13, extra);
}

void FrameText(const std::uint8_t* frame, int length, char* text, int capacity) {
    // The text is left as it was, not even ended, so the caller must have cleared it beforehand.
    if (!frame || !text || capacity < 1 || length < CVideoRequestBuffer::kHeader) return;
    const int payload = std::min(PayloadLength(frame), length - CVideoRequestBuffer::kHeader);
    int n = 0;
    // Zero bytes are skipped rather than ending the text; a capacity of 32 keeps at most 31
    // characters.
    for (int i = 0; i < payload && n < capacity - 1; ++i) {
        const std::uint8_t c = frame[CVideoRequestBuffer::kHeader + i];
        if (c) text[n++] = static_cast<char>(c);
    }
    text[n] = '\0';
}

void CVideoRequestBuffer::Added(int n) { m_nCount = std::clamp(m_nCount + std::max(n, 0), 0, kSize); }

void CVideoRequestBuffer::Parse(const FrameSink& sink) {
    do {
        int mark = -1;
        for (int i = 0; i + 1 < m_nCount; ++i)
            if (m_buffer[i] == kMark0 && m_buffer[i + 1] == kMark1) {
                mark = i;
                break;
            }
        if (mark < 0) {
            m_nCount = 0;
            return;
        }
        m_nCount -= mark;
        std::memmove(m_buffer, m_buffer + mark, static_cast<std::size_t>(m_nCount));
        if (m_nCount < kHeader) return;
        const int frame = kHeader + PayloadLength(m_buffer);
        if (m_nCount < frame) return;
        // The sink gets a pointer into the buffer itself, and the bytes move right after the call,
        // so it must copy what it wants to keep.
        if (sink) sink(m_buffer, frame);
        m_nCount -= frame;
        std::memmove(m_buffer, m_buffer + frame, static_cast<std::size_t>(m_nCount));
    } while (m_nCount > kHeader - 1);
}

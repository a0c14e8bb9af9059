/*
 * Builds and reads the camera's messages as plain bytes, without sockets or state of its own.
 * Commands on the connection are assembled as a body and passed through Framed, which puts the
 * length in front; WholeMessage uses that length to find where a received message ends, and the
 * readers then take the fields out. The set-up datagrams carry no such prefix from Framed. Numbers
 * go high byte first, except in PictureHeader, whose bytes are for the decompressor.
 */
#include "drivers/veocamdrv/veomessages.h"

#include <cstring>

namespace veo {
namespace {

// High byte first: 1600 is 0x0640 and goes out as 06 40.
void Put16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, static_cast<int>(value >> 16));
    Put16(out, static_cast<int>(value & 0xFFFF));
}
int Get16(const std::uint8_t* p) { return p[0] << 8 | p[1]; }
std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(Get16(p)) << 16 | static_cast<std::uint32_t>(Get16(p + 2));
}
// Always writes exactly width bytes: a shorter text is filled up with zeros, and one of width or
// more is cut and has no zero after it.
void PutText(std::vector<std::uint8_t>& out, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

}  // namespace

// The length counts its own two bytes: the stop message has a body of two and goes out as 00 04 02
// and the counter.
std::vector<std::uint8_t> Framed(const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> out;
    Put16(out, static_cast<int>(body.size() + 2));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Both texts are cut to their 64 bytes, so the name never runs into the password.
std::vector<std::uint8_t> LoginMessage(const std::string& user, const std::string& password) {
    std::vector<std::uint8_t> body{0, 0};
    PutText(body, user, 64);
    PutText(body, password, 64);
    return Framed(body);
}

std::vector<std::uint8_t> StartMessage(int counter, int connection) {
    std::vector<std::uint8_t> body{1, static_cast<std::uint8_t>(counter), 0, 0};
    Put16(body, connection);
    body.insert(body.end(), {0, 0, 1});
    return Framed(body);
}

std::vector<std::uint8_t> StopMessage(int counter) { return Framed({2, static_cast<std::uint8_t>(counter)}); }

// The interval is in microseconds and takes four bytes: 100000 becomes 00 01 86 A0.
std::vector<std::uint8_t> SetModeMessage(int counter, int mode, std::uint32_t interval) {
    std::vector<std::uint8_t> body{20, static_cast<std::uint8_t>(counter), static_cast<std::uint8_t>(mode)};
    Put32(body, interval);
    return Framed(body);
}

std::vector<std::uint8_t> StepMessage(int counter, int step) {
    return Framed({21, static_cast<std::uint8_t>(counter), static_cast<std::uint8_t>(step)});
}

std::vector<std::uint8_t> ResetMessage(int counter) { return Framed({22, static_cast<std::uint8_t>(counter)}); }

// Gives the length of the first message, 0 when more bytes are needed and -1 when the length can't
// be right. With 00 04 02 received the result is 0; one byte more makes it 4. Lengths under 2 are
// refused because the prefix alone takes two bytes, so a caller can't be left advancing by
// nothing.
int WholeMessage(const std::uint8_t* bytes, int n) {
    if (n < 2) return 0;
    const int length = Get16(bytes);
    if (length < 2 || length > kMaxMessage) return -1;
    return n >= length ? length : 0;
}

// sized tells an answer of the expected length from any other, and ok tells whether the camera
// accepted. The fixed length also covers the direct reads below.
LoginAnswer ReadLoginAnswer(const std::uint8_t* message, int length) {
    LoginAnswer answer;
    if (length - 2 != kLoginAnswerData) return answer;
    const std::uint8_t* data = message + 2;
    answer.sized = true;
    answer.ok = data[0] == 4;
    if (!answer.ok) return answer;
    answer.connection = Get16(data + 7);
    const int n = data[18];
    // 49 modes of 12 bytes from data byte 19 would need 607 bytes: only those in the answer count.
    const int room = (kLoginAnswerData - 19) / 12;
    // A count outside the limits leaves the mode list empty although ok stays true, so a caller
    // has to check the list as well.
    if (n < 1 || n > kMaxModes || n > room) return answer;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* entry = data + 19 + 12 * i;
        answer.modes.push_back({i, Get16(entry), Get16(entry + 2), Get32(entry + 4), Get32(entry + 8), 0});
    }
    return answer;
}

// Connection and mode are filled in even when ok is false; only a wrong length leaves them at
// their defaults.
SetModeAnswer ReadSetModeAnswer(const std::uint8_t* message, int length) {
    SetModeAnswer answer;
    if (length - 2 != kSetModeAnswerData) return answer;
    const std::uint8_t* data = message + 2;
    answer.sized = true;
    answer.ok = data[0] == 4;
    answer.connection = Get16(data + 4);
    answer.mode = data[6];
    return answer;
}

// Sorts a message by the code after its length. The data pointer leads into the caller's buffer,
// so the result is good only as long as that buffer is unchanged. A message too short for its
// code's fixed part keeps the default kind, and so bytes is never negative.
StreamMessage ReadStreamMessage(const std::uint8_t* message, int length) {
    StreamMessage m;
    if (length < 3) return m;
    m.code = message[2];
    switch (m.code) {
        case 0:
            if (length < kPictureStartData) return m;
            m.kind = StreamMessage::kPictureStart;
            m.picture = Get16(message + 3);
            m.height = Get16(message + 22);
            m.width = Get16(message + 24);
            m.data = message + kPictureStartData;
            m.bytes = length - kPictureStartData;
            return m;
        // Both codes carry the same fields and give the same kind; m.code still tells them apart.
        case 1:
        case 2:
            if (length < kContinuationData) return m;
            m.kind = StreamMessage::kContinuation;
            m.picture = Get16(message + 3);
            m.data = message + kContinuationData;
            m.bytes = length - kContinuationData;
            return m;
        case 3:
            if (length < kAudioData) return m;
            m.kind = StreamMessage::kAudio;
            m.data = message + kAudioData;
            m.bytes = length - kAudioData;
            return m;
        case 4: m.kind = StreamMessage::kStepDone; return m;
        case 5: m.kind = StreamMessage::kIgnored; return m;
        default: m.kind = StreamMessage::kUnexpected; return m;
    }
}

// Makes the 22 bytes in front of a picture's data. Width and height take four bytes each, low byte
// first, so 640 becomes 80 02 00 00; Decode reads them back from there and passes on what follows
// the first eight.
std::vector<std::uint8_t> PictureHeader(int width, int height, int bytes) {
    std::vector<std::uint8_t> header;
    for (const std::uint32_t value : {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)})
        for (int shift = 0; shift < 32; shift += 8) header.push_back(static_cast<std::uint8_t>(value >> shift));
    header.push_back(static_cast<std::uint8_t>(bytes));
    header.push_back(static_cast<std::uint8_t>(bytes >> 8));
    header.insert(header.end(), {0x00, 0x00, 0x00, 0x1B, 0x00, 0x00, 0xAC, 0x03, 0x00, 0x03, 0x0A, 0x00});
    return header;
}

std::vector<std::uint8_t> SearchDatagram() { return {0x00, 0x0C, 0x03, 0x00, 0x63, 0x04, 0x11, 0x43, 0x15, 0x55, 0x30, 0x00}; }

SearchAnswer ReadSearchAnswer(const std::uint8_t* bytes, int n) {
    SearchAnswer answer;
    // The last field read, the port, ends at byte 37, so this one check covers all the reads
    // below.
    constexpr int kFields = 37;
    if (n < kFields || bytes[1] != 0x67) return answer;
    answer.ok = true;
    std::memcpy(answer.mac.data(), bytes + 12, answer.mac.size());
    // The address is copied as it lies in the datagram, without changing its byte order.
    // SetUpDatagram copies addresses out the same way, so one read here can be sent back
    // unchanged.
    std::memcpy(&answer.address, bytes + 23, 4);
    answer.port = Get16(bytes + 35);
    return answer;
}

std::vector<std::uint8_t> SetUpDatagram(const MAC& mac, std::uint32_t address, std::uint32_t mask, int port,
                                        const std::string& user, const std::string& password) {
    std::vector<std::uint8_t> out{0x00, 0xA2, 0x04, 0x01, 0x19, 0x73, 0x07, 0x29, 0x14, 0x25, 0x25, 0x00};
    out.insert(out.end(), mac.begin(), mac.end());
    // Address and mask must already be in network order in memory, since their bytes are copied as
    // they are; the port is an ordinary number that Put16 turns round.
    for (const std::uint32_t value : {address, mask}) {
        std::uint8_t bytes[4];
        std::memcpy(bytes, &value, 4);
        out.insert(out.end(), bytes, bytes + 4);
    }
    out.insert(out.end(), 4, 0);
    Put16(out, port);
    out.insert(out.end(), {0x00, 0x50});
    // Name and password fill fixed fields of 64 bytes, so the datagram has the same size whatever
    // their lengths.
    PutText(out, user, 64);
    PutText(out, password, 64);
    return out;
}

}  // namespace veo

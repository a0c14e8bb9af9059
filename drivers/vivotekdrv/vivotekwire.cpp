#include "drivers/vivotekdrv/vivotekwire.h"

#include <cstring>

#include "common/base64.h"
#include "varkel/links/httpbuffer.h"
#include "varkel/runtime/assertwrap.h"

namespace vivotek {
namespace {

constexpr int kLengthBytes = 2;
// Bytes 0-3 the frame length, 19 the extension in words, 20 the motion; the picture after them.
constexpr int kFrameLengthBytes = 4;
constexpr int kExtensionAt = 19;
constexpr int kMotionAt = 20;
constexpr int kPictureAt = 20;

int Read16(const std::uint8_t* at) { return (at[0] << 8) | at[1]; }
std::uint32_t Read32(const std::uint8_t* at) {
    return (static_cast<std::uint32_t>(at[0]) << 24) | (static_cast<std::uint32_t>(at[1]) << 16) |
           (static_cast<std::uint32_t>(at[2]) << 8) | at[3];
}

}  // namespace

std::string ControlText(const std::string& command, int session, int sequence, const std::string& parameters) {
    std::string text = command + " VCM/1.0\r\n";
    if (session >= 0) text += "Session: " + std::to_string(session) + "\r\n";
    if (session >= 0 || sequence >= 0) text += "CSeq: " + std::to_string(sequence) + "\r\n";
    return text + parameters + "\r\n\r\n";
}

std::string EncodeControl(const std::string& plain) {
    const std::string encoded = Base64(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size());
    std::string message;
    message += static_cast<char>((encoded.size() >> 8) & 0xFF);
    message += static_cast<char>(encoded.size() & 0xFF);
    return message + encoded;
}

int ReadControlMessage(const std::uint8_t* data, int n, int capacity, std::string* text) {
    if (n < kLengthBytes) return 0;
    const int whole = kLengthBytes + Read16(data);
    if (whole > capacity) return -1;
    if (n < whole) return 0;
    text->assign(reinterpret_cast<const char*>(data + kLengthBytes), static_cast<std::size_t>(whole - kLengthBytes));
    return whole;
}

bool CFrameJoiner::Join(CHTTPBuffer& video, const char* source, const Take& take) {
    while (video.NBytes() >= kPacketHeader) {
        const int packet = Read16(video.Data());
        if (packet < kPacketHeader) {
            AssertWrap(source, __LINE__);
            return false;
        }
        if (video.NBytes() < packet) return true;
        const int payload = packet - kPacketHeader;
        if (payload > kFrameBytes - m_nBytes) {
            AssertWrap(source, __LINE__);
            return false;
        }
        std::memcpy(m_frame.data() + m_nBytes, video.Data() + kPacketHeader, static_cast<std::size_t>(payload));
        m_nBytes += payload;
        video.RemoveData(packet);
        if (!TakeFrames(source, packet, take)) return false;
    }
    return true;
}

bool CFrameJoiner::TakeFrames(const char* source, int packet, const Take& take) {
    while (m_nBytes >= kFrameLengthBytes) {
        const std::uint32_t length = Read32(m_frame.data());
        if (length > static_cast<std::uint32_t>(kFrameBytes - kFrameLengthBytes)) {
            AssertWrap(source, __LINE__);
            return false;
        }
        const int whole = static_cast<int>(length) + kFrameLengthBytes;
        if (m_nBytes < whole) return true;
        const int extension = m_frame[kExtensionAt] * 4;
        const int picture = static_cast<int>(length) - extension - 16;
        if (whole <= kMotionAt || picture < 0) {
            AssertWrap(source, __LINE__);
            return false;
        }
        take(m_frame.data() + kPictureAt + extension, picture, (m_frame[kMotionAt] & 0x3F) * 2, packet);
        m_nBytes -= whole;
        std::memmove(m_frame.data(), m_frame.data() + whole, static_cast<std::size_t>(m_nBytes));
    }
    return true;
}

}  // namespace vivotek

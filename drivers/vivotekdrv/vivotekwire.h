#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CHTTPBuffer;

// The PZ6112's tunnel on the wire. Control messages go both ways as a 2-byte big-endian length
// and the text: Base64 of the plain message towards the camera, plain text from it. Pictures
// come on the video connection in packets (a 2-byte big-endian length that counts the packet's
// 5 header bytes, then the payload) whose payloads join into frames: a 4-byte big-endian length
// T, a header whose byte 19 gives the extension in 4-byte words and whose byte 20 the motion, and
// the JPEG picture, T + 4 bytes in all.
namespace vivotek {

constexpr int kControlBytes = 1024;
constexpr int kFrameBytes = 150000;
constexpr int kPacketHeader = 5;

// The plain message of a command with the session and sequence numbers it goes with (-1: left out).
std::string ControlText(const std::string& command, int session, int sequence, const std::string& parameters);
// The message as it goes to the camera: its length and its Base64.
std::string EncodeControl(const std::string& plain);

// The first whole message held: its bytes with the length (its text in *text); 0 while it is not
// all there; -1 when it can never fit into the control buffer's capacity.
int ReadControlMessage(const std::uint8_t* data, int n, int capacity, std::string* text);

// The frames of the video connection as its packets bring them.
class CFrameJoiner {
public:
    // A whole picture: its bytes, its motion level and the length of the packet that completed it.
    using Take = std::function<void(const std::uint8_t* picture, int length, int motion, int packet)>;

    CFrameJoiner() : m_frame(kFrameBytes) {}
    // A new stream: nothing assembled.
    void Reset() { m_nBytes = 0; }
    int NAssembled() const { return m_nBytes; }
    // Takes every whole packet out of the video buffer, joins the payloads and hands each whole
    // frame's picture to take. False when the stream is broken (a packet shorter than its header,
    // a frame or packet that cannot fit, a picture outside its frame), reported as an assertion
    // with the source name; the caller then drops the stream.
    bool Join(CHTTPBuffer& video, const char* source, const Take& take);

private:
    // The frame at the front, when it is whole: handed on and removed. False when it is broken.
    bool TakeFrames(const char* source, int packet, const Take& take);

    std::vector<std::uint8_t> m_frame;
    int m_nBytes = 0;
};

}  // namespace vivotek

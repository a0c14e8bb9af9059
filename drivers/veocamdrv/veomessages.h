#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The Veo Observer's messages on its TCP connection: a 16-bit big-endian length that counts the
// whole message, then the message bytes. Byte 0 of a message to the camera is its code, byte 1
// its sequence byte.
namespace veo {

constexpr int kMaxMessage = 100000;
constexpr int kMaxSend = 498;
constexpr int kLoginAnswerData = 139;
constexpr int kSetModeAnswerData = 11;
constexpr int kShortAnswer = 4;
constexpr int kMaxModes = 49;
constexpr int kPictureStartData = 26;
constexpr int kContinuationData = 8;
constexpr int kAudioData = 12;
constexpr int kPictureHeader = 22;

// Step codes of the pan/tilt message.
constexpr int kPanLeft = 4, kPanRight = 6, kTiltUp = 0, kTiltDown = 2;

struct Mode {
    int number = 0;
    int dx = 0, dy = 0;
    std::uint32_t dwMax = 0, dwMin = 0;
    std::uint32_t target = 0;
};

std::vector<std::uint8_t> Framed(const std::vector<std::uint8_t>& body);
std::vector<std::uint8_t> LoginMessage(const std::string& user, const std::string& password);
std::vector<std::uint8_t> StartMessage(int counter, int connection);
std::vector<std::uint8_t> StopMessage(int counter);
std::vector<std::uint8_t> SetModeMessage(int counter, int mode, std::uint32_t interval);
std::vector<std::uint8_t> StepMessage(int counter, int step);
std::vector<std::uint8_t> ResetMessage(int counter);

// The length of the whole message at the start of bytes once all of it is there; 0 while it is
// not; -1 for a length that no message has (below 2 or above kMaxMessage).
int WholeMessage(const std::uint8_t* bytes, int n);

struct LoginAnswer {
    bool sized = false;  // 139 data bytes
    bool ok = false;     // status 4
    int connection = 0;
    std::vector<Mode> modes;  // empty unless 1 to 49
};
// A whole message, its length bytes included.
LoginAnswer ReadLoginAnswer(const std::uint8_t* message, int length);

struct SetModeAnswer {
    bool sized = false;
    bool ok = false;
    int connection = 0;
    int mode = 0;
};
SetModeAnswer ReadSetModeAnswer(const std::uint8_t* message, int length);

// A stream message by its byte 2, with the bytes it carries inside the message.
struct StreamMessage {
    enum Kind { kPictureStart, kContinuation, kAudio, kStepDone, kIgnored, kUnexpected, kTooShort } kind = kTooShort;
    int code = -1;
    int picture = 0;
    int width = 0, height = 0;
    const std::uint8_t* data = nullptr;
    int bytes = 0;
};
StreamMessage ReadStreamMessage(const std::uint8_t* message, int length);

// The 22-byte header before an assembled picture's compressed bytes.
std::vector<std::uint8_t> PictureHeader(int width, int height, int bytes);

// The camera's UDP set-up protocol: a search broadcast that each camera answers with its MAC,
// address and port, and an address set-up that gives the camera of a MAC its address, mask,
// port and login. Addresses are in network order, as a SocketAddress holds them.
constexpr int kSearchAnswerMax = 103;
constexpr int kSetUpAnswer = 18;
using MAC = std::array<std::uint8_t, 6>;

std::vector<std::uint8_t> SearchDatagram();
struct SearchAnswer {
    bool ok = false;  // byte 1 is 0x67 and every field is there
    MAC mac{};
    std::uint32_t address = 0;
    int port = 0;
};
SearchAnswer ReadSearchAnswer(const std::uint8_t* bytes, int n);
std::vector<std::uint8_t> SetUpDatagram(const MAC& mac, std::uint32_t address, std::uint32_t mask, int port,
                                        const std::string& user, const std::string& password);

}  // namespace veo

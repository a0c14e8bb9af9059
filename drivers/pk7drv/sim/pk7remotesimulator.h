#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/socket.h"

namespace qmtest {

// The datagrams that reach a socket: waits (real time, bounded) until count of them came, then
// takes whatever else is waiting.
std::vector<std::string> ReceiveDatagrams(platform::SocketHandle socket, int count, int waitMs = 2000);

// A handheld remote's end of its UDP link, on a loopback socket. Every frame is "$", then escaped
// (1B as 1B 1B, "$" as 1B 30, 7E as 1B 31) the stream id, the sequence number, the payload length
// (low byte first), the payload and a checksum making the 8-bit sum of those unescaped bytes 0;
// "$" 7E alone is the radio's keep-alive.
//   controller's streams (0-127)  an empty frame numbered 0 opens the stream: answered 1, and
//                                 data frames are taken from 1 on (after 255 comes 1); each data
//                                 frame is answered with the number expected next, whether it was
//                                 taken or was a repeat. A stream the remote does not know (never
//                                 opened, or forgotten) answers 0.
//   the remote's streams (128-255) opened with an empty frame numbered 0; the controller answers
//                                 1 and the remote's messages follow numbered 1, 2, ...; each
//                                 message is kept until the controller's answer passes it.
// Faults act on the datagrams the remote sends next, one each, in the order given.
// Nothing runs by itself: the test calls Take when the controller has sent.
class PK7RemoteSimulator {
public:
    struct Frame {
        std::uint8_t stream = 0;
        std::uint8_t sequence = 0;
        std::vector<std::uint8_t> payload;
        bool operator==(const Frame&) const = default;
    };
    enum class Fault {
        kDrop,      // never sent
        kRepeat,    // sent twice
        kHoldBack,  // sent after the datagram that follows it
        kSplit,     // sent as two datagrams, cut in the middle
        kDamage,    // its checksum one off
    };

    PK7RemoteSimulator();
    // A remote with a loopback address of its own, 127.0.0.host, as remotes on a network have.
    explicit PK7RemoteSimulator(std::uint8_t host);
    ~PK7RemoteSimulator();
    PK7RemoteSimulator(const PK7RemoteSimulator&) = delete;
    PK7RemoteSimulator& operator=(const PK7RemoteSimulator&) = delete;

    bool IsOpen() const { return m_socket != platform::kNoSocket; }
    const platform::SocketAddress& Address() const { return m_address; }
    void SetController(const platform::SocketAddress& controller) { m_controller = controller; }

    // Takes count datagrams of the controller (waiting for them), answering them.
    void Take(int count);

    void SendFrame(const Frame& frame);
    // Bytes as they stand, in one datagram (faults apply, but not damage).
    void SendRaw(const std::string& bytes);
    void SendKeepAlive() { SendRaw(std::string("$\x7E")); }
    // Opens one of the remote's streams (128-255).
    void OpenStream(std::uint8_t stream);
    // A message on an opened stream of the remote, numbered next.
    void SendMessage(std::uint8_t stream, const std::vector<std::uint8_t>& payload);
    // Sends again the oldest message the controller has not answered on that stream.
    void Resend(std::uint8_t stream);
    // Every message sent on the stream was answered.
    bool Answered(std::uint8_t stream) const {
        const auto waiting = m_unanswered.find(stream);
        return waiting == m_unanswered.end() || waiting->second.empty();
    }
    // The remote loses a stream of the controller: it answers 0 there until it is opened again.
    void Forget(std::uint8_t stream) { m_expected.erase(stream); }
    void AddFault(Fault fault) { m_faults.push_back(fault); }

    static std::string Encode(const Frame& frame, bool damaged = false);

    // The remote's messages, each on one of its opened streams: byte 0 the message, byte 1 a
    // spare, then its fields.
    enum Message : std::uint8_t {
        kPowerUp = 0, kWakeUp = 1, kSleep = 2, kTouchDown = 3, kTouchMove = 4, kTouchUp = 5, kButtonDown = 6,
        kButtonUp = 7, kDrawingShown = 8, kRequest = 9, kButtonKeepAlive = 10, kStatus = 11, kHashCheck = 12,
        kMeasureStart = 13, kMeasureStop = 14,
    };
    enum Request : std::uint8_t { kFirmware = 0, kConfigHash = 1, kResourceBlock = 2 };
    using Digest = std::array<std::uint8_t, 16>;
    static std::vector<std::uint8_t> Bare(Message message) { return {message, 0}; }
    // The firmware version a.b.c.d as four bytes, most significant first, in a message of 11.
    static std::vector<std::uint8_t> WakeUp(std::uint32_t version);
    // Raw units 0-62000 across and from the bottom up.
    static std::vector<std::uint8_t> Touch(Message message, int rawX, int rawY);
    static std::vector<std::uint8_t> Button(Message message, std::uint8_t key) { return {message, 0, key}; }
    static std::vector<std::uint8_t> DrawingShown(std::uint32_t number);
    // A stream of the controller's (1-127) for the answer; a resource block by its digest.
    static std::vector<std::uint8_t> Ask(std::uint8_t stream, Request kind, const Digest& digest = {});
    // The power bits (0: on battery, 2: charging) and the battery level.
    static std::vector<std::uint8_t> Status(std::uint8_t power, std::uint8_t level) { return {kStatus, 0, 0, 0, power, level}; }
    static std::vector<std::uint8_t> HashCheck(const Digest& hash);

    // A download of the controller's (its length as 32 bits, then that many bytes): the bytes
    // once whole, else false.
    bool Download(std::uint8_t stream, std::vector<std::uint8_t>& bytes) const;
    static Digest MD5(const std::vector<std::uint8_t>& bytes);

    // One drawing or control command of the command stream: an opcode, a length byte (255: a
    // 16-bit length follows) and that many body bytes.
    struct Command {
        std::uint8_t opcode = 0;
        std::vector<std::uint8_t> body;
        bool operator==(const Command&) const = default;
        // Little-endian fields of the body; 0 past its end.
        int U8(std::size_t at) const { return at < body.size() ? body[at] : 0; }
        int U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
        std::uint32_t U32(std::size_t at) const { return static_cast<std::uint32_t>(U16(at)) | static_cast<std::uint32_t>(U16(at + 2)) << 16; }
    };
    // The commands of one frame's payload, in order; false when the last one runs past the end
    // (a command cut between two frames).
    static bool DecodeCommands(const std::vector<std::uint8_t>& payload, std::vector<Command>& commands);

    // The commands of the command stream (0) as they were delivered; with reportDrawings set, the
    // remote reports each drawing's number back on that stream of its own, as it shows it.
    std::vector<Command> commands;
    std::uint8_t reportDrawings = 0;
    // Every frame the controller sent, in order.
    std::vector<Frame> frames;
    // What each of the controller's streams delivered, in order, without repeats.
    std::map<std::uint8_t, std::vector<std::uint8_t>> delivered;
    // The controller's answers on the remote's streams: stream, then the numbers in order.
    std::map<std::uint8_t, std::vector<std::uint8_t>> answers;
    bool answerOpens = true;
    bool answerData = true;
    int datagramsIn = 0;
    int datagramsOut = 0;

private:
    void Answer(const Frame& frame);
    void Emit(const std::string& datagram);
    void Put(const std::string& datagram);
    void TakeFrames(const std::string& datagram);
    void TakeCommands(const std::vector<std::uint8_t>& payload);

    platform::SocketHandle m_socket = platform::kNoSocket;
    platform::SocketAddress m_address;
    platform::SocketAddress m_controller;
    std::deque<Fault> m_faults;
    std::string m_heldBack;
    bool m_bHolding = false;
    // The next number expected on each known stream of the controller.
    std::map<std::uint8_t, std::uint8_t> m_expected;
    // The remote's own streams: the next number to give, and the messages not yet answered.
    std::map<std::uint8_t, std::uint8_t> m_nextOwn;
    std::map<std::uint8_t, std::deque<Frame>> m_unanswered;
};

}  // namespace qmtest

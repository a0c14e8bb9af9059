#pragma once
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
    // The remote loses a stream of the controller: it answers 0 there until it is opened again.
    void Forget(std::uint8_t stream) { m_expected.erase(stream); }
    void AddFault(Fault fault) { m_faults.push_back(fault); }

    static std::string Encode(const Frame& frame, bool damaged = false);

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

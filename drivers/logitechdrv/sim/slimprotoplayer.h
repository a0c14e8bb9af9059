// Simulated device: a network music player on SlimProto, at its own loopback address (127.0.0.2,
// .3, ...), its music server at 127.0.0.1. It looks for the server with a discovery datagram
// ("d": an 18-byte "D" reply with the server's name; "e": an "E" reply of tag-length-value
// items) sent to the server's port, and connects to the server's control port with a hello
// ("HELO", 4-byte big-endian length, then device id, firmware revision, MAC and, unless told
// otherwise, a 16-byte UUID). Player to server: 4-byte opcode, 4-byte big-endian body length,
// body ("IR  ": 4-byte time, format byte, bit count, 4-byte code; "STAT"; "BYE!"). Server to
// player: 2-byte big-endian length of opcode and body, 4-byte opcode, body. It keeps what the
// server tells it: "strm" (24-byte header: command, autostart, format, sample size, rate,
// channels, endianness, threshold, S/PDIF, transition period and type, flags, output threshold,
// reserved, 4-byte replay gain, 2-byte server port, 4-byte server address; then an HTTP request
// text), "audg" (two 32-bit levels, then a byte), "i2cc" (I2C bytes: "s" start, "w" and a byte,
// "p" stop, ">" a read-modify marker after the start whose frame takes one more byte after its
// stop), "setd", "aude", "grfb" (16-bit brightness), "visu", "vfdc" (a 194-byte text display
// packet whose pairs 02 are controller commands and 03 characters) and "grfe" (2-byte offset,
// transition, its parameter, then 1280 bytes: for each of 320 columns four bytes of 8 rows
// each, top row in the high bit). On "strm" "s" it opens the audio connection to the server's
// address at the header's port, sends its HTTP request, reads the response's header block and
// then the MP3 audio, which it decodes.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/socket.h"

namespace qmtest {

class PollingThread;

class SlimProtoPlayer {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 32;

    struct StreamCommand {
        char command = 0;
        std::array<std::uint8_t, 24> header{};
        std::string request;
    };
    struct Screen {
        std::string line1, line2;
    };
    using Picture = std::vector<bool>;  // kWidth x kHeight, rows top down

    // The player at 127.0.0.(2 + index), listening for the server's datagrams on playerPort, its
    // server at 127.0.0.1 on serverPort.
    SlimProtoPlayer(int index, std::uint16_t serverPort, std::uint16_t playerPort, std::uint8_t deviceId, const std::array<std::uint8_t, 6>& mac);
    ~SlimProtoPlayer();
    SlimProtoPlayer(const SlimProtoPlayer&) = delete;
    SlimProtoPlayer& operator=(const SlimProtoPlayer&) = delete;
    bool IsOpen() const;
    std::string Address() const;

    // How it behaves (set any time).
    std::atomic<bool> withUUID{true};          // the hello carries a UUID
    std::atomic<bool> helloInPieces{false};    // the hello goes out in three segments
    std::atomic<bool> requestInPieces{false};  // the HTTP request goes out in two segments
    std::atomic<bool> readAudio{true};         // reads its audio connection (false: it fills)
    std::atomic<bool> openAudio{true};         // opens the audio connection on "strm" "s"
    std::atomic<bool> answerPrompts{true};     // connects when the server prompts it
    // A direct stream ("strm" with autostart "3") is fetched from the media host the message
    // names, on this port in place of its port 80 (which a test cannot listen on); 0: as named.
    std::atomic<std::uint16_t> directPort{0};

    // Discovery: the reply to "d" or "e" (empty when none came within ms of real time).
    std::string Discover(char kind, int ms = 2000);
    // Connects to the control port and says hello; false when the connection failed.
    bool Connect(std::uint8_t revision = 3);
    // Connects and says nothing.
    bool ConnectSilently();
    void SendInfrared(std::uint32_t code);
    void SendStatus(const std::string& event);
    // A status with its event code ("STMs" started, "STMt" timer, "STMd" decoder done) and the
    // seconds played.
    void SendStatus(const std::string& event, std::uint32_t elapsedSeconds);
    void SendBye();
    void SendMessage(const char* opcode, const std::vector<std::uint8_t>& body);
    void SendRaw(const std::vector<std::uint8_t>& bytes);
    void DropControl();
    void DropStream();
    void SendDatagram(const std::vector<std::uint8_t>& bytes);

    // What it was told.
    bool IsConnected();
    bool ControlClosedByServer();
    std::vector<StreamCommand> StreamCommands();
    std::string StreamLetters();
    std::vector<std::vector<std::uint8_t>> Messages(const std::string& opcode);
    int Count(const std::string& opcode);
    // The last "audg" level; -1 when none came.
    int GainLevel();
    // The decoder's last writes: "E0:0354", "6C:0010" and the register writes "R:e6".
    bool DecoderValue(const std::string& name, std::uint32_t* value);
    int LastBrightness();
    Screen TextScreen();
    Picture LastPicture();
    int Pictures();
    int Prompts();
    // The audio connection: the response's header block, the MP3 bytes and what they decode to.
    bool Streaming();
    std::string ResponseHeader();
    // Direct streams opened and the "RESP" reports sent for them.
    int DirectStreams();
    long AudioBytes();
    long DecodedSamples();
    int StreamConnections();

private:
    struct Decoder;
    void Serve();
    void ServeControl();
    void ServeStream();
    void ServeDatagrams();
    void Take(const std::string& opcode, const std::vector<std::uint8_t>& body);
    void TakeI2C(const std::vector<std::uint8_t>& body);
    void TakeDisplay(const std::vector<std::uint8_t>& body);
    void TakePicture(const std::vector<std::uint8_t>& body);
    void OpenStream(const StreamCommand& command);
    void SendAll(platform::SocketHandle socket, const std::string& bytes);
    bool OpenControl();
    std::string Hello(std::uint8_t revision) const;

    std::uint16_t m_nServerPort;
    std::uint16_t m_nPlayerPort;
    std::uint8_t m_nDeviceId;
    std::array<std::uint8_t, 6> m_mac;
    int m_nIndex;
    platform::SocketHandle m_datagrams = platform::kNoSocket;

    // The test's thread and the serving thread (answering a prompt) both connect: one at a time.
    std::mutex m_connectMutex;
    std::mutex m_mutex;
    platform::SocketHandle m_control = platform::kNoSocket;
    platform::SocketHandle m_stream = platform::kNoSocket;
    bool m_bClosedByServer = false;
    bool m_bDirect = false;
    int m_nDirectStreams = 0;
    // A direct stream's response header, reported from the serving loop.
    std::string m_directResponse;
    std::string m_controlBytes;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> m_messages;
    std::vector<StreamCommand> m_streams;
    std::map<std::string, std::uint32_t> m_decoder;
    Screen m_screen;
    Picture m_picture;
    int m_nPictures = 0;
    int m_nPrompts = 0;
    bool m_bDiscovering = false;  // a "D" now answers the player's own "d"
    std::vector<std::string> m_replies;
    std::string m_response;
    bool m_bHeaderDone = false;
    long m_nAudioBytes = 0;
    int m_nStreamConnections = 0;
    std::unique_ptr<Decoder> m_pDecoder;
    std::unique_ptr<PollingThread> m_thread;
};

}  // namespace qmtest

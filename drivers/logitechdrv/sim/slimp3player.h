// Simulated device: a SliMP3 network MP3 player on UDP (port 3483 on the real network), at its own
// loopback address (127.0.0.2, .3, ...) and the port the test gives; its controller is reached at
// 127.0.0.1 on the same port. Every packet starts with an 18-byte header whose first byte is its
// type. The player asks for nothing: it answers a hello request ("h") with a hello carrying its
// device code; keeps a 131,072-byte buffer, stores the data of every audio packet ("m": control
// byte 1, word address 6-7, sequence number 10-11, all big endian) at its word address and
// acknowledges it ("a": the packet's write address, its read address and the sequence number);
// plays (drains) its buffer at a set byte rate on the process clock while the control byte says
// decode (0); acknowledges the decoder's I2C packets ("2") and decodes their writes to the MP3
// decoder at I2C address 0x3a (register and D0/D1 memory writes, run commands); and shows the
// "l" display packets on its two 40-character lines. Its remote sends infrared packets ("i", the
// code in bytes 10-11; a learned remote's key as 0xC0 and the key byte), and after a restart it
// announces itself with "d".
#pragma once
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

class SliMP3Player {
public:
    static constexpr int kBufferBytes = 131072;
    static constexpr int kHeader = 18;

    struct Chunk {
        std::uint8_t control = 0;
        std::uint16_t address = 0;
        std::uint16_t sequence = 0;
        int length = 0;
    };
    struct Screen {
        std::string line1, line2;
        int brightness = 0;
    };

    // The player at 127.0.0.(2 + index) on port; its controller at 127.0.0.1 there.
    SliMP3Player(int index, std::uint16_t port, std::uint8_t deviceCode = 1);
    ~SliMP3Player();
    SliMP3Player(const SliMP3Player&) = delete;
    SliMP3Player& operator=(const SliMP3Player&) = delete;
    bool IsOpen() const;
    std::string Address() const;

    // How the player behaves (set any time).
    std::atomic<bool> silent{false};        // answers nothing at all
    std::atomic<bool> draining{true};       // plays its buffer while told to decode
    std::atomic<int> bytesPerSecond{16000}; // the rate it plays at
    std::atomic<int> loseAcks{0};           // the next n audio packets go unacknowledged
    std::atomic<int> staleAcks{0};          // the next n acknowledgements name the packet before
    std::atomic<bool> answerI2C{true};      // acknowledges the decoder's packets

    // What the player sends of its own.
    void SendHello();
    void SendInfrared(std::uint16_t code);
    void SendLearnedKey(std::uint8_t key);
    // Power cycled: the buffer empties and the player announces itself.
    void Restart();
    void SendRaw(const std::vector<std::uint8_t>& bytes);

    // What it holds and saw.
    std::vector<std::uint8_t> BufferBytes(int wordAddress, int count);
    std::uint16_t WriteAddress();
    std::uint16_t ReadAddress();
    std::vector<Chunk> Chunks();
    int HelloRequests();
    int I2CPackets();
    int DisplayPackets();
    Screen CurrentScreen();
    // The decoder's registers ("R:e6") and D0/D1 memory words ("D1:07f8") as last written, and
    // its run commands ("C:0fcd") counted.
    bool DecoderValue(const std::string& name, std::uint32_t* value);
    int DecoderCommands(const std::string& name);
    // Every datagram the player received, in order.
    std::vector<std::vector<std::uint8_t>> Received();

private:
    void Serve();
    void Take(const std::uint8_t* bytes, int count);
    void TakeAudio(const std::uint8_t* bytes, int count);
    void TakeI2C(const std::uint8_t* bytes, int count);
    void TakeDecoderWrite(const std::vector<std::uint8_t>& frame);
    void TakeDisplay(const std::uint8_t* bytes, int count);
    void Drain();
    void Answer(std::uint8_t type, std::uint16_t writeAddress, std::uint16_t readAddress, std::uint16_t sequence);
    void SendBytes(const std::uint8_t* bytes, int count);

    platform::SocketHandle m_socket = platform::kNoSocket;
    platform::SocketAddress m_controller;
    std::uint8_t m_nDeviceCode;
    int m_nIndex;

    std::mutex m_mutex;
    std::vector<std::uint8_t> m_buffer;
    std::uint16_t m_nWrite = 0;  // the end of the data, in words
    std::uint16_t m_nRead = 0;
    std::uint8_t m_nControl = 1;
    std::uint32_t m_nLastDrainTick = 0;
    double m_dDrainCarry = 0;
    std::vector<Chunk> m_chunks;
    int m_nHelloRequests = 0;
    int m_nI2CPackets = 0;
    int m_nDisplayPackets = 0;
    Screen m_screen;
    std::map<std::string, std::uint32_t> m_decoder;
    std::map<std::string, int> m_commands;
    std::vector<std::vector<std::uint8_t>> m_received;
    std::unique_ptr<PollingThread> m_thread;
};

}  // namespace qmtest

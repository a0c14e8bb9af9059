#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A frame for a thermostat on the stand-alone network: its address (1..127), the data count in the
// high nibble and the kind in the low nibble of the second byte, the data, and the 8-bit sum of
// all that.
std::vector<std::uint8_t> HAITFrame(int address, int kind, const std::vector<std::uint8_t>& data);

// The receive side of the stand-alone network: bytes gathered up to 1024, cut into replies, which
// start with a byte with bit 7 set and end with their sum. Bytes before such a byte are dropped;
// a bad sum drops one byte and the reader resynchronises; too many bytes empty the buffer.
class CHAITFrameReader {
public:
    static constexpr int kCapacity = 1024;

    // A whole reply: n + 3 bytes for n data bytes.
    using ReplyHandler = std::function<void(const std::uint8_t* reply, int size)>;
    // What went wrong, for the trace; a bad sum also counts as a receive error.
    using TroubleHandler = std::function<void(const char* what, bool receiveError)>;

    CHAITFrameReader(ReplyHandler onReply, TroubleHandler onTrouble);

    void Receive(const std::uint8_t* bytes, int n);
    int Size() const { return static_cast<int>(m_buffer.size()); }

private:
    ReplyHandler m_onReply;
    TroubleHandler m_onTrouble;
    std::vector<std::uint8_t> m_buffer;
};

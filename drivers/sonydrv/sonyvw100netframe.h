#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A frame of the VW100's network protocol: 02 0A, the community (four characters), the request
// (00 set, 01 get) or response (01 success, 00 error), the item (high, low), the data length and
// the data (a set's value as 00 value).
struct SonyVW100NetCommand {
    static constexpr std::uint8_t kSet = 0x00;
    static constexpr std::uint8_t kGet = 0x01;
    static constexpr std::uint8_t kSuccess = 0x01;
    static constexpr std::uint8_t kError = 0x00;
    static constexpr int kHeader = 10;
    static constexpr int kCommunityLength = 4;

    SonyVW100NetCommand(const std::string& community, std::uint8_t request, std::uint16_t item, std::uint8_t value);

    std::uint16_t Item() const { return static_cast<std::uint16_t>(bytes[7] << 8 | bytes[8]); }
    int Length() const { return static_cast<int>(bytes.size()); }

    std::vector<std::uint8_t> bytes;
    std::uint32_t replyTimeoutMs = 800;
};

// The frames cut from the bytes a connection delivered: what comes before 02 0A is dropped, a
// frame is whole at 10 bytes plus its data length. Bytes of a frame still coming stay.
class CSonyVW100NetReader {
public:
    // Appends what fits of the bytes; the frames now whole, in order.
    std::vector<std::vector<std::uint8_t>> Take(const std::uint8_t* bytes, int n);
    int Buffered() const { return static_cast<int>(m_buffer.size()); }
    void Clear() { m_buffer.clear(); }

private:
    std::vector<std::uint8_t> m_buffer;
};

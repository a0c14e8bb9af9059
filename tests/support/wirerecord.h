#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CQMMSG;

namespace qmtest {

// One record as it travels between a client and the controller: the 8-byte header (sender id,
// message id, data size, little-endian) and the data.
struct WireRecord {
    std::int16_t senderId = 0;
    std::int16_t messageId = 0;
    std::vector<std::uint8_t> data;

    std::vector<std::uint8_t> Bytes() const;
    // A record built with the foundation's record class, for answers with typed items.
    static WireRecord From(CQMMSG& record);
    bool operator==(const WireRecord&) const = default;
};

// Frames the records back to back, as one stream.
std::vector<std::uint8_t> Frame(const std::vector<WireRecord>& records);

// Little-endian items, for records written by hand.
void AppendInt16(std::vector<std::uint8_t>& bytes, std::int16_t value);
void AppendInt32(std::vector<std::uint8_t>& bytes, std::int32_t value);
// The record's data read as little-endian ints; a tail shorter than four bytes is left out.
std::vector<std::int32_t> Int32s(const WireRecord& record);

std::string Describe(const WireRecord& record);

}  // namespace qmtest

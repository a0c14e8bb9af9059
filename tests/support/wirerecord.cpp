/*
 * Turns records into the bytes of the wire and back into values a test can compare. Integers are
 * written byte by byte, so the result doesn't depend on the host's byte order. Bytes() builds one
 * record, and Frame() joins several with nothing between them, the size in each header marking
 * where the next begins.
 */
#include "tests/support/wirerecord.h"

#include "common/qmmsg.h"

namespace qmtest {

void AppendInt16(std::vector<std::uint8_t>& bytes, std::int16_t value) {
    // Shifting is done on the unsigned form; -1 becomes FF FF.
    auto v = static_cast<std::uint16_t>(value);
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
}

void AppendInt32(std::vector<std::uint8_t>& bytes, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Sender 1, message 8301 and four data bytes give 01 00 6D 20 04 00 00 00 and then the data, 12
// bytes in all.
std::vector<std::uint8_t> WireRecord::Bytes() const {
    std::vector<std::uint8_t> bytes;
    AppendInt16(bytes, senderId);
    AppendInt16(bytes, messageId);
    AppendInt32(bytes, static_cast<std::int32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

WireRecord WireRecord::From(CQMMSG& record) {
    WireRecord wire{record.SenderID(), record.MessageID(), {}};
    // The data is copied, so the result stays valid after the record is gone; a record without
    // data leaves it empty.
    if (record.Data() && record.DataSize() > 0) wire.data.assign(record.Data(), record.Data() + record.DataSize());
    return wire;
}

std::vector<std::uint8_t> Frame(const std::vector<WireRecord>& records) {
    std::vector<std::uint8_t> stream;
    for (const WireRecord& record : records) {
        std::vector<std::uint8_t> bytes = record.Bytes();
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    return stream;
}

std::string Describe(const WireRecord& record) {
    return "record " + std::to_string(record.messageId) + " from sender " + std::to_string(record.senderId) + " with " +
           std::to_string(record.data.size()) + " data bytes";
}

std::vector<std::int32_t> Int32s(const WireRecord& record) {
    std::vector<std::int32_t> values;
    // Adding to i rather than subtracting from the size avoids unsigned wrap-around when there are
    // under four bytes. Ten bytes give two values.
    for (std::size_t i = 0; i + 4 <= record.data.size(); i += 4)
        values.push_back(static_cast<std::int32_t>(record.data[i] | record.data[i + 1] << 8 | record.data[i + 2] << 16 |
                                                   static_cast<std::uint32_t>(record.data[i + 3]) << 24));
    return values;
}

}  // namespace qmtest

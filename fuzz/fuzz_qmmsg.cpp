// A received record read as a view over its bytes: the header, then every typed read. The first
// byte tells how many of the next bytes choose the reads; the rest is the record, whose data
// size is made to match the bytes there, as the socket makes sure of before it hands one out.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/qmmsg.h"
#include "fuzz/recordreads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t choices = data[0] < size - 1 ? data[0] : size - 1;
    const std::uint8_t* bytes = data + 1 + choices;
    const std::size_t length = size - 1 - choices;
    if (length < sizeof(QMT_HEADER)) return 0;
    // Whole 4-byte words, as records sit in the receive buffer.
    std::vector<std::uint32_t> words((length + 3) / 4);
    std::memcpy(words.data(), bytes, length);
    auto* header = reinterpret_cast<QMT_HEADER*>(words.data());
    header->nDataSize = static_cast<std::int32_t>(length - sizeof(QMT_HEADER));
    CQMMSG record(header);
    ReadEveryItem(record, data + 1, choices);
    return 0;
}

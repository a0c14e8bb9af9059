/*
 * Loads a file into memory and registers an answer that sends such bytes as a run of records, each
 * small enough for one chunk.
 */
#include "tests/support/servedfile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace qmtest {

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The answer keeps its own copy of the bytes, as it runs after this call has returned. 150000
// bytes go out as chunks of 60000, 60000 and 30000, each repeating the total; empty bytes give no
// chunk at all.
void ServeChunkedFile(FakeController& controller, std::int16_t requestId, std::vector<std::uint8_t> bytes) {
    controller.OnRequest(requestId, [bytes](const WireRecord& request) {
        constexpr std::size_t kChunk = 60000;
        std::vector<WireRecord> chunks;
        for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
            const std::size_t n = std::min(kChunk, bytes.size() - at);
            WireRecord chunk{request.senderId, 8301, {}};
            AppendInt32(chunk.data, static_cast<std::int32_t>(bytes.size()));
            // The size counts file bytes only, not the zeros that pad the data to a multiple of
            // four.
            AppendInt32(chunk.data, static_cast<std::int32_t>(n));
            chunk.data.insert(chunk.data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                              bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
            while (chunk.data.size() % 4) chunk.data.push_back(0);
            chunks.push_back(std::move(chunk));
        }
        return chunks;
    });
}

}  // namespace qmtest
